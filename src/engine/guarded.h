// A record that several threads share, with the lock that guards it.
#pragma once

#include <type_traits>
#include <utility>

#include "base/lock.h"

// Nothing inside is ever handed out by reference:
//   status.Set(&LauncherStatus::preDownloadWanted, true);
template <typename Record>
class Guarded {
 public:
  Record Copy() const {
    base::AutoLock guard(lock_);
    return record_;
  }

  template <typename Field>
  Field Get(Field Record::*field) const {
    base::AutoLock guard(lock_);
    return record_.*field;
  }

  template <typename Field>
  void Set(Field Record::*field, std::type_identity_t<Field> value) {
    Exchange(field, std::move(value));
  }

  // Returns the value that was replaced.
  template <typename Field>
  Field Exchange(Field Record::*field, std::type_identity_t<Field> value) {
    base::AutoLock guard(lock_);
    return std::exchange(record_.*field, std::move(value));
  }

  // Changes several fields as one. `change` runs under the lock and must not call back in.
  template <typename Change>
  auto Update(Change change) {
    base::AutoLock guard(lock_);
    return change(record_);
  }

 private:
  mutable base::Lock lock_;
  Record record_{};
};

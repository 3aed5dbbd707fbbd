// A record that several threads share, with the lock that guards it.
#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

// Nothing inside is ever handed out by reference:
//   status.Set(&LauncherStatus::preDownloadWanted, true);
template <typename Record>
class Guarded {
 public:
  Record Copy() const {
    std::lock_guard lock(mutex_);
    return record_;
  }

  template <typename Field>
  Field Get(Field Record::*field) const {
    std::lock_guard lock(mutex_);
    return record_.*field;
  }

  template <typename Field>
  void Set(Field Record::*field, std::type_identity_t<Field> value) {
    Exchange(field, std::move(value));
  }

  // Returns the value that was replaced.
  template <typename Field>
  Field Exchange(Field Record::*field, std::type_identity_t<Field> value) {
    std::lock_guard lock(mutex_);
    return std::exchange(record_.*field, std::move(value));
  }

  // Changes several fields as one. `change` runs under the lock and must not call back in.
  template <typename Change>
  auto Update(Change change) {
    std::lock_guard lock(mutex_);
    return change(record_);
  }

 private:
  mutable std::mutex mutex_;
  Record record_{};
};

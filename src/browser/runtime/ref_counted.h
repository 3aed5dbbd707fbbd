// Reference counting for the launcher's objects that the runtime holds on to.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace browser {

// Deletes itself with its last reference, on whichever thread drops that.
class CefBase {
 public:
  CefBase(const CefBase&) = delete;
  CefBase& operator=(const CefBase&) = delete;

  void AddRef() const { ++references_; }
  void Release() const;
  bool HasOneRef() const { return references_ == 1; }

 protected:
  CefBase() = default;
  virtual ~CefBase() = default;

 private:
  mutable std::atomic<int32_t> references_ = 0;
};

template <typename T>
class CefRefPtr {
 public:
  CefRefPtr() = default;
  explicit CefRefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  CefRefPtr(const CefRefPtr& other) : CefRefPtr(other.object_) {}
  CefRefPtr& operator=(CefRefPtr other) {
    std::swap(object_, other.object_);
    return *this;
  }
  ~CefRefPtr() {
    if (object_) object_->Release();
  }

  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <typename T, typename... Args>
CefRefPtr<T> MakeRefCounted(Args&&... args) {
  return CefRefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace browser

// The objects that the stand-in hands out in both of its processes.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "base/lock.h"
#include "browser/runtime/flat_interface.h"
#include "browser/runtime/ref_counted.h"
#include "support/browser_runtime/channel.h"

struct browser::flat::Object : CefBase {
  // What is still alive at shutdown has leaked.
  static inline std::atomic<int> liveCount = 0;

  Object() { ++liveCount; }
  ~Object() override { --liveCount; }
};

namespace test::runtime {

using namespace browser;
using flat::Object;

inline std::wstring ToString(flat::Text text) { return {text.items, text.count}; }
inline flat::Text ToText(std::wstring_view text) { return {text.data(), text.size()}; }

// Adds the reference that a returned object carries.
template <typename T>
Object* HandOut(const CefRefPtr<T>& object) {
  if (!object) return nullptr;
  object->AddRef();
  return &*object;
}

// A counted reference to an object of the launcher.
template <typename Callbacks>
class Held {
 public:
  explicit Held(flat::Peer<Callbacks> peer) : peer_(peer) { peer_.addRef(peer_.self); }
  Held(const Held& other) : Held(other.peer_) {}
  Held& operator=(const Held&) = delete;
  ~Held() { peer_.release(peer_.self); }

  const flat::Peer<Callbacks>& peer() const { return peer_; }
  template <typename Callback, typename... Args>
  auto Call(Callback Callbacks::*callback, Args... args) const {
    return (peer_.callbacks->*callback)(peer_.self, args...);
  }

 private:
  const flat::Peer<Callbacks> peer_;
};

// Stands for each of the small objects: a menu, a node, a request, a callback, a command line.
struct Record : Object {
  explicit Record(int number = 0, std::wstring text = {}) : number(number), text(std::move(text)) {}

  int number;
  std::wstring text;
};

struct Message : Object {
  explicit Message(Packet packet) : packet(std::move(packet)) {}

  Packet packet;
};

constexpr int kMainFrame = 0;
constexpr int kFramesPerBrowser = 2;

// What the two processes' views of a browser share.
class Browser : public Object {
 public:
  explicit Browser(int id) : id_(id) {}

  int id() const { return id_; }
  int64_t GetFrameId(int frame) const { return id_ * kFramesPerBrowser + frame; }
  std::wstring GetUrl(int frame) const {
    const base::AutoLock guard(lock_);
    return urls_[frame];
  }
  void SetUrl(int frame, const std::wstring& url) {
    const base::AutoLock guard(lock_);
    urls_[frame] = url;
  }

  // To the other process.
  virtual bool Send(Packet packet) = 0;
  virtual void Load(int frame, const std::wstring& url) = 0;
  // With a reference for the caller. Only a renderer has contexts.
  virtual Object* GetContext(int frame) { return nullptr; }

 private:
  const int id_;
  mutable base::Lock lock_;
  std::array<std::wstring, kFramesPerBrowser> urls_;
};

struct Frame : Object {
  Frame(Browser* browser, int index) : browser(browser), index(index) {}

  const CefRefPtr<Browser> browser;
  const int index;
};

// An object for the length of one call.
template <typename T>
class Temporary {
 public:
  explicit Temporary(const CefRefPtr<T>& object) : object_(object) {}
  operator Object*() const { return &*object_; }

 private:
  CefRefPtr<T> object_;
};

template <typename T, typename... Args>
Temporary<T> Lend(Args&&... args) {
  return Temporary<T>(MakeRefCounted<T>(std::forward<Args>(args)...));
}

}  // namespace test::runtime

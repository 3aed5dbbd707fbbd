// Counted references to the runtime's objects.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser/runtime/ref_counted.h"
#include "browser/runtime/types.h"

namespace browser {

namespace flat {
struct Object;
}

class CefBrowser;
class CefClient;
class CefV8Context;

// Copies share the object. An operation on a null reference does nothing and answers zero, false, empty or null.
class CefObject {
 public:
  CefObject() = default;
  CefObject(const CefObject& other);
  CefObject& operator=(CefObject other) {
    std::swap(object_, other.object_);
    return *this;
  }
  ~CefObject();

  explicit operator bool() const { return object_ != nullptr; }
  bool IsSame(const CefObject& other) const;

 private:
  friend struct CefObjectAccess;

  flat::Object* object_ = nullptr;
};

// A name and arguments by index. An argument that is missing or of another type reads as zero, false or empty.
class CefProcessMessage : public CefObject {
 public:
  static CefProcessMessage Create(std::wstring_view name);

  std::wstring GetName() const;
  bool GetBool(int index) const;
  int GetInt(int index) const;
  std::wstring GetString(int index) const;
  void SetBool(int index, bool value) const;
  void SetInt(int index, int value) const;
  void SetString(int index, std::wstring_view value) const;
};

class CefFrame : public CefObject {
 public:
  int64_t GetIdentifier() const;
  bool IsMain() const;
  std::wstring GetURL() const;
  void LoadURL(std::wstring_view url) const;
  CefBrowser GetBrowser() const;
  // In a renderer process only.
  CefV8Context GetV8Context() const;
};

// The side of a browser that exists in the browser process only.
class CefBrowserHost : public CefObject {
 public:
  // With the default browser settings. The client hears of the browser later, on the runtime's thread.
  static bool CreateBrowser(const CefWindowInfo& window, CefClient& client, std::wstring_view url);

  void CloseBrowser(bool force) const;
  HWND GetWindowHandle() const;
  CefRefPtr<CefClient> GetClient() const;
  void SetFocus(bool focus) const;
  void ShowDevTools(const CefWindowInfo& window, CefClient& client, CefPoint inspect_at) const;
  void CloseDevTools() const;

  // For a browser without a window.
  void WasHidden(bool hidden) const;
  void WasResized() const;
  void Invalidate(CefPaintElement element) const;
  void SendFocusEvent(bool focus) const;
  void SendCaptureLostEvent() const;
  void SendKeyEvent(const CefKeyEvent& event) const;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool leave) const;
  void SendMouseClickEvent(const CefMouseEvent& event, CefMouseButton button, bool up, int click_count) const;
  void SendMouseWheelEvent(const CefMouseEvent& event, int delta_x, int delta_y) const;
};

class CefBrowser : public CefObject {
 public:
  int GetIdentifier() const;
  CefBrowserHost GetHost() const;
  CefFrame GetMainFrame() const;
  CefFrame GetFrame(int64_t identifier) const;
  void Reload() const;
  bool SendProcessMessage(CefProcessId target, const CefProcessMessage& message) const;
};

// A value of a page's script. Values are made and used while their context is entered.
class CefV8Value : public CefObject {
 public:
  static CefV8Value CreateBool(bool value);
  static CefV8Value CreateString(std::wstring_view value);

  bool IsString() const;
  bool IsFunction() const;
  bool IsObject() const;
  std::wstring GetStringValue() const;
  CefV8Value GetValue(std::wstring_view key) const;
  // Calls the function without a receiver. Null when it throws, or when an argument is null.
  CefV8Value ExecuteFunction(const std::vector<CefV8Value>& arguments) const;
};

class CefV8Context : public CefObject {
 public:
  static CefV8Context GetCurrentContext();

  bool Enter() const;
  bool Exit() const;
  CefFrame GetFrame() const;
  CefBrowser GetBrowser() const { return GetFrame().GetBrowser(); }
  CefV8Value GetGlobal() const;
};

class CefCommandLine : public CefObject {
 public:
  void AppendSwitch(std::wstring_view name) const;
  void AppendSwitchWithValue(std::wstring_view name, std::wstring_view value) const;
};

class CefCookieManager : public CefObject {
 public:
  static CefCookieManager GetGlobalManager();

  void SetSupportedSchemes(const std::vector<std::wstring>& schemes) const;
};

class CefMenuModel : public CefObject {
 public:
  int GetCount() const;
  void Clear() const;
};

class CefDOMNode : public CefObject {
 public:
  bool IsEditable() const;
};

class CefRequest : public CefObject {
 public:
  std::wstring GetURL() const;
};

class CefRequestCallback : public CefObject {
 public:
  void Continue(bool allow) const;
};

// Objects that the launcher only passes on.
class CefContextMenuParams : public CefObject {};
class CefDownloadItem : public CefObject {};
class CefBeforeDownloadCallback : public CefObject {};
class CefDownloadItemCallback : public CefObject {};
class CefFileDialogCallback : public CefObject {};

}  // namespace browser

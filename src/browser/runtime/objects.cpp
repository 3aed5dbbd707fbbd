// Counted references to the runtime's objects.
#include "browser/runtime/objects.h"

#include <algorithm>

#include "browser/runtime/handlers.h"
#include "browser/runtime/marshal.h"

namespace browser {
namespace {

using flat::Operations;

constexpr flat::BrowserSettings kDefaultBrowserSettings{};

constexpr flat::ClientCallbacks kClientCallbacks{
    .processMessageReceived = &Thunk<&CefClient::OnProcessMessageReceived>::Call,
    .beforePopup = &Thunk<&CefClient::OnBeforePopup>::Call,
    .afterCreated = &Thunk<&CefClient::OnAfterCreated>::Call,
    .beforeClose = &Thunk<&CefClient::OnBeforeClose>::Call,
    .getRootScreenRect = &Thunk<&CefClient::GetRootScreenRect>::Call,
    .getViewRect = &Thunk<&CefClient::GetViewRect>::Call,
    .getScreenPoint = &Thunk<&CefClient::GetScreenPoint>::Call,
    .popupShow = &Thunk<&CefClient::OnPopupShow>::Call,
    .popupSize = &Thunk<&CefClient::OnPopupSize>::Call,
    .paint = &Thunk<&CefClient::OnPaint>::Call,
    .cursorChange = &Thunk<&CefClient::OnCursorChange>::Call,
    .beforeContextMenu = &Thunk<&CefClient::OnBeforeContextMenu>::Call,
    .contextMenuCommand = &Thunk<&CefClient::OnContextMenuCommand>::Call,
    .addressChange = &Thunk<&CefClient::OnAddressChange>::Call,
    .titleChange = &Thunk<&CefClient::OnTitleChange>::Call,
    .consoleMessage = &Thunk<&CefClient::OnConsoleMessage>::Call,
    .scriptDialog = &Thunk<&CefClient::OnJSDialog>::Call,
    .loadingStateChange = &Thunk<&CefClient::OnLoadingStateChange>::Call,
    .loadStart = &Thunk<&CefClient::OnLoadStart>::Call,
    .loadEnd = &Thunk<&CefClient::OnLoadEnd>::Call,
    .loadError = &Thunk<&CefClient::OnLoadError>::Call,
    .beforeBrowse = &Thunk<&CefClient::OnBeforeBrowse>::Call,
    .beforeResourceLoad = &Thunk<&CefClient::OnBeforeResourceLoad>::Call,
    .quotaRequest = &Thunk<&CefClient::OnQuotaRequest>::Call,
    .protocolExecution = &Thunk<&CefClient::OnProtocolExecution>::Call,
    .renderProcessTerminated = &Thunk<&CefClient::OnRenderProcessTerminated>::Call,
    .beforeDownload = &Thunk<&CefClient::OnBeforeDownload>::Call,
    .downloadUpdated = &Thunk<&CefClient::OnDownloadUpdated>::Call,
    .fileDialog = &Thunk<&CefClient::OnFileDialog>::Call,
};

void AssignText(void* target, flat::Text text) { *static_cast<std::wstring*>(target) = FromFlat<std::wstring>(text); }

template <typename Result = void, typename Function, typename... Args>
Result Call(Function Operations::*operation, const CefObject& object, const Args&... args) {
  if (!object) return Result();
  const Function function = CefLibrary::Get().operations->*operation;
  if constexpr (std::same_as<Result, std::wstring>) {
    std::wstring text;
    function(ToFlat(object), ToFlat(args)..., {&text, &AssignText});
    return text;
  } else if constexpr (std::derived_from<Result, CefObject>) {
    return CefObjectAccess::Adopt<Result>(function(ToFlat(object), ToFlat(args)...));
  } else {
    return function(ToFlat(object), ToFlat(args)...);
  }
}

}  // namespace

CefObject::CefObject(const CefObject& other) : object_(other.object_) { Call(&Operations::addRef, *this); }
CefObject::~CefObject() { Call(&Operations::release, *this); }
bool CefObject::IsSame(const CefObject& other) const { return Call<bool>(&Operations::isSame, *this, other); }

std::wstring CefProcessMessage::GetName() const { return Call<std::wstring>(&Operations::messageGetName, *this); }
bool CefProcessMessage::GetBool(int index) const { return Call<bool>(&Operations::messageGetBool, *this, index); }
int CefProcessMessage::GetInt(int index) const { return Call<int>(&Operations::messageGetInt, *this, index); }
std::wstring CefProcessMessage::GetString(int index) const {
  return Call<std::wstring>(&Operations::messageGetString, *this, index);
}
void CefProcessMessage::SetBool(int index, bool value) const { Call(&Operations::messageSetBool, *this, index, value); }
void CefProcessMessage::SetInt(int index, int value) const { Call(&Operations::messageSetInt, *this, index, value); }
void CefProcessMessage::SetString(int index, std::wstring_view value) const {
  Call(&Operations::messageSetString, *this, index, value);
}
CefProcessMessage CefProcessMessage::Create(std::wstring_view name) {
  return CefObjectAccess::Adopt<CefProcessMessage>(CefLibrary::Get().createProcessMessage(ToFlat(name)));
}

int64_t CefFrame::GetIdentifier() const { return Call<int64_t>(&Operations::frameGetIdentifier, *this); }
bool CefFrame::IsMain() const { return Call<bool>(&Operations::frameIsMain, *this); }
std::wstring CefFrame::GetURL() const { return Call<std::wstring>(&Operations::frameGetUrl, *this); }
void CefFrame::LoadURL(std::wstring_view url) const { Call(&Operations::frameLoadUrl, *this, url); }
CefBrowser CefFrame::GetBrowser() const { return Call<CefBrowser>(&Operations::frameGetBrowser, *this); }
CefV8Context CefFrame::GetV8Context() const { return Call<CefV8Context>(&Operations::frameGetContext, *this); }

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& window, CefClient& client, std::wstring_view url) {
  return CefLibrary::Get().createBrowser(window, MakePeer(client, kClientCallbacks), ToFlat(url),
                                         &kDefaultBrowserSettings);
}
void CefBrowserHost::CloseBrowser(bool force) const { Call(&Operations::hostCloseBrowser, *this, force); }
HWND CefBrowserHost::GetWindowHandle() const { return Call<HWND>(&Operations::hostGetWindowHandle, *this); }
CefRefPtr<CefClient> CefBrowserHost::GetClient() const {
  auto* const self = static_cast<CefBase*>(Call<void*>(&Operations::hostGetClient, *this));
  CefRefPtr<CefClient> client(static_cast<CefClient*>(self));
  if (self) self->Release();
  return client;
}
void CefBrowserHost::SetFocus(bool focus) const { Call(&Operations::hostSetFocus, *this, focus); }
void CefBrowserHost::ShowDevTools(const CefWindowInfo& window, CefClient& client, CefPoint inspect_at) const {
  Call(&Operations::hostShowDevTools, *this, window, MakePeer(client, kClientCallbacks), &kDefaultBrowserSettings,
       inspect_at);
}
void CefBrowserHost::CloseDevTools() const { Call(&Operations::hostCloseDevTools, *this); }
void CefBrowserHost::WasHidden(bool hidden) const { Call(&Operations::hostWasHidden, *this, hidden); }
void CefBrowserHost::WasResized() const { Call(&Operations::hostWasResized, *this); }
void CefBrowserHost::Invalidate(CefPaintElement element) const { Call(&Operations::hostInvalidate, *this, element); }
void CefBrowserHost::SendFocusEvent(bool focus) const { Call(&Operations::hostSendFocusEvent, *this, focus); }
void CefBrowserHost::SendCaptureLostEvent() const { Call(&Operations::hostSendCaptureLostEvent, *this); }
void CefBrowserHost::SendKeyEvent(const CefKeyEvent& event) const { Call(&Operations::hostSendKeyEvent, *this, event); }
void CefBrowserHost::SendMouseMoveEvent(const CefMouseEvent& event, bool leave) const {
  Call(&Operations::hostSendMouseMoveEvent, *this, event, leave);
}
void CefBrowserHost::SendMouseClickEvent(const CefMouseEvent& event, CefMouseButton button, bool up,
                                         int click_count) const {
  Call(&Operations::hostSendMouseClickEvent, *this, event, button, up, click_count);
}
void CefBrowserHost::SendMouseWheelEvent(const CefMouseEvent& event, int delta_x, int delta_y) const {
  Call(&Operations::hostSendMouseWheelEvent, *this, event, delta_x, delta_y);
}

int CefBrowser::GetIdentifier() const { return Call<int>(&Operations::browserGetIdentifier, *this); }
CefBrowserHost CefBrowser::GetHost() const { return Call<CefBrowserHost>(&Operations::browserGetHost, *this); }
CefFrame CefBrowser::GetMainFrame() const { return Call<CefFrame>(&Operations::browserGetMainFrame, *this); }
CefFrame CefBrowser::GetFrame(int64_t identifier) const {
  return Call<CefFrame>(&Operations::browserGetFrame, *this, identifier);
}
void CefBrowser::Reload() const { Call(&Operations::browserReload, *this); }
bool CefBrowser::SendProcessMessage(CefProcessId target, const CefProcessMessage& message) const {
  return Call<bool>(&Operations::browserSendProcessMessage, *this, target, message);
}

CefV8Value CefV8Value::CreateBool(bool value) {
  return CefObjectAccess::Adopt<CefV8Value>(CefLibrary::Get().createBool(value));
}
CefV8Value CefV8Value::CreateString(std::wstring_view value) {
  return CefObjectAccess::Adopt<CefV8Value>(CefLibrary::Get().createString(ToFlat(value)));
}
bool CefV8Value::IsString() const { return Call<bool>(&Operations::valueIsString, *this); }
bool CefV8Value::IsFunction() const { return Call<bool>(&Operations::valueIsFunction, *this); }
bool CefV8Value::IsObject() const { return Call<bool>(&Operations::valueIsObject, *this); }
std::wstring CefV8Value::GetStringValue() const { return Call<std::wstring>(&Operations::valueGetString, *this); }
CefV8Value CefV8Value::GetValue(std::wstring_view key) const {
  return Call<CefV8Value>(&Operations::valueGetMember, *this, key);
}
CefV8Value CefV8Value::ExecuteFunction(const std::vector<CefV8Value>& arguments) const {
  const std::vector<flat::Object*> items = ToFlatItems(arguments);
  if (std::ranges::count(items, nullptr) > 0) return {};
  return Call<CefV8Value>(&Operations::valueExecute, *this, ListOf(items));
}

CefV8Context CefV8Context::GetCurrentContext() {
  return CefObjectAccess::Adopt<CefV8Context>(CefLibrary::Get().getCurrentContext());
}
bool CefV8Context::Enter() const { return Call<bool>(&Operations::contextEnter, *this); }
bool CefV8Context::Exit() const { return Call<bool>(&Operations::contextExit, *this); }
CefFrame CefV8Context::GetFrame() const { return Call<CefFrame>(&Operations::contextGetFrame, *this); }
CefV8Value CefV8Context::GetGlobal() const { return Call<CefV8Value>(&Operations::contextGetGlobal, *this); }

void CefCommandLine::AppendSwitch(std::wstring_view name) const {
  Call(&Operations::commandLineAppendSwitch, *this, name);
}
void CefCommandLine::AppendSwitchWithValue(std::wstring_view name, std::wstring_view value) const {
  Call(&Operations::commandLineAppendSwitchWithValue, *this, name, value);
}

CefCookieManager CefCookieManager::GetGlobalManager() {
  return CefObjectAccess::Adopt<CefCookieManager>(CefLibrary::Get().getGlobalCookieManager());
}
void CefCookieManager::SetSupportedSchemes(const std::vector<std::wstring>& schemes) const {
  Call(&Operations::cookieManagerSetSupportedSchemes, *this, ListOf(ToFlatItems(schemes)));
}

int CefMenuModel::GetCount() const { return Call<int>(&Operations::menuGetCount, *this); }
void CefMenuModel::Clear() const { Call(&Operations::menuClear, *this); }
bool CefDOMNode::IsEditable() const { return Call<bool>(&Operations::nodeIsEditable, *this); }
std::wstring CefRequest::GetURL() const { return Call<std::wstring>(&Operations::requestGetUrl, *this); }
void CefRequestCallback::Continue(bool allow) const { Call(&Operations::requestCallbackContinue, *this, allow); }

}  // namespace browser

// The binary interface of "libcef.dll" as the launcher binds to it. Nothing in src/ outside this folder includes it.
//
// The records and tables below are the launcher's own, and have never been checked against a vendor's build of the
// runtime. A library is therefore used only when it declares this layout through launcher_runtime_layout.
//
// Arguments are borrowed for the call: who keeps one adds a reference. A returned object carries a reference for the
// caller, and may be null.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "browser/runtime/types.h"

namespace browser::flat {

// Raise it with every change of this file, or of a record in types.h.
constexpr int32_t kLayoutVersion = 1;
constexpr char kApiHash[] = "64b27477b82b44b51ce817522f744fca6768cbbb";

// Any object of the runtime.
struct Object;

template <typename T>
struct List {
  const T* items;
  size_t count;
};

// UTF-16, without a terminator.
using Text = List<wchar_t>;

// Takes a text that an operation hands back.
struct TextSink {
  void* target;
  void (*assign)(void* target, Text text);
};

// An object of the launcher. Every callback takes `self` first.
template <typename Callbacks>
struct Peer {
  void* self;
  void (*addRef)(void* self);
  void (*release)(void* self);
  const Callbacks* callbacks;
};

constexpr size_t kSettingsSize = 336;
struct Settings {
  size_t size = kSettingsSize;
  Text browserSubprocessPath, cachePath, logFile;
  bool singleProcess, noSandbox, multiThreadedMessageLoop, windowlessRenderingEnabled;
  std::byte defaults[276];
};
static_assert(sizeof(Settings) == kSettingsSize);

constexpr size_t kBrowserSettingsSize = 304;
struct BrowserSettings {
  size_t size = kBrowserSettingsSize;
  std::byte defaults[kBrowserSettingsSize - sizeof(size_t)];
};

struct TaskCallbacks {
  void (*execute)(void*);
};

struct ScriptCallbacks {
  bool (*execute)(void*, Text name, List<Object*> arguments, TextSink exception);
};

struct AppCallbacks {
  void (*beforeCommandLineProcessing)(void*, Text process_type, Object* command_line);
  void (*registerCustomSchemes)(void*);
  void (*contextInitialized)(void*);
  void (*webKitInitialized)(void*);
  void (*browserCreated)(void*, Object* browser);
  void (*contextReleased)(void*, Object* browser, Object* frame, Object* context);
  void (*focusedNodeChanged)(void*, Object* browser, Object* frame, Object* node);
  bool (*processMessageReceived)(void*, Object* browser, CefProcessId source, Object* message);
};

struct ClientCallbacks {
  bool (*processMessageReceived)(void*, Object* browser, CefProcessId source, Object* message);
  bool (*beforePopup)(void*, Object* browser, Object* frame, Text url, Text frame_name, CefPopupOptions options);
  void (*afterCreated)(void*, Object* browser);
  void (*beforeClose)(void*, Object* browser);
  bool (*getRootScreenRect)(void*, CefRect* rect);
  bool (*getViewRect)(void*, CefRect* rect);
  bool (*getScreenPoint)(void*, CefPoint view, CefPoint* screen);
  void (*popupShow)(void*, Object* browser, bool show);
  void (*popupSize)(void*, Object* browser, CefRect rect);
  void (*paint)(void*, Object* browser, CefPaintElement, List<CefRect> dirty, const void* pixels, int32_t width,
                int32_t height);
  void (*cursorChange)(void*, HCURSOR cursor);
  void (*beforeContextMenu)(void*, Object* browser, Object* frame, Object* params, Object* model);
  bool (*contextMenuCommand)(void*, Object* browser, Object* frame, Object* params, int32_t id, CefEventFlags flags);
  void (*addressChange)(void*, Object* browser, Object* frame, Text url);
  void (*titleChange)(void*, Object* browser, Text title);
  bool (*consoleMessage)(void*, Object* browser, Text message);
  bool (*scriptDialog)(void*, Object* browser, Text message, bool* suppress);
  void (*loadingStateChange)(void*, Object* browser, bool loading, bool can_go_back, bool can_go_forward);
  void (*loadStart)(void*, Object* browser, Object* frame);
  void (*loadEnd)(void*, Object* browser, Object* frame, int32_t status);
  void (*loadError)(void*, Object* browser, Object* frame, CefErrorCode code, Text text, Text url);
  bool (*beforeBrowse)(void*, Object* browser, Object* frame, Object* request, bool is_redirect);
  CefReturnValue (*beforeResourceLoad)(void*, Object* browser, Object* frame, Object* request, Object* callback);
  bool (*quotaRequest)(void*, Object* browser, int64_t size, Object* callback);
  void (*protocolExecution)(void*, Object* browser, Text url, bool* allow);
  void (*renderProcessTerminated)(void*, Object* browser, CefTerminationStatus status);
  void (*beforeDownload)(void*, Object* browser, Object* item, Text suggested_name, Object* callback);
  void (*downloadUpdated)(void*, Object* browser, Object* item, Object* callback);
  bool (*fileDialog)(void*, Object* browser, CefFileDialogMode mode, Text title, Text default_path, List<Text> filters,
                     int32_t selected_filter, Object* callback);
};

using Task = Peer<TaskCallbacks>;
using ScriptHandler = Peer<ScriptCallbacks>;
using App = Peer<AppCallbacks>;
using Client = Peer<ClientCallbacks>;

// The operations on the runtime's objects, each named after the kind of its first argument, which is never null.
struct Operations {
  void (*addRef)(Object*);
  void (*release)(Object*);
  bool (*isSame)(Object*, Object* other);

  int32_t (*browserGetIdentifier)(Object*);
  Object* (*browserGetHost)(Object*);
  Object* (*browserGetMainFrame)(Object*);
  Object* (*browserGetFrame)(Object*, int64_t id);
  void (*browserReload)(Object*);
  bool (*browserSendProcessMessage)(Object*, CefProcessId target, Object* message);

  void (*hostCloseBrowser)(Object*, bool force);
  HWND (*hostGetWindowHandle)(Object*);
  void* (*hostGetClient)(Object*);  // The client's `self`.
  void (*hostSetFocus)(Object*, bool focus);
  void (*hostWasHidden)(Object*, bool hidden);
  void (*hostWasResized)(Object*);
  void (*hostInvalidate)(Object*, CefPaintElement);
  void (*hostSendFocusEvent)(Object*, bool focus);
  void (*hostSendCaptureLostEvent)(Object*);
  void (*hostSendKeyEvent)(Object*, CefKeyEvent);
  void (*hostSendMouseMoveEvent)(Object*, CefMouseEvent, bool leave);
  void (*hostSendMouseClickEvent)(Object*, CefMouseEvent, CefMouseButton, bool up, int32_t click_count);
  void (*hostSendMouseWheelEvent)(Object*, CefMouseEvent, int32_t delta_x, int32_t delta_y);
  void (*hostShowDevTools)(Object*, CefWindowInfo, Client, const BrowserSettings*, CefPoint inspect_at);
  void (*hostCloseDevTools)(Object*);

  int64_t (*frameGetIdentifier)(Object*);
  bool (*frameIsMain)(Object*);
  void (*frameGetUrl)(Object*, TextSink);
  void (*frameLoadUrl)(Object*, Text url);
  Object* (*frameGetBrowser)(Object*);
  Object* (*frameGetContext)(Object*);

  void (*messageGetName)(Object*, TextSink);
  bool (*messageGetBool)(Object*, int32_t index);
  int32_t (*messageGetInt)(Object*, int32_t index);
  void (*messageGetString)(Object*, int32_t index, TextSink);
  void (*messageSetBool)(Object*, int32_t index, bool value);
  void (*messageSetInt)(Object*, int32_t index, int32_t value);
  void (*messageSetString)(Object*, int32_t index, Text value);

  bool (*contextEnter)(Object*);
  bool (*contextExit)(Object*);
  Object* (*contextGetFrame)(Object*);
  Object* (*contextGetGlobal)(Object*);

  bool (*valueIsString)(Object*);
  bool (*valueIsFunction)(Object*);
  bool (*valueIsObject)(Object*);
  void (*valueGetString)(Object*, TextSink);
  Object* (*valueGetMember)(Object*, Text key);
  Object* (*valueExecute)(Object*, List<Object*> arguments);

  void (*commandLineAppendSwitch)(Object*, Text name);
  void (*commandLineAppendSwitchWithValue)(Object*, Text name, Text value);
  void (*cookieManagerSetSupportedSchemes)(Object*, List<Text> schemes);
  int32_t (*menuGetCount)(Object*);
  void (*menuClear)(Object*);
  bool (*nodeIsEditable)(Object*);
  void (*requestGetUrl)(Object*, TextSink);
  void (*requestCallbackContinue)(Object*, bool allow);
};

// The library's exports. They are looked up by name, never linked.
extern "C" {
// Null unless the library is built for that version of this layout.
const Operations* launcher_runtime_layout(int32_t version);

const char* cef_api_hash(int32_t entry);
void cef_enable_highdpi_support();
int32_t cef_execute_process(HINSTANCE instance, App app);
bool cef_initialize(HINSTANCE instance, const Settings* settings, App app);
void cef_shutdown();
void cef_do_message_loop_work();
bool cef_currently_on(CefThreadId thread);
bool cef_post_task(CefThreadId thread, Task task);
bool cef_browser_host_create_browser(CefWindowInfo window, Client client, Text url, const BrowserSettings* settings);
bool cef_register_extension(Text name, Text code, ScriptHandler handler);
Object* cef_cookie_manager_get_global_manager();
Object* cef_process_message_create(Text name);
Object* cef_v8context_get_current_context();
Object* cef_v8value_create_bool(bool value);
Object* cef_v8value_create_string(Text value);
}

}  // namespace browser::flat

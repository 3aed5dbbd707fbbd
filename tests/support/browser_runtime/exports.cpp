// The stand-in's side of the flat interface.
#include <windows.h>

#include <span>
#include <string_view>

#include "support/browser_runtime/host_browser.h"
#include "support/browser_runtime/renderer_process.h"
#include "support/browser_runtime/script.h"

namespace test::runtime {
namespace {

using flat::Text;
using flat::TextSink;

// Implements the exported functions and the table of operations through which the launcher drives
// the runtime. Arguments arrive as plain values and untyped Object pointers, which are cast to
// their kind and passed on to BrowserProcess, HostBrowser, ScriptContext or Record. Work on a
// browser's state is mostly posted to the UI thread, while input events are just logged. The
// environment variable read here can name one fault, which makes the matching entry point fail.
// Initializing starts the UI thread, and browsers and tasks are accepted from then until shutdown.
bool HasFault(std::wstring_view fault) {
  wchar_t value[32] = {};
  ::GetEnvironmentVariableW(kRuntimeFaultVariable, value, std::size(value));
  return fault == value;
}

// An object of the wrong kind ends the process.
template <typename T>
T& As(Object* object) {
  return dynamic_cast<T&>(*object);
}

void Assign(TextSink sink, const std::wstring& text) { sink.assign(sink.target, ToText(text)); }

template <typename T>
void SetArgument(Object* message, int32_t index, T value) {
  std::vector<Value>& arguments = As<Message>(message).packet.arguments;
  // Grows but never shrinks. Setting index 2 of an empty message makes three arguments, and the
  // skipped ones hold false, the default of the first type in Value. Reading such a gap as an int
  // gives 0.
  arguments.resize(std::max<size_t>(arguments.size(), index + 1));
  arguments[index] = value;
}

// Frame ids of a browser follow one another from the main frame's, so the main id plus 1 is index
// 1. An id outside the browser's range gives null. Each call makes a new Frame, so two results for
// one frame are different objects to isSame.
Object* GetFrame(Object* browser, int64_t id) {
  const int64_t index = id - As<Browser>(browser).GetFrameId(kMainFrame);
  if (index < 0 || index >= kFramesPerBrowser) return nullptr;
  return HandOut(MakeRefCounted<Frame>(&As<Browser>(browser), static_cast<int>(index)));
}

int IdOf(Object* browser) { return As<Browser>(browser).id(); }

// Loads the main frame's current address again, with the same callbacks as a first load. The
// request is logged even when nothing has been loaded yet and there is nothing to repeat.
void Reload(Object* browser) {
  Log(L"reload %d", IdOf(browser));
  const std::wstring url = As<Browser>(browser).GetUrl(kMainFrame);
  if (!url.empty()) As<Browser>(browser).Load(kMainFrame, url);
}

// Opens a second browser with its own client and a devtools address that holds the inspected
// browser's id. The load is queued behind the opening, and the inspected browser is told last, by
// a task that is skipped if it has closed meanwhile. The settings and the point are ignored.
void ShowDevTools(Object* host, CefWindowInfo window, flat::Client client, const flat::BrowserSettings*, CefPoint) {
  const CefRefPtr<HostBrowser> tools = BrowserProcess::Get().CreateBrowser(window, client);
  if (!tools) return;
  tools->Load(kMainFrame, L"devtools://browser/" + std::to_wstring(IdOf(host)));
  As<HostBrowser>(host).Post([tools](HostBrowser& inspected) { inspected.ShowDevTools(tools); });
}

// The switch is counted and logged, not stored. One with a value is logged as name=value.
void AppendSwitch(Object* command_line, const std::wstring& text) {
  ++As<Record>(command_line).number;
  Log(L"switch %ls", text.c_str());
}

// Takes what `push` puts on the stack of the entered context.
template <typename Push>
Object* MakeValue(ScriptContext* context, Push push) {
  // No context is entered, so there is no engine to hold the value and the caller gets null.
  if (!context) return nullptr;
  push(context->engine());
  // Pop takes off the one value that was pushed, so the engine's stack is as deep as before.
  return HandOut(context->Pop());
}

// The lambdas capture nothing, so they convert to plain function pointers. Record serves several
// kinds of object, and its number means something else for each: the count of a menu, whether a
// node is editable, or the answer given to a request callback.
const flat::Operations kOperations{
    .addRef = [](Object* object) { object->AddRef(); },
    .release = [](Object* object) { object->Release(); },
    .isSame = [](Object* object, Object* other) { return object == other; },

    .browserGetIdentifier = &IdOf,
    .browserGetHost = [](Object* browser) { return HandOut(CefRefPtr(dynamic_cast<HostBrowser*>(browser))); },
    .browserGetMainFrame =
        [](Object* browser) { return GetFrame(browser, As<Browser>(browser).GetFrameId(kMainFrame)); },
    .browserGetFrame = &GetFrame,
    .browserReload = &Reload,
    .browserSendProcessMessage =
        [](Object* browser, CefProcessId target, Object* message) {
          // A HostBrowser exists on the browser side only, so the cast tells which side is
          // sending. A message must go to the other side: from the host to kRenderer passes, while
          // from the renderer to kRenderer gives false and nothing is sent.
          const bool from_host = dynamic_cast<HostBrowser*>(browser);
          return from_host == (target == CefProcessId::kRenderer) &&
                 As<Browser>(browser).Send(As<Message>(message).packet);
        },

    .hostCloseBrowser = [](Object* host, bool) { As<HostBrowser>(host).Post(&HostBrowser::Close); },
    .hostGetWindowHandle = [](Object* host) { return As<HostBrowser>(host).GetWindow(); },
    .hostGetClient = [](Object* host) { return As<HostBrowser>(host).GetClient(); },
    .hostSetFocus = [](Object*, bool focus) { Log(L"input setFocus %d", focus); },
    .hostWasHidden =
        [](Object* host, bool hidden) {
          // Logged at once on the calling thread; the change itself and the repaint follow on the
          // UI thread.
          Log(L"hidden %d %d", IdOf(host), hidden);
          As<HostBrowser>(host).Post([hidden](HostBrowser& self) { self.SetHidden(hidden); });
        },
    .hostWasResized = [](Object* host) { As<HostBrowser>(host).Post(&HostBrowser::PaintView); },
    .hostInvalidate = [](Object* host, CefPaintElement) { As<HostBrowser>(host).Post(&HostBrowser::PaintView); },
    .hostSendFocusEvent = [](Object*, bool focus) { Log(L"input focus %d", focus); },
    .hostSendCaptureLostEvent = [](Object*) { Log(L"captureLost"); },
    .hostSendKeyEvent =
        [](Object*, CefKeyEvent key) {
          // As with the other input events, the log line is the whole effect: the page never sees
          // the key.
          Log(L"input key type=%d code=%d native=%x system=%d flags=%u", key.type, key.windowsKeyCode,
              key.nativeKeyCode, key.isSystemKey, key.modifiers);
        },
    .hostSendMouseMoveEvent =
        [](Object*, CefMouseEvent mouse, bool leave) {
          // Leaving is the same event as moving, told apart by the flag, and still carries a
          // position.
          Log(L"input %ls %d,%d flags=%u", leave ? L"leave" : L"move", mouse.x, mouse.y, mouse.modifiers);
        },
    .hostSendMouseClickEvent =
        [](Object*, CefMouseEvent mouse, CefMouseButton button, bool up, int32_t count) {
          Log(L"input %ls %d,%d button=%d count=%d flags=%u", up ? L"up" : L"down", mouse.x, mouse.y, button, count,
              mouse.modifiers);
        },
    .hostSendMouseWheelEvent =
        [](Object*, CefMouseEvent mouse, int32_t x, int32_t y) {
          Log(L"input wheel %d,%d delta=%d,%d flags=%u", mouse.x, mouse.y, x, y, mouse.modifiers);
        },
    .hostShowDevTools = &ShowDevTools,
    .hostCloseDevTools = [](Object* host) { As<HostBrowser>(host).Post(&HostBrowser::CloseDevTools); },

    .frameGetIdentifier = [](Object* frame) { return As<Frame>(frame).browser->GetFrameId(As<Frame>(frame).index); },
    .frameIsMain = [](Object* frame) { return As<Frame>(frame).index == kMainFrame; },
    .frameGetUrl = [](Object* frame,
                      TextSink url) { Assign(url, As<Frame>(frame).browser->GetUrl(As<Frame>(frame).index)); },
    .frameLoadUrl = [](Object* frame,
                       Text url) { As<Frame>(frame).browser->Load(As<Frame>(frame).index, ToString(url)); },
    .frameGetBrowser = [](Object* frame) { return HandOut(As<Frame>(frame).browser); },
    .frameGetContext = [](Object* frame) { return As<Frame>(frame).browser->GetContext(As<Frame>(frame).index); },

    .messageGetName = [](Object* message, TextSink name) { Assign(name, As<Message>(message).packet.name); },
    .messageGetBool = [](Object* message, int32_t index) { return As<Message>(message).packet.Get<bool>(index); },
    .messageGetInt = [](Object* message, int32_t index) { return As<Message>(message).packet.Get<int>(index); },
    .messageGetString = [](Object* message, int32_t index,
                           TextSink value) { Assign(value, As<Message>(message).packet.Get<std::wstring>(index)); },
    .messageSetBool = &SetArgument<bool>,
    .messageSetInt = &SetArgument<int>,
    .messageSetString = [](Object* message, int32_t index,
                           Text value) { SetArgument(message, index, ToString(value)); },

    .contextEnter =
        [](Object* context) {
          // Entering has no failure to report, so the answer is fixed.
          As<ScriptContext>(context).Enter();
          return true;
        },
    .contextExit = [](Object* context) { return As<ScriptContext>(context).Exit(); },
    .contextGetFrame = [](Object* context) { return HandOut(As<ScriptContext>(context).frame()); },
    .contextGetGlobal = [](Object* context) { return MakeValue(&As<ScriptContext>(context), duk_push_global_object); },

    .valueIsString = [](Object* value) -> bool { return As<ScriptValue>(value).Inspect(duk_is_string); },
    .valueIsFunction = [](Object* value) -> bool { return As<ScriptValue>(value).Inspect(duk_is_function); },
    .valueIsObject = [](Object* value) -> bool { return As<ScriptValue>(value).Inspect(duk_is_object); },
    .valueGetString = [](Object* value, TextSink text) { Assign(text, As<ScriptValue>(value).GetString()); },
    .valueGetMember = [](Object* value, Text key) { return HandOut(As<ScriptValue>(value).GetMember(ToString(key))); },
    .valueExecute =
        [](Object* value, flat::List<Object*> arguments) {
          return HandOut(As<ScriptValue>(value).Execute({arguments.items, arguments.count}));
        },

    .commandLineAppendSwitch = [](Object* line, Text name) { AppendSwitch(line, ToString(name)); },
    .commandLineAppendSwitchWithValue = [](Object* line, Text name,
                                           Text value) { AppendSwitch(line, ToString(name) + L'=' + ToString(value)); },
    .cookieManagerSetSupportedSchemes =
        [](Object*, flat::List<Text> schemes) {
          // One line for each scheme; an empty list logs nothing.
          for (Text scheme : std::span(schemes.items, schemes.count)) Log(L"cookies %ls", ToString(scheme).c_str());
        },
    .menuGetCount = [](Object* menu) { return As<Record>(menu).number; },
    .menuClear = [](Object* menu) { As<Record>(menu).number = 0; },
    .nodeIsEditable = [](Object* node) { return As<Record>(node).number != 0; },
    .requestGetUrl = [](Object* request, TextSink url) { Assign(url, As<Record>(request).text); },
    .requestCallbackContinue = [](Object* callback, bool allow) { As<Record>(callback).number = allow; },
};

}  // namespace
}  // namespace test::runtime

namespace browser::flat {

using namespace test::runtime;

// The table is handed out only to a caller built for the same layout, since its members are found
// by position. Any other version, or the layout fault, gives null.
const Operations* launcher_runtime_layout(int32_t version) {
  return version == kLayoutVersion && !HasFault(L"layout") ? &kOperations : nullptr;
}

// Only entry 0 gives the expected hash. Other entries, and the hash fault, give a text meant not
// to match.
const char* cef_api_hash(int32_t entry) { return entry == 0 && !HasFault(L"hash") ? kApiHash : "another"; }

void cef_enable_highdpi_support() {}

// StartRenderer puts --type=renderer last on the command line, so a process started that way runs
// the renderer here and returns its result. For the browser process, -1 tells the caller to carry
// on, while 0 or more is an exit code, which is what the subprocess fault imitates.
int32_t cef_execute_process(HINSTANCE, App app) {
  if (std::wstring_view(::GetCommandLineW()).ends_with(L" --type=renderer")) return RunRenderer(app);
  return HasFault(L"subprocess") ? 0 : -1;
}

// The log is opened first so that the settings are recorded even when the initialize fault makes
// the call fail. In that case no UI thread is started, and a later shutdown only logs that there
// was no start.
bool cef_initialize(HINSTANCE, const Settings* settings, App app) {
  BrowserProcess::Get().OpenLog(ToString(settings->logFile));
  Log(L"initialize size=%d single=%d noSandbox=%d thread=%d windowless=%d", static_cast<int>(settings->size),
      settings->singleProcess, settings->noSandbox, settings->multiThreadedMessageLoop,
      settings->windowlessRenderingEnabled);
  Log(L"cache %ls", ToString(settings->cachePath).c_str());
  if (HasFault(L"initialize")) return false;
  BrowserProcess::Get().Start(ToString(settings->browserSubprocessPath), app);
  return true;
}

void cef_shutdown() { BrowserProcess::Get().Stop(); }

void cef_do_message_loop_work() { Log(L"loop work"); }

// The thread id is ignored here and in cef_post_task: there is one thread for all of them.
bool cef_currently_on(CefThreadId) { return BrowserProcess::Get().IsOnUiThread(); }

bool cef_post_task(CefThreadId, Task task) {
  // The held reference lives as long as the queued task. Once the UI thread no longer accepts
  // work, the result is false and the task is not executed.
  return BrowserProcess::Get().Post([held = Held(task)] { held.Call(&TaskCallbacks::execute); });
}

// True means that the browser was queued, not that it is open: afterCreated is reported later on
// the UI thread. The address is loaded by a task queued behind the opening, and an empty one
// starts no load.
bool cef_browser_host_create_browser(CefWindowInfo window, Client client, Text url, const BrowserSettings* settings) {
  if (settings->size != kBrowserSettingsSize) return false;
  const CefRefPtr<HostBrowser> browser = BrowserProcess::Get().CreateBrowser(window, client);
  if (browser && url.count > 0) browser->Load(kMainFrame, ToString(url));
  return static_cast<bool>(browser);
}

// The code is only stored with its handler, so no error in the script can show in the result.
bool cef_register_extension(Text name, Text code, ScriptHandler handler) {
  AddExtension(ToString(code), handler);
  return true;
}

// A new object at each call. It keeps no cookies, and setting its schemes just writes them to the
// log.
Object* cef_cookie_manager_get_global_manager() { return HandOut(MakeRefCounted<Record>()); }

Object* cef_process_message_create(Text name) {
  return HandOut(MakeRefCounted<Message>(Packet{.name = ToString(name), .isProcessMessage = true}));
}

Object* cef_v8context_get_current_context() { return HandOut(CefRefPtr(ScriptContext::Current())); }

// Needs an entered context, as every value belongs to an engine; without one the result is null.
Object* cef_v8value_create_bool(bool value) {
  return MakeValue(ScriptContext::Current(), [value](duk_context* engine) { duk_push_boolean(engine, value); });
}

Object* cef_v8value_create_string(Text value) {
  // The engine takes UTF-8. Passing the length keeps null characters inside the text, and the
  // lambda may refer to the local string because it runs before MakeValue returns.
  const std::string text = base::WideToUtf8(ToString(value));
  return MakeValue(ScriptContext::Current(),
                   [&text](duk_context* engine) { duk_push_lstring(engine, text.data(), text.size()); });
}

}  // namespace browser::flat

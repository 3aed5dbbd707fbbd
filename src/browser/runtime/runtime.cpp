// The runtime's life and threads.
#include "browser/runtime/runtime.h"

#include <windows.h>

#include <utility>

#include "browser/runtime/marshal.h"

namespace browser {
namespace {

class CefTask : public CefBase {
 public:
  explicit CefTask(base::Task task) : task_(std::move(task)) {}

  void Execute() { task_(); }

 private:
  const base::Task task_;
};

bool ExecuteNativeFunction(void* self, flat::Text name, flat::List<flat::Object*> arguments, flat::TextSink exception) {
  std::wstring text;
  const bool succeeded = Thunk<&CefV8Handler::Execute>::Call(self, name, arguments, &text);
  exception.assign(exception.target, ToFlat(text));
  return succeeded;
}

constexpr flat::TaskCallbacks kTaskCallbacks{.execute = &Thunk<&CefTask::Execute>::Call};
constexpr flat::ScriptCallbacks kScriptCallbacks{.execute = &ExecuteNativeFunction};
constexpr flat::AppCallbacks kAppCallbacks{
    .beforeCommandLineProcessing = &Thunk<&CefApp::OnBeforeCommandLineProcessing>::Call,
    .registerCustomSchemes = &Thunk<&CefApp::OnRegisterCustomSchemes>::Call,
    .contextInitialized = &Thunk<&CefApp::OnContextInitialized>::Call,
    .webKitInitialized = &Thunk<&CefApp::OnWebKitInitialized>::Call,
    .browserCreated = &Thunk<&CefApp::OnBrowserCreated>::Call,
    .contextReleased = &Thunk<&CefApp::OnContextReleased>::Call,
    .focusedNodeChanged = &Thunk<&CefApp::OnFocusedNodeChanged>::Call,
    .processMessageReceived = &Thunk<&CefApp::OnProcessMessageReceived>::Call,
};

}  // namespace

bool CefLoadRuntime(const std::wstring& folder) { return CefLibrary::Load(folder); }

void CefEnableHighDpiSupport() { CefLibrary::Get().enableHighDpiSupport(); }

int CefExecuteProcess(CefApp& app) {
  return CefLibrary::Get().executeProcess(::GetModuleHandleW(nullptr), MakePeer(app, kAppCallbacks));
}

bool CefInitialize(const CefSettings& settings, CefApp& app) {
  const flat::Settings record{.browserSubprocessPath = ToFlat(settings.browserSubprocessPath),
                              .cachePath = ToFlat(settings.cachePath),
                              .logFile = ToFlat(settings.logFile),
                              .singleProcess = settings.singleProcess,
                              .noSandbox = settings.noSandbox,
                              .multiThreadedMessageLoop = settings.multiThreadedMessageLoop,
                              .windowlessRenderingEnabled = settings.windowlessRenderingEnabled};
  return CefLibrary::Get().initialize(::GetModuleHandleW(nullptr), &record, MakePeer(app, kAppCallbacks));
}

void CefShutdown() { CefLibrary::Get().shutdown(); }

void CefDoMessageLoopWork() { CefLibrary::Get().doMessageLoopWork(); }

bool CefCurrentlyOn(CefThreadId thread) { return CefLibrary::Get().currentlyOn(thread); }

bool CefPostTask(CefThreadId thread, base::Task task) {
  return CefLibrary::Get().postTask(thread, MakePeer(*MakeRefCounted<CefTask>(std::move(task)), kTaskCallbacks));
}

bool CefRegisterExtension(std::wstring_view name, std::wstring_view code, CefV8Handler& handler) {
  return CefLibrary::Get().registerExtension(ToFlat(name), ToFlat(code), MakePeer(handler, kScriptCallbacks));
}

}  // namespace browser

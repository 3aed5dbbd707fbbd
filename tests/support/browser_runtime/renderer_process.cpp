// The stand-in's renderer process, which runs inside the helper program.
#include "support/browser_runtime/renderer_process.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "base/path_util.h"
#include "base/string_util.h"
#include "support/browser_runtime/script.h"

namespace test::runtime {
namespace {

using App = flat::AppCallbacks;
using Arguments = std::span<Object* const>;

constexpr UINT kCrashExitCode = 99;

// Runs in each new context before any page script. It reads the members of __natives at once, so
// the three natives must have been added by then. console.log joins its arguments with spaces, as
// the event carries one text.
constexpr wchar_t kPageObjects[] =
    LR"(
var window = this;
var location = {};
var standIn = {raise: __natives.raise, focus: __natives.focus, crash: __natives.crash};
var console = {log: function() { standIn.raise("console", Array.prototype.join.call(arguments, " ")); }};
function alert(text) { standIn.raise("alert", text); }
function open(url) { standIn.raise("open", url); }
)";

// The code is kept in its rewritten form, in which each native declaration has become a variable.
struct Extension {
  std::wstring code;
  std::set<std::wstring> natives;
  Held<flat::ScriptCallbacks> handler;
};

// The functions that Install adds refer to these elements, so the list must not grow or be emptied
// while a context can still run scripts.
std::vector<Extension> extensions;

// Read again at each load, so a test may change the page between two loads. A missing file gives
// an empty script.
std::wstring ReadPageScript() {
  std::ifstream file(std::filesystem::path(base::GetCurrentModuleDirectory() + L"page.js"));
  return base::Utf8ToWide(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The name is copied into the function, but the extension is captured by reference and must
// outlive its use.
void Install(const Extension& extension, ScriptContext& context) {
  for (const std::wstring& name : extension.natives) {
    context.AddNative(base::WideToUtf8(name), [&extension, name](Arguments arguments) {
      std::wstring exception;
      // The handler reports an exception by writing its text here. The text is copied into the
      // local string, and if nothing is written the script's call returns normally.
      const flat::TextSink sink{
          &exception, [](void* target, flat::Text text) { *static_cast<std::wstring*>(target) = ToString(text); }};
      extension.handler.Call(&flat::ScriptCallbacks::execute, ToText(name),
                             flat::List<Object*>{arguments.data(), arguments.size()}, sink);
      return exception;
    });
  }
  // Must follow the loop, as the rewritten code looks up its natives while it runs.
  context.Run(extension.code);
}

class RendererBrowser : public Browser {
 public:
  // Keeps only a reference to `app`, which RunRenderer declares before its browsers and so
  // destroys after them.
  RendererBrowser(int id, const Held<App>& app) : Browser(id), app_(app) {}

  // Standard output is the pipe to the browser process, so nothing else may be printed there. The
  // id is set here, and callers can leave it out.
  bool Send(Packet packet) override {
    packet.browserId = id();
    return WritePacket(::GetStdHandle(STD_OUTPUT_HANDLE), packet);
  }
  // Loads nothing by itself. The browser process is asked to navigate, and the current context
  // stays until a "load" packet comes back.
  void Load(int frame, const std::wstring& url) override { Send({L"navigate", {frame, url}}); }
  Object* GetContext(int frame) override { return HandOut(contexts_[frame]); }

  void OnPacket(const Packet& packet) {
    const int frame = packet.Get<int>(0);
    // Tested before the names, so that a client's message called "load" or "close" is not taken
    // for a command.
    if (packet.isProcessMessage) {
      app_.Call(&App::processMessageReceived, this, CefProcessId::kBrowser, Lend<Message>(packet));
    } else if (packet.name == L"load") {
      // Released before the address changes, so that the client still finds the old address during
      // the callback. EnsureContext then has to make a fresh context.
      ReleaseContext(frame);
      SetUrl(frame, packet.Get<std::wstring>(1));
      EnsureContext(frame).Run(ReadPageScript());
      // Sent after the page's script has run, so the events which that raises arrive before it.
      Send({L"loaded", {frame}});
    } else if (packet.name == L"script") {
      // Runs in the context that is showing and sees the page's variables. A frame without a
      // context gets one first.
      EnsureContext(frame).Run(packet.Get<std::wstring>(1));
    } else if (packet.name == L"close") {
      Close();
    }
  }

  // A context holds its frame, which holds this browser, which holds the context. Without this
  // step that cycle would keep all of them alive and they would count as leaked.
  void Close() {
    for (int frame = 0; frame < kFramesPerBrowser; ++frame) ReleaseContext(frame);
  }

 private:
  ScriptContext& EnsureContext(int frame) {
    if (contexts_[frame]) return *contexts_[frame];
    // Stored before any script runs, so that GetContext already finds it when an extension's
    // handler asks during the setup.
    ScriptContext& context = *(contexts_[frame] = MakeRefCounted<ScriptContext>(this, frame));
    context.AddNative("raise", [this](Arguments arguments) { return Raise(arguments); });
    context.AddNative("focus", [this, frame](Arguments arguments) { return Focus(frame, arguments); });
    context.AddNative("crash", [](Arguments) -> std::wstring { ::ExitProcess(kCrashExitCode); });
    context.Run(kPageObjects);
    context.Run(L"location.href = '" + GetUrl(frame) + L"';");
    for (const Extension& extension : extensions) Install(extension, context);
    return context;
  }

  void ReleaseContext(int frame) {
    if (!contexts_[frame]) return;
    // The client is told while the context is still held here. If it keeps a reference to the
    // context or a value, the context outlives the next line.
    app_.Call(&App::contextReleased, this, Lend<Frame>(this, frame), &*contexts_[frame]);
    contexts_[frame] = {};
  }

  // raise("showPopup", 10, 20, 3, 2) becomes a packet named "showPopup" with the arguments 10, 20,
  // 3 and 2. A returned text is thrown in the script as an exception.
  std::wstring Raise(Arguments arguments) {
    if (arguments.empty()) return L"The event needs a name.";
    Packet event{static_cast<ScriptValue*>(arguments[0])->GetString()};
    for (Object* value : arguments.subspan(1))
      event.arguments.push_back(static_cast<ScriptValue*>(value)->ToPacketValue());
    Send(event);
    return {};
  }

  // Without an argument no node has the focus.
  std::wstring Focus(int frame, Arguments arguments) {
    // The node's number is 1 for focus(true) and 0 for focus(false) or a value that is not a
    // boolean.
    const auto node =
        MakeRefCounted<Record>(!arguments.empty() && static_cast<ScriptValue*>(arguments[0])->Inspect(duk_get_boolean));
    app_.Call(&App::focusedNodeChanged, this, Lend<Frame>(this, frame), arguments.empty() ? nullptr : &*node);
    return {};
  }

  const Held<App>& app_;
  std::array<CefRefPtr<ScriptContext>, kFramesPerBrowser> contexts_;
};

}  // namespace

// Turns "native function go(a);" into "var go = __natives.go;" and notes "go" for Install. The
// parameters are dropped and the semicolon stays. Each replacement removes one keyword, so
// searching from the start again comes to an end.
void AddExtension(const std::wstring& code, flat::ScriptHandler handler) {
  constexpr std::wstring_view kKeyword = L"native function ";
  Extension& extension = extensions.emplace_back(Extension{code, {}, Held(handler)});
  for (size_t start; (start = extension.code.find(kKeyword)) != std::wstring::npos;) {
    const size_t name_start = start + kKeyword.size();
    const std::wstring name = extension.code.substr(name_start, extension.code.find(L'(', start) - name_start);
    extension.code.replace(start, extension.code.find(L';', start) - start, L"var " + name + L" = __natives." + name);
    extension.natives.insert(name);
  }
}

int RunRenderer(flat::App peer) {
  const Held<App> app(peer);
  const auto command_line = MakeRefCounted<Record>();
  app.Call(&App::registerCustomSchemes);
  app.Call(&App::beforeCommandLineProcessing, ToText(L"renderer"), &*command_line);
  // Comes before the first packet is read, so extensions that the client adds by now are in every
  // context.
  app.Call(&App::webKitInitialized);

  std::map<int, CefRefPtr<RendererBrowser>> browsers;
  while (const std::optional<Packet> packet = ReadPacket(::GetStdHandle(STD_INPUT_HANDLE))) {
    // An unknown id yields a null entry, so the first packet for a browser creates it, whatever
    // that packet says.
    CefRefPtr<RendererBrowser>& browser = browsers[packet->browserId];
    if (!browser) {
      browser = MakeRefCounted<RendererBrowser>(packet->browserId, app);
      app.Call(&App::browserCreated, &*browser);
      browser->Send({L"note", {L"switches of renderer: " + std::to_wstring(command_line->number)}});
    }
    browser->OnPacket(*packet);
  }
  // The order matters: closing breaks the reference cycles, clearing the map then frees the
  // browsers, and the extensions go last because the contexts' functions refer to them.
  for (const auto& [id, browser] : browsers) browser->Close();
  browsers.clear();
  extensions.clear();
  // The command line is still held here.
  return Object::liveCount - 1;
}

}  // namespace test::runtime

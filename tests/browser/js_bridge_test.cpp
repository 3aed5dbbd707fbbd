// Calls between page scripts in the helper process and the launcher.
#include "browser/js_bridge.h"

#include "browser_fixture.h"

namespace browser {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Prints both arguments of a reply on one line, so that a test can compare the error flag and the
// result together.
constexpr wchar_t kShow[] =
    L"var bridge = LauncherWebBridge; function show(error, result) { console.log(error, JSON.stringify(result)); }";

// Opens a page and defines "bridge" and "show" in it before each test. Loading a page again
// discards both, so a test that does so has to define them anew.
class JsBridgeTest : public test::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    view_ = &OpenPage();
    RunScript(kShow);
  }

  CefJSBridge& bridge() const { return *view_->GetBridge(); }
  // Without a script this just collects what the page has printed since the last call.
  std::vector<std::string> Console(const std::wstring& script = {}) {
    RunScript(script);
    return TakeLines("console ");
  }
  // Empty when the page does not answer.
  std::string CallPage(const std::wstring& name, const std::wstring& parameters, int frame = CefJSBridge::kMainFrame) {
    // Shared with the callback, which may outlive this call if the page does not answer in time.
    // Appending makes a second answer visible as doubled text.
    const auto answer = std::make_shared<std::string>();
    bridge().CallJSFunction(
        view_->GetBrowser(), name, parameters, [answer](const std::string& result) { *answer += result; }, frame);
    // The empty script gives the call time to reach the page and its answer time to come back.
    RunScript({});
    return *answer;
  }

  CefControl* view_ = nullptr;
};

TEST_F(JsBridgeTest, AnswersThatAFunctionDoesNotExist) {
  // The empty first line is the return value of the call, undefined. The answer arrives later,
  // through the callback.
  EXPECT_THAT(Console(L"console.log(bridge.call('anything', {a: 1}, show))"),
              ElementsAre("", R"(true {"message":"Function does not exist."})"));
  EXPECT_THAT(TakeLines("message "), ElementsAre("CallCppFunction handled=1"));
  // A different process id proves that the script ran outside the test's own process.
  EXPECT_NE(TakeLines("renderer ").at(0), std::to_string(::GetCurrentProcessId()));
}

TEST_F(JsBridgeTest, RejectsMalformedCalls) {
  for (const wchar_t* call : {L"call('f', {a: 1})", L"call(1, show)", L"call('f')", L"call('f', undefined, show)",
                              L"call('f', 1, 2)", L"register('f', 1)", L"register(1, show)"}) {
    EXPECT_THAT(Console(std::wstring(L"bridge.") + call), ElementsAre("uncaught Error: Invalid arguments.")) << call;
  }
  // The arguments are checked in the page's process, so a malformed call must not cost a message.
  EXPECT_THAT(TakeLines("message "), IsEmpty());
}

TEST_F(JsBridgeTest, RunsARegisteredFunctionOnTheUiThreadAndDeliversItsFirstReply) {
  // Replies twice on purpose: the page may see the first one, and "true 2" must not appear.
  bridge().RegisterCppFunc(L"echo", [](const std::string& parameters, CefJSBridge::Reply reply) {
    EXPECT_EQ(base::ThreadManager::CurrentThreadId(), base::LauncherThreadId::kUi);
    reply(false, parameters);
    reply(true, "2");
  });
  // Builds a handler that ignores its parameters and answers with fixed text.
  const auto answering = [](const char* result) { return [result](auto&, auto reply) { reply(false, result); }; };
  const int id = view_->GetBrowser().GetIdentifier();
  bridge().RegisterCppFunc(L"own", answering("1"));
  // Same name, but bound to this browser: it has to win over the general one, so the page gets
  // null and not 1.
  bridge().RegisterCppFunc(L"own", answering("null"), id);
  // Bound to the id of another browser, so for this page the function does not exist.
  bridge().RegisterCppFunc(L"foreign", answering("1"), id + 1);
  bridge().RegisterCppFunc(L"garbage", answering("{oops"));

  // A call without parameters hands "{}" to the handler. The Chinese text checks that both
  // directions keep characters outside ASCII.
  const std::pair<const wchar_t*, const char*> kCases[] = {
      {L"'echo', show", "false {}"},
      {L"'echo', {名: ['字', 2]}, show", R"(false {"名":["字",2]})"},
      {L"'own', show", "false null"},
      {L"'foreign', show", R"(true {"message":"Function does not exist."})"},
      {L"'garbage', show", R"(true {"message":"Result is not valid JSON."})"},
  };
  for (const auto& [arguments, shown] : kCases) {
    EXPECT_THAT(Console(L"bridge.call(" + std::wstring(arguments) + L")"), ElementsAre(shown)) << arguments;
  }
}

TEST_F(JsBridgeTest, APageFunctionAnswersWithObjectsOnly) {
  RunScript(
      L"bridge.register('same', function(value) { return value; }); bridge.register('throw', function() { throw {}; "
      L"});");
  EXPECT_EQ(CallPage(L"same", LR"({"a": [1, "é"]})"), R"({"a":[1,"é"]})");
  EXPECT_EQ(CallPage(L"same", L"[]"), "[]");
  // Numbers, text, null and broken JSON get no answer, although the function would return whatever
  // it was given.
  for (const wchar_t* parameters : {L"42", L"\"text\"", L"null", L"{oops"})
    EXPECT_EQ(CallPage(L"same", parameters), "") << parameters;
  EXPECT_EQ(CallPage(L"throw", L"{}"), "");
  EXPECT_EQ(CallPage(L"unknown", L"{}"), "");
  // One message for each of the two calls that were answered. The others, including the one that
  // throws, sent nothing back.
  EXPECT_THAT(TakeLines("message "), ElementsAre("ExecuteCppCallback handled=0", "ExecuteCppCallback handled=0"));
}

TEST_F(JsBridgeTest, AReleasedContextDropsItsFunctionsAndCallbacksButNotAnotherFrames) {
  std::vector<CefJSBridge::Reply> replies;
  // Keeps the replies for use after the page that asked has gone. They are stored in the order of
  // the calls.
  bridge().RegisterCppFunc(L"later", [&](auto&, CefJSBridge::Reply reply) { replies.push_back(reply); });
  const auto script = [](const std::wstring& name) {
    return kShow + (L"bridge.register('who', function() { return ['" + name + L"']; }); bridge.call('later', show);");
  };
  // The test runtime numbers its sub frame directly after the main frame.
  const int sub_frame = static_cast<int>(view_->GetBrowser().GetMainFrame().GetIdentifier()) + 1;
  // Runs before the main frame's script, so the first stored reply belongs to the sub frame and
  // the second to the main frame.
  view_->GetBrowser().GetFrame(sub_frame).LoadURL(L"javascript:" + script(L"sub"));
  RunScript(script(L"main"));
  // A name can be registered once in a context. The exception also skips the call after it, so no
  // third reply is stored.
  EXPECT_THAT(Console(script(L"again")), ElementsAre("uncaught Error: Failed to register function."));
  EXPECT_EQ(CallPage(L"who", L"{}"), R"(["main"])");
  EXPECT_EQ(CallPage(L"who", L"{}", sub_frame + 50), "");

  Load(*view_, kPageUrl);
  // Exactly one context goes, that of the main frame. A reference kept by the bridge would hold it
  // back.
  EXPECT_EQ(TakeLines("context destroyed").size(), 1u) << "The bridge still holds a value of the old page";
  EXPECT_EQ(CallPage(L"who", L"{}"), "");
  EXPECT_EQ(CallPage(L"who", L"{}", sub_frame), R"(["sub"])");
  replies.at(0)(false, R"("to sub")");
  // The page that asked for this has been replaced, so the reply must vanish without reaching the
  // new page.
  replies.at(1)(false, R"("to main")");
  EXPECT_THAT(Console(), ElementsAre(R"(false "to sub")"));

  // The name is free again in the new context. Nothing is printed because registration succeeds
  // and the call stays unanswered.
  EXPECT_THAT(Console(script(L"new")), IsEmpty());
  EXPECT_EQ(CallPage(L"who", L"{}"), R"(["new"])");
}

TEST_F(JsBridgeTest, ReportsOnlyChangesOfWhetherTheFocusedNodeIsEditable) {
  // Keeps the handler alive for as long as the reference below is used.
  const CefRefPtr<CefClient> client = view_->GetBrowser().GetHost().GetClient();
  const auto& handler = static_cast<BrowserHandler&>(*client);
  // The first call changes nothing, as no field counts as editable at the start, and the third
  // repeats the second, so one message is sent.
  RunScript(L"standIn.focus(false); standIn.focus(true); standIn.focus(true);");
  EXPECT_TRUE(handler.IsFocusedFieldEditable());
  // Losing the focus altogether counts as not editable and sends the second message. The node
  // focused after it changes nothing.
  RunScript(L"standIn.focus(); standIn.focus(false);");
  EXPECT_FALSE(handler.IsFocusedFieldEditable());
  EXPECT_THAT(TakeLines("message "), ElementsAre("FocusedNodeChanged handled=1", "FocusedNodeChanged handled=1"));
}

}  // namespace
}  // namespace browser

// The touch keyboard, played by a window of its class and an invocation object registered under its id.
#include "ui/controls/edit/on_screen_keyboard_manager.h"

#include <objbase.h>

#include "edit_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Checks when the keyboard manager opens the touch keyboard and when it closes it. The fixture
// registers a factory whose Invocation counts the Toggle calls, and MakeKeyboard supplies a window
// of this class in the state that a case needs. The manager acts with a delay, so a test first
// advances the clock, then reads an opening from TakeToggles and a closing from the window's
// disappearance.
constexpr wchar_t kKeyboardClass[] = L"IPTip_Main_Window";

// Toggle takes the slot behind IUnknown's, as in the real object.
struct Invocation : IUnknown {
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The object is a member of the factory, which the fixture owns, so the count is fixed and
  // Release deletes nothing.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  virtual HRESULT Toggle(HWND window) {
    toggles += window == ::GetDesktopWindow();
    return S_OK;
  }
  int toggles = 0;
};

struct InvocationFactory : IClassFactory {
  HRESULT QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // Hands out the same object each time, so that the toggles add up in one counter.
  HRESULT CreateInstance(IUnknown*, REFIID, void** object) override {
    *object = &invocation;
    return S_OK;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
  Invocation invocation;
};

class OnScreenKeyboardTest : public EditTest {
 protected:
  OnScreenKeyboardTest() {
    ::CoInitialize(nullptr);
    CLSID id{};
    ::CLSIDFromString(L"{4CE576FA-83DC-4F88-951C-9D0782B4E376}", &id);
    EXPECT_EQ(::CoRegisterClassObject(id, &factory_, CLSCTX_INPROC_HANDLER, REGCLS_MULTI_SEPARATE, &cookie_), S_OK);
    const WNDCLASSW keyboard_class{.lpfnWndProc = &::DefWindowProcW, .lpszClassName = kKeyboardClass};
    ::RegisterClassW(&keyboard_class);
  }
  // Revoking needs COM still running, and has to come before factory_ is destroyed, since COM
  // holds a pointer to it until then.
  ~OnScreenKeyboardTest() override {
    ::CoRevokeClassObject(cookie_);
    ::CoUninitialize();
  }

  static base::ScopedWindow MakeKeyboard(DWORD style) {
    return base::ScopedWindow(::CreateWindowExW(WS_EX_NOACTIVATE, kKeyboardClass, L"", WS_POPUP | style, 300, 300, 50,
                                                50, nullptr, nullptr, nullptr, nullptr));
  }
  int TakeToggles() { return std::exchange(factory_.invocation.toggles, 0); }

 private:
  InvocationFactory factory_;
  DWORD cookie_ = 0;
};

TEST_F(OnScreenKeyboardTest, ActsOnlyWhenTheKeyboardDiffersFromTheLastWish) {
  // A disabled window counts as closed: asking to show it toggles, just as for a hidden one.
  const struct {
    DWORD style;
    bool show, toggled, closed;
  } kCases[] = {{WS_VISIBLE, true, false, false},
                {WS_VISIBLE, false, false, true},
                {WS_VISIBLE | WS_DISABLED, true, true, false},
                {0, true, true, false},
                {0, false, false, false}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(testing::Message() << test.style << " show " << test.show);
    const base::ScopedWindow keyboard = MakeKeyboard(test.style);
    // The opposite wish comes first and must leave no trace. In the first case the visible window
    // survives the request to hide, because the second request arrives before any time has passed.
    ui::OnScreenKeyboardManager::GetInstance().ShowKeyboard(!test.show);
    ui::OnScreenKeyboardManager::GetInstance().ShowKeyboard(test.show);
    Advance(20ms);
    EXPECT_EQ(TakeToggles(), test.toggled);
    EXPECT_EQ(!::IsWindow(keyboard.get()), test.closed);
  }
}

TEST_F(OnScreenKeyboardTest, AFingerOnAFieldOpensItAndLeavingTheFieldClosesIt) {
  OpenFocused(R"(text="ab")");
  Advance(20ms);
  EXPECT_EQ(TakeToggles(), 0);

  for (const ui::EventType type : {ui::EventType::PointerDown, ui::EventType::PointerUp}) {
    // The caret follows the last argument, {0, 8}, at the start of the text, so the x typed below
    // lands in front and gives "xab".
    edit().SendEvent(type, 0, /*screen point*/ Pack({500, 500}), 0, {0, 8});
  }
  Advance(20ms);
  EXPECT_EQ(TakeToggles(), 1);
  Type(L"x");
  EXPECT_EQ(edit().GetText(), "xab");

  const base::ScopedWindow keyboard = MakeKeyboard(WS_VISIBLE);
  Click(L"other");
  Advance(20ms);
  EXPECT_FALSE(::IsWindow(keyboard.get()));
}

// The changed variables stay set for the rest of the process.
TEST(TabTipPathTest, TheEnvironmentCannotChooseTheProgram) {
  ::SetEnvironmentVariableW(L"CommonProgramW6432", LR"(D:\Common)");
  ::SetEnvironmentVariableW(L"CommonProgramFiles", LR"(D:\Common)");
  EXPECT_EQ(ui::OnScreenKeyboardManager::GetTabTipPath(),
            LR"(C:\Program Files\Common Files\microsoft shared\ink\TabTip.exe)");
}

}  // namespace
}  // namespace test

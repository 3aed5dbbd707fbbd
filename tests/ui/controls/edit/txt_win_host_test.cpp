// The text host by itself, and the rich edit's side of what the text services may ask for.
#include "ui/controls/edit/txt_win_host.h"

#include "edit_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using TxtWinHostTest = EditTest;

// Tests the text host through direct calls, and the rich edit through the timers and notifications
// that the text services may ask it for. Create ties a host to an owner, and what the host is told
// about ranges and positions shows up in that owner's scroll state. Creation has to fail both for
// a library that is not there and for one that loads but does not offer text services. The owner
// stays usable after that, answering messages with S_FALSE and giving empty texts.
TEST_F(TxtWinHostTest, FailsToStartWithoutTheTextServices) {
  ui::RichEdit owner;
  EXPECT_FALSE(ui::CTxtWinHost::Create(owner, L"missing.dll"));
  EXPECT_FALSE(ui::CTxtWinHost::Create(owner, L"kernel32.dll"));

  EXPECT_EQ(owner.TxSendMessage(WM_CHAR, 'a', 0, nullptr), S_FALSE);
  EXPECT_EQ(owner.GetText(), "");
  EXPECT_EQ(owner.GetSelectedText(), L"");
}

TEST_F(TxtWinHostTest, OffersOnlyItsOwnInterfacesAndIsNotKeptAliveByTheServices) {
  ui::RichEdit owner;
  auto host = ui::CTxtWinHost::Create(owner);
  ASSERT_TRUE(host);
  base::ComPtr<IStream> stream;
  base::ComPtr<IUnknown> unknown;
  EXPECT_EQ(host.As(&stream), E_NOINTERFACE);
  EXPECT_EQ(host.As(&unknown), S_OK);
  // Reset returns the references that remain. The 1 is the host pointer above; a reference held by
  // the services would make it larger.
  EXPECT_EQ(unknown.Reset(), 1u);
}

TEST_F(TxtWinHostTest, TurnsTheServicesRangeIntoTheBars) {
  const auto host = ui::CTxtWinHost::Create(OpenEdit(R"(vscrollbar="true")"));
  host->SetClientRect({0, 0, 200, 100});
  // A range of 300 less the client height of 100 leaves 200 to scroll, and the position 250 is cut
  // to that. The horizontal range stays 0, as this edit asked for a vertical bar alone.
  host->TxSetScrollRange(SB_VERT, 0, 300, TRUE);
  host->TxSetScrollRange(SB_HORZ, 0, 300, TRUE);
  host->TxSetScrollPos(SB_VERT, 250, TRUE);
  host->TxEnableScrollBar(SB_BOTH, ESB_ENABLE_BOTH);
  EXPECT_EQ(edit().GetScrollRange(), (ui::Size{0, 200}));
  EXPECT_EQ(edit().GetScrollPos().y, 200);
  host->TxEnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
  EXPECT_EQ(edit().GetScrollRange().cy, 0);
}

TEST_F(TxtWinHostTest, MeasuringAsksForNoRepaint) {
  const auto host = ui::CTxtWinHost::Create(OpenEdit(R"(text="one two three")"));
  host->SetClientRect({0, 0, 200, 100});
  // Clears the repaint that opening caused, so that an update region found below could come just
  // from measuring.
  Settle();
  EXPECT_GT(host->MeasureText(40).cy, host->MeasureText(200).cy);
  EXPECT_FALSE(::GetUpdateRect(hwnd(), nullptr, FALSE));
}

TEST_F(TxtWinHostTest, TimersRepeatUntilReplacedOrKilled) {
  struct CountingEdit : ui::RichEdit {
    HRESULT TxSendMessage(UINT message, WPARAM wparam, LPARAM, LRESULT*) const override {
      ticks += message == WM_TIMER && wparam == 7;
      return S_OK;
    }
    mutable int ticks = 0;
  } owner;
  owner.SetTimer(7, 16);
  // The same id replaces the 16 ms timer. In 330 ms the new one fires at 160 and 320, hence two
  // ticks; the old one would have added about twenty.
  owner.SetTimer(7, 160);
  Advance(330ms);
  owner.KillTimer(7);
  Advance(330ms);
  EXPECT_EQ(owner.ticks, 2);
}

TEST_F(TxtWinHostTest, NotificationsAndClickedLinksReachTheWindow) {
  struct Listener : ui::IUIMessageFilter {
    LRESULT MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool&) override {
      // For EN_LINK lparam points to the text of the link, for other codes to a header. Both are
      // copied, because they are examined after the call.
      if (message == WM_NOTIFY && wparam == EN_LINK) link = reinterpret_cast<const wchar_t*>(lparam);
      if (message == WM_NOTIFY && wparam != EN_LINK) header = *reinterpret_cast<const NMHDR*>(lparam);
      return 0;
    }
    std::wstring link;
    NMHDR header{};
  } listener;
  OpenEdit(R"(text="see example.com")");
  window().AddMessageFilter(&listener);
  SELCHANGE change{};
  edit().OnTxNotify(EN_SELCHANGE, &change);
  // Characters 4 up to but not including 15 are the eleven of "example.com", after the four of
  // "see ".
  ENLINK link{.msg = WM_LBUTTONUP, .chrg = {4, 15}};
  edit().OnTxNotify(EN_LINK, &link);
  window().RemoveMessageFilter(&listener);

  EXPECT_EQ(listener.header.code, UINT{EN_SELCHANGE});
  EXPECT_EQ(listener.header.hwndFrom, hwnd());
  EXPECT_EQ(listener.link, L"example.com");
}

}  // namespace
}  // namespace test

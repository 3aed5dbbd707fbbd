// CComboWnd: where the popup goes, and how it closes.
#include "ui/controls/combo_wnd.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/controls/combo.h"
#include "ui/core/window/native_geometry.h"

namespace ui {
namespace {

constexpr int kGapBelowCombo = 1;

}  // namespace

// Create delivers WM_CREATE before it returns, so the list already hangs in the popup's tree when
// ChoosePlace measures it. The result is false only when no window could be made.
bool CComboWnd::Init() {
  const HWND owner = combo_.GetWindow()->GetHWND();
  const HWND hwnd = Create(owner, nullptr, WS_POPUP, WS_EX_TOOLWINDOW);
  if (!hwnd) return false;
  // Only now, because items need a window to measure their text.
  const Rect place = ChoosePlace();
  ::MoveWindow(hwnd, place.left, place.top, place.Width(), place.Height(), FALSE);
  ::ShowWindow(hwnd, SW_SHOW);
  // The owner's frame keeps looking active.
  ::SendMessageW(::GetAncestor(owner, GA_ROOTOWNER), WM_NCACTIVATE, TRUE, 0);
  return true;
}

// Adds up the visible items and the list's padding and margin, then caps the sum. With a padding
// of 1 on each side, no margin and a limit of 150, five items of 24 give 2 + 120 = 122, while ten
// would give 242 and are cut to 150.
int CComboWnd::EstimateHeight(int width) const {
  const ListBox& list = combo_.GetListBox();
  const int limit = combo_.GetDropBoxSize().cy;
  int height = Rect{}.Inflated(list.GetLayout()->GetPadding()).Inflated(list.GetMargin()).Height();
  for (const auto& item : list.GetItems()) {
    if (item->IsVisible()) height += std::max(item->EstimateSize({width, limit}).cy, 0);
  }
  return std::min(height, limit);
}

Rect CComboWnd::ChoosePlace() const {
  const HWND owner = combo_.GetWindow()->GetHWND();
  RECT anchor = ToNative(combo_.GetScrolledRect());
  ::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&anchor), sizeof(RECT) / sizeof(POINT));

  const int width = combo_.GetDropBoxSize().cx > 0 ? combo_.GetDropBoxSize().cx : FromNative(anchor).Width();
  const Size size{width, EstimateHeight(width)};
  const Rect below = Rect::FromSize(size, {anchor.left, anchor.bottom + kGapBelowCombo});
  // With the combo's bottom at 1000 and a height of 122, the list would reach 1123. A work area
  // that ends at 1040 sends it above, where its lower edge meets the combo's top.
  if (!combo_.IsPopupTop() && below.bottom <= MonitorOf(owner).workArea.bottom) return below;
  return Rect::FromSize(size, {anchor.left, anchor.top - size.cy});
}

LRESULT CComboWnd::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND hwnd = GetHWND();
  const LifeToken alive = GetWeakFlag();
  if (message == WM_CREATE) {
    Window::Init(hwnd);
    BorrowList();
    return 0;
  }
  if (message == WM_CLOSE) {
    // Sets closing_ before the focus moves, so a WM_KILLFOCUS caused by SetFocus does not post a
    // second WM_CLOSE.
    ReturnList();
    combo_.SetFocus();
  } else if (message == WM_KILLFOCUS && reinterpret_cast<HWND>(wparam) != hwnd && !closing_) {
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    ReturnList();
  }
  if (alive.expired()) return 0;
  // Once closing, the tree has lost its list, so messages bypass Window. For WM_CLOSE the default
  // procedure destroys the window.
  return closing_ ? ::DefWindowProcW(hwnd, message, wparam, lparam) : Window::HandleMessage(message, wparam, lparam);
}

void CComboWnd::OnFinalMessage(HWND hwnd) {
  const LifeToken alive = GetWeakFlag();
  // A popup that goes down with its owner has not been asked to close.
  ReturnList();
  if (!alive.expired()) Window::OnFinalMessage(hwnd);
  if (alive.expired()) return;
  combo_.Invalidate();
  // Destroys this object, so nothing may follow it.
  combo_.popup_.reset();
}

void CComboWnd::BorrowList() {
  SetResourcePath(combo_.GetWindow()->GetResourcePath());
  GetShadow().SetAttached(false);
  auto root = std::make_unique<Box>();
  root->Add(std::move(combo_.closedList_));
  AttachRoot(std::move(root));
}

void CComboWnd::ReturnList() {
  // The first call does the work and later ones return at once, since losing the focus, closing
  // and the final message can each lead here.
  if (std::exchange(closing_, true) || !GetRoot()) return;
  ListBox& list = combo_.GetListBox();
  combo_.closedList_ = GetRoot()->AsBox()->Detach(&list);
  list.SetWindowAndParent(nullptr, nullptr, /*init=*/false);
  // No mouse-leave will follow, and the next opening must not show the old hover.
  for (const auto& item : list.GetItems()) {
    if (item->IsEnabled()) item->SetState(ControlStateType::kNormal);
  }
  SetFocusControl(nullptr);
}

}  // namespace ui

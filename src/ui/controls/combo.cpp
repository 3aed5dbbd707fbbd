// Combo: its items, its popup, and the text of the selected item.
#include "ui/controls/combo.h"

#include <utility>

#include "ui/controls/combo_wnd.h"
#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/core/layout/stack_layout.h"
#include "ui/render/render_context.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

constexpr Rect kListFrame{1, 1, 1, 1};
constexpr LPARAM kNoPreviousIndex = -1;

}  // namespace

// The list is created here but changes hands: closedList_ owns it while the list is closed, and
// the popup's tree owns it while it is open. The raw list_ stays valid through both, so code that
// needs the list goes through list_.
Combo::Combo()
    : closedList_(std::make_unique<ListBox>(std::make_unique<VLayout>())),
      list_(static_cast<ListBox*>(closedList_.get())) {
  list_->GetLayout()->SetPadding(kListFrame);
  list_->SetBorderSizes(kListFrame);
  list_->EnableScrollBar(/*vertical=*/true, /*horizontal=*/false);
  list_->AddHandler(EventType::Select, ToWeakCallback([this](EventArgs* event) { return OnSelectItem(event); }));
}

// The popup goes first, while the combo is whole: destroying a window sends messages.
Combo::~Combo() { popup_.reset(); }

void Combo::SetAttribute(std::wstring_view name, std::wstring_view value) {
  // The text of "dropbox" is itself a list of attributes and goes to the list box. A name that is
  // not in this table falls through to Box.
  static constexpr Attribute<Combo> kAttributes[] = {
      {L"dropbox", [](Combo& combo, std::wstring_view text) { combo.list_->ApplyAttributeList(text); }},
      {L"dropboxsize", &Combo::SetDropBoxSize},
      {L"popuptop", &Combo::popupTop_},
  };
  if (!ApplyAttribute(kAttributes, *this, name, value)) Box::SetAttribute(name, value);
}

void Combo::SetDropBoxSize(Size size) { dropBoxSize_ = DpiManager::GetInstance().ScaleSize(size); }

Window* Combo::GetPopup() const { return popup_.get(); }

bool Combo::SelectItem(int index) {
  Invalidate();
  return list_->SelectItem(index, /*take_focus=*/false, /*trigger=*/false);
}

bool Combo::AddAt(std::unique_ptr<Control>&& control, int index) {
  Control* const item = control.get();
  if (!list_->AddAt(std::move(control), index)) return false;
  item->SetReceivePointer(true);
  // The list's window is null while the list is closed and the popup while it is open, so an item
  // added at either time gets the same window as its siblings.
  item->SetWindowAndParent(list_->GetWindow(), list_, /*init=*/false);
  return true;
}

bool Combo::RemoveAt(int index) {
  PrepareRemoval();
  return list_->RemoveAt(index);
}

void Combo::RemoveAll() {
  PrepareRemoval();
  list_->RemoveAll();
}

void Combo::PrepareRemoval() {
  // The list does the removing, so it must first take over the combo's own choice about destroying
  // what is removed.
  list_->SetAutoDestroy(IsAutoDestroy());
  Invalidate();
}

void Combo::Activate() {
  if (!CanActivate() || popup_ || !GetWindow()) return;
  const LifeToken alive = GetWeakFlag();
  popup_ = std::make_unique<CComboWnd>(*this);
  const bool opened = popup_->Init();
  // Init runs window messages, which may destroy the combo or, through OnFinalMessage, reset
  // popup_. The combo is therefore checked before any member is read, and popup_ before it is
  // used.
  if (alive.expired()) return;
  if (!opened || !popup_) return popup_.reset();
  Invalidate();
  SendEvent(EventType::Click, 0, 0, /*key=*/0, popup_->GetLastMousePoint());
}

void Combo::Deactivate() {
  // Posted, not sent, so the popup outlives the handler that is running, and OnSelectItem can
  // still read its last mouse point. The wParam of 0 names no window, which the popup takes as
  // losing the focus to something else.
  if (popup_) ::PostMessageW(popup_->GetHWND(), WM_KILLFOCUS, 0, 0);
}

bool Combo::OnSelectItem(EventArgs* /*event*/) {
  Deactivate();
  Invalidate();
  if (Control* item = GetItemAt(GetCurSel())) item->SetState(ControlStateType::kNormal);
  // A selection made while no popup exists raises no event.
  if (popup_) SendEvent(EventType::Select, GetCurSel(), kNoPreviousIndex, /*key=*/0, popup_->GetLastMousePoint());
  return true;
}

void Combo::PaintText(IRenderContext& context) {
  // With no selection there is no element, and the box stays without text.
  const ListContainerElement* const item = list_->GetElementAt(GetCurSel());
  if (!item) return;
  const Color color = GlobalManager::GetTextColor(item->GetStateTextColor(ControlStateType::kNormal));
  context.DrawText(itemRect_.Deflated(item->GetTextPadding()), item->GetText(), color, item->GetFont(),
                   DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, kOpaque, /*line_limit=*/false);
}

void Combo::ClearImages() {
  Box::ClearImages();
  list_->ClearImages();
}

}  // namespace ui

// VirtualListBox: decides which rows have controls, and moves the controls there.
#include "ui/controls/virtual_list_box.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "ui/core/layout/placements.h"

namespace ui {
namespace {

// Leaves room for the sums of coordinates. Rows beyond it cannot be reached.
constexpr int64_t kMaxContentHeight = INT_MAX / 2;

}  // namespace

Size VirtualLayout::SetPos(ControlSpan children, const Rect& area) {
  auto* const list = dynamic_cast<VirtualListBox*>(GetOwner());
  return list && list->IsVirtual() ? list->LayOutRows(area) : VLayout::SetPos(children, area);
}

VirtualListBox::VirtualListBox() : ListBox(std::make_unique<VirtualLayout>()) {}

void VirtualListBox::SetElementHeight(int height) {
  elementHeight_ = height;
  firstRow_.reset();
  Arrange();
}

void VirtualListBox::InitElement(int max_count) {
  maxCount_ = std::max(max_count, 0);
  firstRow_.reset();
  if (MatchElementCount()) FillElements(0);
}

void VirtualListBox::Refresh() {
  if (!MatchElementCount()) return;
  // The scroll range follows the rows, even when no control came or went.
  Arrange();
  if (IsVirtual()) return ArrangeElements(/*force=*/true);
  firstRow_.reset();
  FillElements(0);
}

void VirtualListBox::RemoveAll() {
  ListBox::RemoveAll();
  if (ScrollBar* bar = GetVerticalScrollBar()) bar->SetScrollPos(0);
  firstRow_.reset();
}

int VirtualListBox::GetRowCount() const { return provider_ ? std::max(provider_->GetElementCount(), 0) : 0; }

int VirtualListBox::GetRowTop(int row) const {
  return static_cast<int>(std::clamp(int64_t{row} * elementHeight_, -kMaxContentHeight, kMaxContentHeight));
}

bool VirtualListBox::MatchElementCount() {
  const LifeToken alive = GetWeakFlag();
  const int wanted = std::min(maxCount_, GetRowCount());
  for (int surplus = GetCount() - wanted; surplus > 0 && !alive.expired(); --surplus) RemoveAt(0);
  while (!alive.expired() && GetCount() < wanted) {
    if (!Add(provider_->CreateElement())) break;
  }
  return !alive.expired();
}

void VirtualListBox::SetScrollPos(Point position) {
  const LifeToken alive = GetWeakFlag();
  ListBox::SetScrollPos(position);
  if (!alive.expired() && IsVirtual()) ArrangeElements(/*force=*/false);
}

Size VirtualListBox::LayOutRows(const Rect& area) {
  const Size content{area.Width(), GetRowTop(GetRowCount())};
  const bool moved = std::exchange(rowArea_, area) != area;
  if (moved || firstRow_ != ChooseFirstRow()) {
    ArrangeElements(/*force=*/moved);
  } else {
    // The rows stay, but what is inside them may have asked for this layout.
    PlaceElements(*firstRow_);
  }
  return content;
}

// The controls stay while they cover the view. When they must move, the spare ones go ahead of the scroll.
int VirtualListBox::ChooseFirstRow() const {
  const int top = GetScrollPos().y;
  const int bottom = top + rowArea_.Height();
  const int top_row = top / elementHeight_;
  if (firstRow_ && GetRowTop(*firstRow_) <= top) {
    return GetRowTop(*firstRow_ + GetCount()) >= bottom ? *firstRow_ : top_row;
  }
  return std::min(top_row, bottom / elementHeight_ + 1 - GetCount());
}

void VirtualListBox::ArrangeElements(bool force) {
  if (force) firstRow_.reset();
  const int first_row = ChooseFirstRow();
  if (std::exchange(firstRow_, first_row) == first_row) return;

  const LifeToken alive = GetWeakFlag();
  PlaceElements(first_row);
  // A resize handler that scrolled has had other rows filled in.
  if (!alive.expired() && firstRow_ == first_row) FillElements(first_row);
}

void VirtualListBox::PlaceElements(int first_row) {
  Placements placements;
  int row = first_row;
  for (const auto& element : GetItems()) {
    const int top = rowArea_.top + GetRowTop(row);
    placements.Add(*element, {rowArea_.left, top, rowArea_.right, rowArea_.top + GetRowTop(++row)});
  }
  placements.Apply();
}

void VirtualListBox::FillElements(int first_row) {
  const LifeToken alive = GetWeakFlag();
  for (int i = std::max(-first_row, 0); !alive.expired() && i < GetCount() && first_row + i < GetRowCount(); ++i) {
    provider_->FillElement(GetItemAt(i), first_row + i);
  }
}

void VirtualListBox::HandleEvent(EventArgs* event) {
  if (!ConsumeKey(*event)) ListBox::HandleEvent(event);
}

bool VirtualListBox::ConsumeKey(const EventArgs& event) {
  const bool down = event.type == EventType::KeyDown;
  if ((down || event.type == EventType::KeyUp) && (event.key == VK_UP || event.key == VK_DOWN)) {
    down ? OnArrowKeyDown(event.key) : OnArrowKeyUp(event.key);
    return true;
  }
  if (!down || (event.key != VK_HOME && event.key != VK_END)) return false;
  SetScrollPosY(event.key == VK_END ? GetScrollRange().cy : 0);
  return true;
}

}  // namespace ui

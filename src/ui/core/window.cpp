// A window's bookkeeping of its tree, and the way to its painter and its input routers.
#include "ui/core/window.h"

#include <algorithm>
#include <utility>

#include "ui/core/global_manager.h"
#include "ui/core/window/keyboard_router.h"
#include "ui/core/window/native_geometry.h"
#include "ui/core/window/pointer_router.h"
#include "ui/core/window/window_painter.h"
#include "ui/render/bitmap.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

constexpr Size kUnlimitedSize{99999, 99999};

Size LimitWindowSize(Size size) { return {std::min(size.cx, kMaxSurfaceSide), std::min(size.cy, kMaxSurfaceSide)}; }

}  // namespace

Window::Window()
    : painter_(std::make_unique<WindowPainter>(*this)),
      keyboard_(std::make_unique<KeyboardRouter>(*this)),
      pointer_(std::make_unique<PointerRouter>(*this)) {}

Window::~Window() {
  const base::ScopedWindow native_window(UnbindNativeWindow());
  // Dying controls call back into the window, so they go while its members are whole.
  DestroyRemovedControls();
  root_.reset();
  DestroyRemovedControls();
  GlobalManager::RemoveWindow(this);
}

bool Window::AttachRoot(std::unique_ptr<Control> root) {
  const LifeToken alive = GetWeakFlag();
  SetFocusControl(nullptr);
  if (alive.expired()) return false;
  keyboard_->SetKeyControl(nullptr);
  pointer_->ForgetAll();

  if (root_) {
    root_->SetWindowAndParent(this, nullptr, false);
    AddDelayedCleanup(std::move(root_));
  }
  root_ = std::move(root);
  painter_->OnRootReplaced();
  if (!root_) return false;

  root_->SetWindowAndParent(this, root_->GetParent(), true);
  RegisterNames(root_.get());
  Invalidate();
  return true;
}

Control* Window::FindControl(std::wstring_view name) const {
  const auto found = nameMap_.find(name);
  return found == nameMap_.end() ? nullptr : found->second.get();
}

Control* Window::FindControl(Point point) const {
  if (!root_) return nullptr;
  // The search itself tests the point, which it moves along with each scrolled box.
  return root_->FindControl([](Control*) { return true; }, {.visibleOnly = true, .topFirst = true, .hitPoint = point});
}

Control* Window::FindSubControlByName(Control* parent, std::wstring_view name) {
  return parent ? parent->FindSubControl(name) : nullptr;
}

void Window::RegisterNames(Control* control) {
  control->FindControl([this](Control* each) {
    if (!each->GetName().empty()) nameMap_[each->GetName()] = each;
    return false;
  });
}

void Window::ForgetControl(Control* control) {
  keyboard_->Forget(control);
  pointer_->Forget(control);
  std::erase_if(nameMap_, [control](const auto& entry) { return entry.second.get() == control; });
}

void Window::AddDelayedCleanup(std::unique_ptr<Control> control) {
  // One message empties the whole queue.
  if (hwnd_ && !cleanupPosted_) cleanupPosted_ = ::PostMessageW(hwnd_, kDelayedCleanupMessage, 0, 0);
  delayedCleanup_.push_back(std::move(control));
}

void Window::DestroyRemovedControls() {
  cleanupPosted_ = false;
  // Taken out first, because a destructor may queue more.
  for (std::unique_ptr<Control>& control : std::exchange(delayedCleanup_, {})) control.reset();
}

bool Window::AddOptionGroup(std::wstring_view group, Control* control) {
  std::vector<Control*>& members = optionGroups_[std::wstring(group)];
  if (std::ranges::find(members, control) != members.end()) return false;
  members.push_back(control);
  return true;
}

const std::vector<Control*>* Window::GetOptionGroup(std::wstring_view group) const {
  const auto found = optionGroups_.find(group);
  return found == optionGroups_.end() ? nullptr : &found->second;
}

void Window::RemoveOptionGroup(std::wstring_view group, Control* control) {
  const auto found = optionGroups_.find(group);
  if (found == optionGroups_.end()) return;
  std::erase(found->second, control);
  if (found->second.empty()) optionGroups_.erase(found);
}

void Window::SetResourcePath(std::wstring_view path) { resourcePath_ = WithTrailingSeparator(path); }

FontDescription Window::GetDefaultFont() {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return {font.lfFaceName, -font.lfHeight, font.lfWeight >= FW_BOLD, font.lfUnderline != 0, font.lfItalic != 0};
}

void Window::SetInitSize(int cx, int cy, bool dpi_scale) {
  const Size content = dpi_scale ? DpiManager::GetInstance().ScaleSize({cx, cy}) : Size{cx, cy};
  const Size size = LimitWindowSize(Rect::FromSize(content).Inflated(GetShadowCorner()).GetSize());
  if (metrics_.initSize.cx != 0 && metrics_.initSize.cy != 0) metrics_.bodySize = metrics_.initSize;
  metrics_.initSize = size;
  if (hwnd_ && !root_) {
    ::SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
}

std::optional<Size> Window::EstimateAutoSize() const {
  if (!root_ || !root_->IsAutoSized()) return std::nullopt;
  const Size wanted = root_->EstimateSize(kUnlimitedSize);
  // Unlike a layout, a window takes a negative maximum height for none.
  const bool unlimited = root_->GetMaxSize().cy < 0;
  const int height = unlimited ? std::max(wanted.cy, root_->GetMinSize().cy) : root_->ClampHeight(wanted.cy);
  return LimitWindowSize({root_->ClampWidth(wanted.cx), height});
}

void Window::ShowWindowWithFade() {
  if (!root_ || !IsWindowsVersionAtLeast(kWindowsVista)) return;
  // The root's fade drives the alpha of the whole window instead of the root's own.
  AnimationPlayer* const fade = root_->GetAnimationManager().SetFadeAlpha(true);
  painter_->SetWindowAlpha(0);
  fade->SetStepCallback(ToWeakCallback([this](int alpha) { SetWindowAlpha(alpha); }));
  root_->SetFadeVisible(true);
}

void Window::Invalidate(const Rect& rect) { painter_->Invalidate(rect); }

void Window::Invalidate() { Invalidate(ClientRectOf(hwnd_)); }

void Window::NeedLayout() { painter_->NeedLayout(); }

IRenderContext* Window::GetRenderContext() const { return painter_->GetRenderContext(); }

int Window::GetWindowAlpha() const { return painter_->GetWindowAlpha(); }

void Window::SetWindowAlpha(int alpha) {
  painter_->SetWindowAlpha(static_cast<uint8_t>(std::clamp<int>(alpha, 0, kOpaque)));
  Invalidate();
}

Point Window::GetRenderOffset() const { return painter_->GetRenderOffset(); }

void Window::SetRenderOffset(Point offset) {
  painter_->SetRenderOffset(offset);
  Invalidate();
}

Control* Window::GetFocusControl() const { return keyboard_->GetFocusControl(); }

void Window::SetFocusControl(Control* control) { keyboard_->SetFocusControl(control); }

bool Window::FocusNextTabControl(bool forward) {
  if (!forward || !painter_->IsLayoutPending()) keyboard_->FocusNextTabControl(forward);
  return true;
}

Control* Window::GetKeyControl() const { return keyboard_->GetKeyControl(); }

void Window::SetKeyControl(Control* control) { keyboard_->SetKeyControl(control); }

Control* Window::GetPointedControl() const { return pointer_->GetPointedControl(); }

Control* Window::GetHoverControl() const { return pointer_->GetHoverControl(); }

Control* Window::GetPressedControl() const { return pointer_->GetPressedControl(); }

Point Window::GetLastMousePoint() const { return pointer_->GetLastMousePoint(); }

void Window::SetCapture() { pointer_->SetCapture(); }

void Window::ReleaseCapture() { pointer_->ReleaseCapture(); }

bool Window::IsCaptured() const { return pointer_->IsCaptured(); }

}  // namespace ui

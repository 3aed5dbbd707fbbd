// CefControl: its browser's life, geometry and frames.
#include "browser/cef_control.h"

#include <algorithm>
#include <utility>

#include "ui/core/window.h"
#include "ui/render/render_context.h"

namespace browser {

// Runs an off-screen browser inside a control: frames that arrive through OnPaint are kept in a
// view buffer and a popup buffer, and Paint copies them into the window. Position and visibility
// go the other way, to the browser. When the control changes windows, its message filter and the
// handler's host window move along. Destruction detaches the handler first, so that no call from
// the runtime is left inside the object, then closes the browsers and takes the filter out of the
// window.
CefControl::~CefControl() {
  DetachHandler();
  if (handler()) handler()->CloseAllBrowser();
  FilterMessagesOf(nullptr);
}

void CefControl::SetWindowAndParent(ui::Window* window, ui::Box* parent, bool init) {
  if (handler()) {
    FilterMessagesOf(window);
    handler()->SetHostWindow(window ? window->GetHWND() : nullptr);
  }
  CefControlBase::SetWindowAndParent(window, parent, init);
}

void CefControl::Init() {
  FilterMessagesOf(GetWindow());
  CefControlBase::Init();
}

void CefControl::FilterMessagesOf(ui::Window* window) {
  if (window == filteredWindow_) return;
  if (ui::Window* previous = std::exchange(filteredWindow_, window)) previous->RemoveMessageFilter(this);
  if (window) window->AddMessageFilter(this);
}

CefWindowInfo CefControl::GetWindowInfo() const {
  return {.parent = GetHostWindow(), .windowless = true, .transparentPainting = transparentPainting_};
}

void CefControl::RecreateBrowser() { CreateBrowser(GetWindowInfo()); }

bool CefControl::AttachDevTools(ui::Control* view) {
  const auto* const tools = dynamic_cast<CefControl*>(view);
  if (IsDevToolsAttached() || !tools) return true;
  if (!GetBrowser() || !tools->GetBrowser()) {
    // Waits for one browser at a time, this control's own first. If both are missing, the retry
    // finds this one present and then waits for the browser of `view`.
    RetryDevTools(GetBrowser() ? *tools : *this, view);
  } else if (const CefRefPtr<CefClient> client = tools->GetBrowserHost().GetClient()) {
    ShowDevTools(GetWindowInfo(), *client);
  }
  return true;
}

// In the next three the base may run handlers that destroy the control, so the browser is told first.

void CefControl::SetPos(ui::Rect rect) {
  if (handler()) handler()->SetViewRect(rect);
  CefControlBase::SetPos(rect);
}

void CefControl::SetFadeVisible(bool visible) {
  GetBrowserHost().WasHidden(!visible);
  CefControlBase::SetFadeVisible(visible);
}

void CefControl::SetInternalVisible(bool visible) {
  GetBrowserHost().WasHidden(!visible);
  CefControlBase::SetInternalVisible(visible);
}

void CefControl::OnPaint(const CefBrowser& browser, CefPaintElement element, const PaintBuffer::Frame& frame) {
  if (!GetWindow()) return;
  const HDC reference = GetWindow()->GetPaintDC();
  if (element == CefPaintElement::kView) {
    viewBuffer_.Assign(reference, frame.pixels, frame.width, frame.height);
  } else if (element == CefPaintElement::kPopup && viewBuffer_.IsValid() && !popupRect_.IsEmpty()) {
    popupBuffer_.Assign(reference, frame.pixels, frame.width, frame.height);
  }
  Invalidate();
}

void CefControl::OnPopupShow(const CefBrowser& browser, bool show) {
  if (show) return;
  // Paint goes by this rectangle, so emptying it hides the popup although popupBuffer_ keeps its
  // old pixels.
  popupRect_ = {};
  browser.GetHost().Invalidate(CefPaintElement::kView);
}

void CefControl::OnPopupSize(const CefBrowser& browser, const CefRect& rect) {
  if (!rect.IsEmpty()) popupRect_ = rect;
}

void CefControl::Paint(ui::IRenderContext& context, const ui::Rect& dirty) {
  CefControlBase::Paint(context, dirty);
  if (!viewBuffer_.IsValid() || !GetBrowser()) return;

  // The page's pixels replace what lies below, alpha included.
  const auto copy = [&](const CefBitmapBuffer& buffer, const CefRect& place) {
    // The frame and the control may differ in size: with a control 800 wide and a frame 640 wide,
    // 640 columns are copied, so the blit stays within the bitmap.
    const ui::Rect whole =
        ui::Rect::FromSize({std::min(place.width, buffer.GetSize().cx), std::min(place.height, buffer.GetSize().cy)},
                           itemRect_.TopLeft() + ui::Point{place.x, place.y});
    const ui::Rect shown = whole.Intersection(itemRect_);
    // What is cut off at the left or top is skipped in the bitmap too: a popup placed at x = -10
    // is read from column 10.
    const ui::Point source = shown.TopLeft() - whole.TopLeft();
    context.BitBlt(shown.left, shown.top, shown.Width(), shown.Height(), buffer.GetDC(), source.x, source.y, SRCCOPY);
  };
  copy(viewBuffer_, {0, 0, itemRect_.Width(), itemRect_.Height()});
  if (!popupRect_.IsEmpty() && popupBuffer_.IsValid()) copy(popupBuffer_, popupRect_);
}

}  // namespace browser

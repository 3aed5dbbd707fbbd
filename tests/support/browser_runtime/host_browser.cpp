// A browser of the stand-in: its life, its loads and its frames.
#include "support/browser_runtime/host_browser.h"

#include <algorithm>
#include <span>
#include <utility>

namespace test::runtime {
namespace {

using Client = flat::ClientCallbacks;

// Carries one browser from opening to closing and reports each step to its client. Calls from
// other threads become tasks on the UI thread, which are skipped once the client is gone. A load
// asks the client first, then goes to the renderer as a packet, and ends when the renderer answers
// that it is loaded. Windowless browsers are painted into a bitmap with the address as their
// content.
constexpr std::wstring_view kScriptScheme = L"javascript:";
constexpr CefErrorCode kAborted{-3};
constexpr CefErrorCode kNameNotResolved{-105};
constexpr int kHttpOk = 200;

void DrawAddress(HBITMAP bitmap, const CefRect& view, const std::wstring& url) {
  constexpr int kMargin = 8;
  const base::ScopedDC dc(::CreateCompatibleDC(nullptr));
  // Destruction runs in reverse order, so the font and the bitmap are deselected before the
  // context is deleted.
  const base::ScopedSelectObject selected_bitmap(dc.get(), bitmap);
  const base::ScopedSelectObject selected_font(dc.get(), ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc.get(), TRANSPARENT);
  ::SetTextColor(dc.get(), RGB(255, 255, 255));
  // A view of 300 by 200 gives the rectangle 8, 0, 292, 192, with the text on its bottom edge.
  RECT line{kMargin, 0, view.width - kMargin, view.height - kMargin};
  ::DrawTextW(dc.get(), url.c_str(), -1, &line, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  ::GdiFlush();
}

}  // namespace

HostBrowser::HostBrowser(int id, const CefWindowInfo& window, flat::Client client)
    : Browser(id), info_(window), name_(window.name), client_(client) {}

bool HostBrowser::Post(std::function<void(HostBrowser&)> task) {
  return BrowserProcess::Get().Post([self = CefRefPtr(this), task = std::move(task)] {
    // The browser may have closed between the posting and this turn; the captured reference only
    // keeps the object alive.
    if (self->client_) task(*self);
  });
}

bool HostBrowser::Send(Packet packet) {
  // The id lets the renderer's answer find its way back through BrowserProcess::OnPacket.
  packet.browserId = id();
  return Post([packet](HostBrowser&) { BrowserProcess::Get().SendToRenderer(packet); });
}

// May run beside Close on another thread, hence the lock. The caller owns the added reference.
void* HostBrowser::GetClient() {
  const base::AutoLock guard(clientLock_);
  if (!client_) return nullptr;
  const flat::Client& client = client_->peer();
  client.addRef(client.self);
  return client.self;
}

void HostBrowser::Open() {
  if (!info_.windowless) {
    const CefRect& bounds = info_.bounds;
    window_ = ::CreateWindowExW(0, L"Static", name_.c_str(), info_.style, bounds.x, bounds.y, bounds.width,
                                bounds.height, info_.parent, nullptr, nullptr, nullptr);
  }
  Log(L"create %d windowless=%d transparent=%d style=%lx", id(), info_.windowless, info_.transparentPainting,
      info_.style);
  Notify(&Client::afterCreated);
}

void HostBrowser::Close() {
  if (!client_) return;
  // Forget may drop the last other reference while this method is still running.
  const CefRefPtr self(this);
  CloseDevTools();
  // A browser that never loaded a page is unknown to the renderer, and sending could start one
  // just for this.
  if (!GetUrl(kMainFrame).empty()) BrowserProcess::Get().SendToRenderer({L"close", {}, id()});
  // GetWindow has nothing to return from here on, but the window lives until the end of the scope,
  // after beforeClose.
  const base::ScopedWindow window(window_.exchange(nullptr));
  Notify(&Client::beforeClose);
  Log(L"close %d", id());
  BrowserProcess::Get().Forget(id());
  const base::AutoLock guard(clientLock_);
  client_.reset();
}

void HostBrowser::CloseDevTools() {
  if (const CefRefPtr<HostBrowser> tools = std::exchange(devTools_, {})) tools->Close();
}

void HostBrowser::Load(int frame, const std::wstring& url) {
  if (url.starts_with(kScriptScheme)) {
    // Script runs in the page that is there, so the address and the load callbacks are left alone.
    Send({L"script", {frame, url.substr(kScriptScheme.size())}});
  } else {
    Post([frame, url](HostBrowser& self) { self.Navigate(frame, url); });
  }
}

void HostBrowser::Navigate(int frame, const std::wstring& url) {
  const auto target = Lend<Frame>(this, frame);
  const auto request = Lend<Record>(0, url);
  // A true from beforeBrowse settles it, and beforeResourceLoad is not asked.
  if (Notify(&Client::beforeBrowse, target, request, false) ||
      Notify(&Client::beforeResourceLoad, target, request, Lend<Record>()) == CefReturnValue::kCancel) {
    return Notify(&Client::loadError, target, kAborted, ToText(L"ERR_ABORTED"), ToText(url));
  }
  Log(L"load %d %ls", id(), url.c_str());
  // Set before the callbacks, so a client that asks the frame for its address gets the new one.
  SetUrl(frame, url);
  Notify(&Client::loadingStateChange, true, false, false);
  Notify(&Client::addressChange, target, ToText(url));
  Notify(&Client::loadStart, target);
  if (url.find(L".invalid/") != url.npos) {
    Notify(&Client::loadError, target, kNameNotResolved, ToText(L"ERR_NAME_NOT_RESOLVED"), ToText(url));
    return FinishLoad(frame, 0);
  }
  BrowserProcess::Get().SendToRenderer({L"load", {frame, url}, id()});
}

void HostBrowser::FinishLoad(int frame, int status) {
  PaintView();
  Notify(&Client::loadEnd, Lend<Frame>(this, frame), status);
  Notify(&Client::loadingStateChange, false, true, false);
}

void HostBrowser::OnPacket(const Packet& packet) {
  // Checked before the names, as the launcher may name its message like an internal packet.
  if (packet.isProcessMessage) {
    const bool handled = Notify(&Client::processMessageReceived, CefProcessId::kRenderer, Lend<Message>(packet));
    Log(L"message %ls handled=%d", packet.name.c_str(), handled);
  } else if (packet.name == L"loaded") {
    FinishLoad(packet.Get<int>(0), kHttpOk);
  } else {
    RaisePageEvent(packet);
  }
}

void HostBrowser::SetHidden(bool hidden) {
  hidden_ = hidden;
  PaintView();
}

void HostBrowser::PaintView() {
  CefRect view;
  if (!info_.windowless || hidden_ || !client_->Call(&Client::getViewRect, &view) || view.IsEmpty()) return;
  // The negative height puts the top row first, and 32-bit pixels leave no padding between rows.
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), view.width, -view.height, 1, 32, BI_RGB}};
  void* bits = nullptr;
  const base::ScopedBitmap bitmap(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  const std::span pixels(static_cast<uint32_t*>(bits), view.width * view.height);

  // A transparent browser without an address skips the filling and the text, but is still reported
  // as painted.
  if (const std::wstring url = GetUrl(kMainFrame); !url.empty() || !info_.transparentPainting) {
    std::ranges::fill(pixels, color_);
    DrawAddress(bitmap.get(), view, url);
    // GDI clears the alpha of what it draws.
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000;
  }
  // The whole view counts as changed. The pixels are valid only during the call, because the
  // bitmap is freed on return.
  Notify(&Client::paint, CefPaintElement::kView, flat::List<CefRect>{&view, 1}, bits, view.width, view.height);
}

}  // namespace test::runtime

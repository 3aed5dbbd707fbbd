// The events that a page makes the stand-in raise, and how the client's answers are logged.
#include <map>
#include <vector>

#include "support/browser_runtime/host_browser.h"

namespace test::runtime {

using Client = flat::ClientCallbacks;

// Text and number are both read from argument 0; each handler uses the one that fits its event and
// reads further arguments itself.
void HostBrowser::RaisePageEvent(const Packet& event) {
  const std::wstring text = event.Get<std::wstring>(0);
  const int number = event.Get<int>(0);
  const auto frame = Lend<Frame>(this, kMainFrame);
  // Shared by the handlers that pass a record to the client and then log its number. A client that
  // leaves it alone gives "menu items=3".
  const auto record = MakeRefCounted<Record>(3);

  // Built anew for each event, because the handlers capture this call's locals by reference. Only
  // the one found below runs, while those locals still exist.
  const std::map<std::wstring, base::Task> events = {
      {L"console",
       [&] {
         Log(Notify(&Client::consoleMessage, ToText(text)) ? L"console %ls" : L"unsuppressed %ls", text.c_str());
       }},
      {L"note", [&] { Log(L"%ls", text.c_str()); }},
      {L"navigate", [&] { Load(number, event.Get<std::wstring>(1)); }},
      {L"title", [&] { Notify(&Client::titleChange, ToText(text)); }},
      {L"open",
       [&] {
         const bool refused = Notify(&Client::beforePopup, frame, ToText(text), flat::Text{}, CefPopupOptions{});
         Log(L"open refused=%d %ls", refused, text.c_str());
       }},
      {L"alert",
       [&] {
         // Starts as false, so "suppressed=1" in the log can only be the client's doing.
         bool suppress = false;
         const bool handled = Notify(&Client::scriptDialog, ToText(text), &suppress);
         Log(L"alert handled=%d suppressed=%d", handled, suppress);
       }},
      {L"menu",
       [&] {
         // The lent objects live until the end of this statement. A client that needs one for
         // longer must take its own reference.
         Notify(&Client::beforeContextMenu, frame, Lend<Record>(), &*record);
         Log(L"menu items=%d", record->number);
       }},
      {L"command",
       [&] { Log(L"command handled=%d", Notify(&Client::contextMenuCommand, frame, &*record, number, kShiftDown)); }},
      {L"quota",
       [&] {
         const bool handled = Notify(&Client::quotaRequest, number, &*record);
         Log(L"quota handled=%d granted=%d", handled, record->number);
       }},
      {L"protocol",
       [&] {
         bool allow = false;
         Notify(&Client::protocolExecution, ToText(text), &allow);
         Log(L"protocol allowed=%d", allow);
       }},
      {L"download",
       [&] {
         // Both callbacks get the same record as their first argument, so the client can tell that
         // they concern one download.
         Notify(&Client::beforeDownload, &*record, ToText(text), Lend<Record>());
         Notify(&Client::downloadUpdated, &*record, Lend<Record>());
       }},
      {L"fileDialog",
       [&] {
         const flat::Text filters[] = {ToText(L".png"), ToText(L".jpg")};
         Log(L"fileDialog handled=%d", Notify(&Client::fileDialog, CefFileDialogMode{1}, ToText(text), ToText(L"C:\\"),
                                              flat::List<flat::Text>{filters, 2}, 1, &*record));
       }},
      {L"cursor", [&] { client_->Call(&Client::cursorChange, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(number))); }},
      {L"geometry", [&] { LogGeometry(); }},
      {L"showPopup",
       [&] {
         // A page's raise("showPopup", 10, 20, 3, 2) gives a popup at 10,20 that is 3 wide and 2
         // high.
         ShowPopup({number, event.Get<int>(1), event.Get<int>(2), event.Get<int>(3)});
       }},
      {L"hidePopup", [&] { Notify(&Client::popupShow, false); }},
      {L"stream", [&] { Stream(); }},
  };
  const auto found = events.find(event.name);
  found != events.end() ? found->second() : Log(L"unknown event %ls", event.name.c_str());
}

// The pixels go row by row from the top. The one at x=2, y=1 is 0xFF800201; a y above 255 would
// run into the bits of x. An empty rectangle still raises all three callbacks, with no pixels.
void HostBrowser::ShowPopup(const CefRect& rect) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) pixels.push_back(PopupColorAt(x, y));
  }
  Notify(&Client::popupShow, true);
  Notify(&Client::popupSize, rect);
  Notify(&Client::paint, CefPaintElement::kPopup, flat::List<CefRect>{}, pixels.data(), rect.width, rect.height);
}

void HostBrowser::LogGeometry() {
  CefRect root, view;
  CefPoint point;
  // The first callback that refuses ends the chain, and then no geometry line is logged.
  if (client_->Call(&Client::getRootScreenRect, &root) && client_->Call(&Client::getViewRect, &view) &&
      client_->Call(&Client::getScreenPoint, CefPoint{1, 2}, &point)) {
    Log(L"geometry root=%d,%d %dx%d view=%dx%d point=%d,%d", root.x, root.y, root.width, root.height, view.width,
        view.height, point.x, point.y);
  }
}

// Paints without end, each frame in another colour.
void HostBrowser::Stream() {
  // The OR keeps the colour opaque when the addition wraps: 0xFF1E3A5F is followed by 0xFF1E3A60,
  // and 0xFFFFFFFF by 0xFF000000.
  color_ = 0xFF000000 | (color_ + 1);
  PaintView();
  // The title is the colour just painted, in decimal, which ties it to that frame.
  Notify(&Client::titleChange, ToText(std::to_wstring(color_)));
  ::Sleep(1);
  // Posting the next frame instead of looping lets other UI tasks run in between, and the stream
  // ends once the browser is closed.
  Post(&HostBrowser::Stream);
}

}  // namespace test::runtime

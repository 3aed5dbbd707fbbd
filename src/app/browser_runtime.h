// Keeps the browser runtime running around the UI thread.
#pragma once

// Starts OLE and the runtime if there is a "cef" folder. Without a running runtime the news pane stays empty.
class ScopedBrowserRuntime {
 public:
  ScopedBrowserRuntime();
  ScopedBrowserRuntime(const ScopedBrowserRuntime&) = delete;
  ScopedBrowserRuntime& operator=(const ScopedBrowserRuntime&) = delete;
  ~ScopedBrowserRuntime();

 private:
  bool oleStarted_ = false;
};

// The stand-in's browser process: its UI thread, its log and its renderer.
#include "support/browser_runtime/browser_process.h"

#include <filesystem>
#include <utility>

#include "support/browser_runtime/host_browser.h"

namespace test::runtime {
namespace {

// Plays the browser process on one UI thread that runs posted tasks and window messages. Other
// threads reach it through Post, and the browsers and the renderer are handled in those tasks. The
// renderer is a child process joined by two pipes: packets go out from the UI thread, and a reader
// thread posts each incoming one back to it. Start must come before Stop, which lets queued work
// finish before the thread ends.
constexpr CefTerminationStatus kCrashed{2};

// The UI thread's windows send messages to their parents, so the parents' thread must not just block.
void WaitServingSentMessages(HANDLE handle) {
  // With one handle, WAIT_OBJECT_0 + 1 means that a sent message is waiting, and the handle itself
  // ends the loop. PeekMessageW delivers sent messages during the call, so nothing has to be
  // removed or dispatched.
  while (::MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

BrowserProcess& BrowserProcess::Get() {
  static BrowserProcess process;
  return process;
}

BrowserProcess::BrowserProcess()
    : wakeUp_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      uiThreadEnded_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

BrowserProcess::~BrowserProcess() = default;

void BrowserProcess::OpenLog(const std::wstring& path) {
  const base::AutoLock guard(lock_);
  // Append access puts each write at the end, and OPEN_ALWAYS keeps what an earlier run logged.
  log_.reset(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void BrowserProcess::WriteLog(const std::wstring& line) {
  const std::string text = base::WideToUtf8(line) + '\n';
  const base::AutoLock guard(lock_);
  DWORD written = 0;
  if (log_) ::WriteFile(log_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void BrowserProcess::Start(const std::wstring& helper_path, flat::App app) {
  helperPath_ = std::filesystem::absolute(helper_path);
  lastBrowserId_ = 0;
  stopping_ = false;
  accepting_ = true;
  app_.emplace(app);
  app_->Call(&flat::AppCallbacks::registerCustomSchemes);
  app_->Call(&flat::AppCallbacks::beforeCommandLineProcessing, flat::Text{}, Lend<Record>());
  // Queued before the thread exists, so it is the first task the UI thread runs. The two calls
  // above run on the caller's thread.
  Post([this] { app_->Call(&flat::AppCallbacks::contextInitialized); });
  uiThread_ = std::thread(&BrowserProcess::RunUiThread, this);
}

void BrowserProcess::Stop() {
  if (!uiThread_.joinable()) return Log(L"shutdown without a start");
  Post([this] {
    stopping_ = true;
    // Close erases the browser from browsers_ through Forget, so the loop walks a copy.
    for (const auto& [id, browser] : std::map(browsers_)) browser->Close();
    StopRenderer();
    const base::AutoLock guard(lock_);
    // Refused only from here on, so tasks posted while closing, such as the reader's last one,
    // still get their turn.
    accepting_ = false;
  });
  WaitServingSentMessages(uiThreadEnded_.get());
  uiThread_.join();
  app_.reset();
  Log(L"shutdown objects=%d", Object::liveCount.load());
  // Closed after the last line above; later lines are dropped until OpenLog is called again.
  log_.reset();
}

bool BrowserProcess::Post(base::Task task) {
  const base::AutoLock guard(lock_);
  if (!accepting_) return false;
  tasks_.push_back(std::move(task));
  return ::SetEvent(wakeUp_.get());
}

void BrowserProcess::RunUiThread() {
  uiThreadId_ = ::GetCurrentThreadId();
  for (bool running = true; running;) {
    const HANDLE wake_up = wakeUp_.get();
    ::MsgWaitForMultipleObjectsEx(1, &wake_up, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) ::DispatchMessageW(&message);

    std::deque<base::Task> tasks;
    {
      const base::AutoLock guard(lock_);
      // Taking the whole queue lets the tasks run without the lock, so they may call Post
      // themselves.
      tasks.swap(tasks_);
      // After Stop the loop goes on until a round finds the queue empty.
      running = accepting_ || !tasks.empty();
    }
    for (const base::Task& task : tasks) task();
    // Post may no longer signal the event, so the loop wakes itself for the closing rounds.
    if (stopping_) ::SetEvent(wake_up);
  }
  uiThreadId_ = 0;
  ::SetEvent(uiThreadEnded_.get());
}

CefRefPtr<HostBrowser> BrowserProcess::CreateBrowser(const CefWindowInfo& window, flat::Client client) {
  const auto browser = MakeRefCounted<HostBrowser>(++lastBrowserId_, window, client);
  const bool posted = Post([this, browser] {
    // The caller may already hold this browser, but it is never opened or listed.
    if (stopping_) return;
    browsers_.emplace(browser->id(), browser);
    browser->Open();
  });
  return posted ? browser : CefRefPtr<HostBrowser>();
}

void BrowserProcess::Forget(int browser_id) { browsers_.erase(browser_id); }

void BrowserProcess::SendToRenderer(const Packet& packet) {
  if (!renderer_ && !stopping_) StartRenderer();
  if (renderer_) WritePacket(toRenderer_.get(), packet);
}

void BrowserProcess::StartRenderer() {
  base::ScopedHandle its_input, its_output, from_renderer;
  ::CreatePipe(its_input.put(), toRenderer_.put(), nullptr, 0);
  ::CreatePipe(from_renderer.put(), its_output.put(), nullptr, 0);
  // Only the child's ends are inherited. If it also held the other ends, closing ours would not
  // end its reading.
  for (HANDLE end : {its_input.get(), its_output.get()})
    ::SetHandleInformation(end, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

  STARTUPINFOW startup{.cb = sizeof(startup),
                       .dwFlags = STARTF_USESTDHANDLES,
                       .hStdInput = its_input.get(),
                       .hStdOutput = its_output.get()};
  PROCESS_INFORMATION started;
  std::wstring command_line = L'"' + helperPath_ + L"\" --type=renderer";
  if (!::CreateProcessW(helperPath_.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return Log(L"renderer failed to start");
  }
  const base::ScopedHandle thread(started.hThread);
  renderer_.reset(started.hProcess);
  Log(L"renderer %lu", started.dwProcessId);

  reader_ = std::thread([this, pipe = std::move(from_renderer)] {
    while (const std::optional<Packet> packet = ReadPacket(pipe.get())) Post([this, packet] { OnPacket(*packet); });
    // Also posted after an ordinary stop. By then renderer_ is empty and the browsers are closed,
    // so it does nothing.
    Post([this] { OnRendererGone(); });
  });
}

void BrowserProcess::StopRenderer() {
  if (!renderer_) return;
  // Closing the pipe is the signal to quit. The reader ends when the renderer's output closes, and
  // is joined before the exit code is fetched.
  toRenderer_.reset();
  reader_.join();
  ::WaitForSingleObject(renderer_.get(), INFINITE);
  DWORD exit_code = 0;
  ::GetExitCodeProcess(renderer_.get(), &exit_code);
  Log(L"exit of renderer: %lu", exit_code);
  renderer_.reset();
}

void BrowserProcess::OnPacket(const Packet& packet) {
  const auto found = browsers_.find(packet.browserId);
  // The extra reference keeps the browser alive if handling the packet makes it close and leave
  // the map.
  if (found != browsers_.end()) CefRefPtr(found->second)->OnPacket(packet);
}

void BrowserProcess::OnRendererGone() {
  StopRenderer();
  for (const auto& [id, browser] : browsers_)
    browser->Notify(&flat::ClientCallbacks::renderProcessTerminated, kCrashed);
}

}  // namespace test::runtime

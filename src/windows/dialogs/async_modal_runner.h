// Shows a dialog that blocks its thread on a thread of its own, so that the UI keeps running.
#pragma once

#include <windows.h>

#include <memory>

#include "base/scoped_handle.h"
#include "base/thread.h"

class ModalWndBase {
 public:
  virtual ~ModalWndBase() = default;

  // Returns when the dialog has closed. It runs on the runner's thread, so it posts whatever it has to report.
  virtual void Show() = 0;
};

class AsyncModalRunner : public base::Thread {
 public:
  class Delegate {
   public:
    virtual ~Delegate() = default;

    // On the runner's thread, after the dialog has closed.
    virtual void OnThreadWillExit(AsyncModalRunner* runner) = 0;
  };

  AsyncModalRunner(Delegate& delegate, std::unique_ptr<ModalWndBase> dialog);
  // Ends a dialog that is still open and waits for the thread.
  ~AsyncModalRunner() override;

  // Returns once the thread runs.
  bool Start();
  // Asks the dialog's message loop to end, once.
  void PostQuit();

 private:
  void Run() override;
  void WaitForDialog() const;

  Delegate& delegate_;
  const std::unique_ptr<ModalWndBase> dialog_;
  const base::ScopedHandle startedEvent_;
  const base::ScopedHandle closedEvent_;
  bool running_ = false;
  bool quitPosted_ = false;
};

// Keeps the threads of the open system dialogs.
#pragma once

#include <list>
#include <memory>

#include "base/weak_callback.h"
#include "windows/dialogs/async_modal_runner.h"

// UI thread only, but for the delegate's operation.
class AsyncModalRunnerManager : public AsyncModalRunner::Delegate, public base::SupportWeakCallback {
 public:
  static AsyncModalRunnerManager& GetInstance();

  ~AsyncModalRunnerManager() override { QuitAllRunners(); }

  // Returns while the dialog is open; false when it will not be shown.
  bool DoModal(std::unique_ptr<ModalWndBase> dialog);
  // Ends every open dialog and waits for its thread.
  void QuitAllRunners();

 private:
  void OnThreadWillExit(AsyncModalRunner* runner) override;
  void RemoveRunner(const AsyncModalRunner* runner);

  std::list<std::unique_ptr<AsyncModalRunner>> runners_;
};

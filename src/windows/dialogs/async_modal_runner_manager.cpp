// Keeps the threads of the open system dialogs.
#include "windows/dialogs/async_modal_runner_manager.h"

#include <utility>

#include "engine/engine_threads.h"

AsyncModalRunnerManager& AsyncModalRunnerManager::GetInstance() {
  static AsyncModalRunnerManager instance;
  return instance;
}

bool AsyncModalRunnerManager::DoModal(std::unique_ptr<ModalWndBase> dialog) {
  if (!dialog) return false;
  return runners_.emplace_back(std::make_unique<AsyncModalRunner>(*this, std::move(dialog)))->Start();
}

void AsyncModalRunnerManager::QuitAllRunners() {
  auto runners = std::exchange(runners_, {});
  for (const auto& runner : runners) runner->PostQuit();
  runners.clear();
  // The removals that they posted name addresses which later runners may get.
  DropWeakFlag();
}

void AsyncModalRunnerManager::OnThreadWillExit(AsyncModalRunner* runner) {
  PostToUi(ToWeakCallback([this, runner] { RemoveRunner(runner); }));
}

void AsyncModalRunnerManager::RemoveRunner(const AsyncModalRunner* runner) {
  runners_.remove_if([runner](const auto& listed) { return listed.get() == runner; });
}

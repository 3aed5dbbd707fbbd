// The threads of blocking dialogs, and the folder dialog on one of them.
#include <gmock/gmock.h>

#include <atomic>

#include "dialog_fixture.h"
#include "support/wait.h"
#include "windows/dialogs/async_modal_runner_manager.h"
#include "windows/dialogs/folder_dialog.h"

namespace {

// Lives outside the dialog so that it can be read after the deletion. shownOn and closed are
// written on the dialog's thread and read on the test's, hence the atomics. A shownOn of 0 means
// not shown yet.
struct DialogLife {
  std::atomic<DWORD> shownOn = 0;
  std::atomic<bool> closed = false;
  bool deleted = false;
};

// Like a real one, it runs a message loop and talks to its owner on the way out.
class LoopDialog : public ModalWndBase {
 public:
  LoopDialog(HWND owner, DialogLife& life) : owner_(owner), life_(life) {}
  ~LoopDialog() override {
    EXPECT_TRUE(life_.closed);
    life_.deleted = true;
  }

  void Show() override {
    life_.shownOn = ::GetCurrentThreadId();
    // WM_QUIT makes GetMessageW return 0 and -1 reports an error; either ends the loop.
    for (MSG message; ::GetMessageW(&message, nullptr, 0, 0) > 0;) ::DispatchMessageW(&message);
    ::SendMessageW(owner_, WM_NULL, 0, 0);
    // Reached only after the owner's thread has handled the WM_NULL. A manager that blocked that
    // thread without handling messages would wait for ever.
    life_.closed = true;
  }

 private:
  const HWND owner_;
  DialogLife& life_;
};

using ModalRunnerTest = test::DialogTest;
using FolderDialogTest = test::DialogTest;

TEST_F(ModalRunnerTest, EachDialogHasAThreadAndIsDeletedOnlyAfterItHasClosed) {
  // Declared outside the block, since the second dialog is ended by the manager's destructor and
  // writes here while that runs.
  DialogLife first, second;
  {
    AsyncModalRunnerManager manager;
    EXPECT_FALSE(manager.DoModal(nullptr));
    ASSERT_TRUE(manager.DoModal(std::make_unique<LoopDialog>(mainWindow(), first)));
    ASSERT_TRUE(manager.DoModal(std::make_unique<LoopDialog>(mainWindow(), second)));
    // The thread id is the only address for the WM_QUIT below, so both must be known first.
    ASSERT_TRUE(test::RunUntil([&] { return first.shownOn && second.shownOn; }));
    EXPECT_NE(first.shownOn, second.shownOn);

    ::PostThreadMessageW(first.shownOn, WM_QUIT, 0, 0);
    EXPECT_TRUE(test::RunUntil([&] { return first.deleted; }));
    EXPECT_FALSE(second.closed);
  }
  // The test never told this dialog to quit, so leaving the block must have closed and deleted it.
  EXPECT_TRUE(second.deleted);
}

TEST_F(FolderDialogTest, ACancelAndTheEndOfTheProgramBothAnswerNo) {
  const auto record = [&](int result, const std::wstring& folder) {
    answers_.push_back(result);
    EXPECT_EQ(folder, L"");
  };
  FolderDialog::Open(mainWindow(), record);
  // An empty folder stands for the cancel.
  PickFolder({}, [&] { return !answers_.empty(); });

  FolderDialog::Open(mainWindow(), record);
  const HWND dialog = WaitForFolderDialog(mainWindow());
  // The window must be gone when this returns, as nothing is pumped before the check. The answer
  // comes later, through Settle.
  AsyncModalRunnerManager::GetInstance().QuitAllRunners();
  EXPECT_FALSE(::IsWindow(dialog));
  Settle();
  EXPECT_THAT(answers_, testing::ElementsAre(kAnswerNo, kAnswerNo));
}

}  // namespace

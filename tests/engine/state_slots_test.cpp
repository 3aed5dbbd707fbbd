// Tests the rule by which states are swapped, and what is published of them.
#include "engine/state_slots.h"

#include <gtest/gtest.h>

#include "engine/launcher_controller.h"
#include "engine/states/state.h"
#include "support/engine/test_front_end.h"

namespace {

// Writes its life into a log.
class LoggingState : public State {
 public:
  LoggingState(std::string name, StateId id, StatePhase phase, std::string& log)
      : State(phase), name_(std::move(name)), id_(id), log_(log) {}
  ~LoggingState() override { log_ += "~" + name_ + " "; }

  StateId GetType() const override { return id_; }
  void Enter(State* previous) override { log_ += name_ + ".Enter(" + NameOf(previous) + ") "; }
  void Tick() override { log_ += name_ + ".Tick "; }
  void Exit(State* next) override { log_ += name_ + ".Exit(" + NameOf(next) + ") "; }

 private:
  static std::string NameOf(State* state) { return state ? static_cast<LoggingState*>(state)->name_ : ""; }

  std::string name_;
  StateId id_;
  std::string& log_;
};

class StateSlotsTest : public testing::Test {
 protected:
  std::unique_ptr<State> Make(const char* name, StateId id, StatePhase phase = StatePhase::kGame) {
    return std::make_unique<LoggingState>(name, id, phase, log_);
  }
  std::string TakeLog() { return std::exchange(log_, {}); }

  std::string log_;
  test::TestFrontEnd frontEnd_;
  LauncherController controller_{frontEnd_, {}};  // A new state clears one of its flags.
  Guarded<LauncherStatus> status_;
  StateSlots slots_{status_};
};

TEST_F(StateSlotsTest, SwapsUnlessIdAndPhaseAreTheSame) {
  slots_.SetState(Make("a", StateId::kPrepare, StatePhase::kLauncher));
  EXPECT_EQ(TakeLog(), "a.Enter() ");

  slots_.SetState(Make("b", StateId::kPrepare));
  EXPECT_EQ(TakeLog(), "a.Exit(b) b.Enter(a) ~a ");
  EXPECT_EQ(status_.Copy().stateId, StateId::kPrepare);
  EXPECT_EQ(status_.Copy().phase, StatePhase::kGame);

  slots_.SetState(Make("c", StateId::kPrepare));
  EXPECT_EQ(TakeLog(), "~c ");

  slots_.SetState(nullptr);
  slots_.SetState(nullptr);
  EXPECT_EQ(TakeLog(), "b.Exit() ~b ");
  EXPECT_EQ(status_.Copy().stateId, StateId::kNone);
}

TEST_F(StateSlotsTest, ThePreDownloadTicksSecondAndIsNotExitedAtShutdown) {
  slots_.BeginPreDownload(Make("p", StateId::kPreDownload));
  EXPECT_EQ(status_.Copy().preDownloadStep, PreDownloadStep::kIdle);
  slots_.EndPreDownload();
  slots_.EndPreDownload();
  EXPECT_EQ(TakeLog(), "p.Enter() p.Exit() ~p ");
  EXPECT_FALSE(status_.Copy().preDownloadStep);

  slots_.BeginPreDownload(Make("q", StateId::kPreDownload));
  slots_.SetState(Make("a", StateId::kEnterGame));
  slots_.Tick();
  slots_.Shutdown();
  EXPECT_EQ(TakeLog(), "q.Enter() a.Enter() a.Tick q.Tick a.Exit() ~a ~q ");
}

}  // namespace

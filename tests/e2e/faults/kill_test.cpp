// Kills the launcher at random moments of its work, and starts it again until the work is done.
//   OSTREVAIN_KILL_SEED  chooses the moments; by default a new one, which is printed.
//   OSTREVAIN_KILLS      the least number of kills in the middle of each kind of work.
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include "process_family.h"
#include "services/files/directories.h"
#include "support/paths.h"
#include "work.h"

namespace test {
namespace {

constexpr uint32_t kDefaultKills = 3;
constexpr char kChecking[] = "starting and checking";
constexpr char kOver[] = "over";

uint32_t NumberFromEnvironment(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::stoul(text) : fallback;
}

struct KindOfWork {
  const char* name;
  std::unique_ptr<Work> (*make)(const Rig&);
};

class Killed : public LauncherTest, public testing::WithParamInterface<KindOfWork> {
 protected:
  // Takes a fresh launcher through the whole work, with a kill in each of its stages.
  void RunRound() {
    RemoveTreeA(launcher_.Path());
    WriteFile(launcher_.Path("launcher.exe"), ReadFile(LAUNCHER_EXE));
    publisher_.ClearFaults();
    work_ = GetParam().make({publisher_, launcher_, game_});

    const std::function<bool()>& is_over = work_->milestones().back().reached;
    for (const std::function<bool()>& moment : ChooseMoments()) {
      ASSERT_TRUE(Start());
      const std::vector<bool> at_start = Progress();
      // The last kill may have come late enough to pass this moment too.
      const auto is_due = moment() ? AtRandomRequest() : moment;
      ASSERT_TRUE(RunTo([&] { return is_due() || is_over(); }));
      ASSERT_TRUE(Kill());

      const std::string stage = StageSince(at_start);
      ++landed_[stage];
      ASSERT_TRUE(work_->KeepsThePromise()) << "after a kill while " << stage;
      if (stage == kOver) break;
      ++kills_;
    }

    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunTo(is_over));
    ASSERT_TRUE(work_->Concludes());
    ASSERT_TRUE(Kill());
    work_.reset();
  }

  void TearDown() override {
    LauncherTest::TearDown();
    for (const auto& [stage, count] : landed_) std::cout << "  " << count << " x " << stage << "\n";
  }

  std::mt19937 random_;
  uint32_t kills_ = 0;

 private:
  size_t Below(size_t limit) { return random_() % limit; }

  // Before its downloads a run leaves no trace on the disk, but it asks the servers at every step.
  std::function<bool()> AtRandomRequest() {
    constexpr size_t kRequestsOfEveryStart = 4;
    return [this, count = 1 + Below(kRequestsOfEveryStart)] { return publisher_.Requests().size() >= count; };
  }

  std::vector<std::function<bool()>> ChooseMoments() {
    const std::vector<Milestone>& milestones = work_->milestones();
    std::vector<std::function<bool()>> moments;
    for (size_t first = 0, end = 0; milestones[first].stage != kOver; first = end) {
      while (milestones[end].stage == milestones[first].stage) ++end;
      // The long stages get up to two.
      const size_t chosen = first + Below(end - first);
      const size_t later = first + Below(end - first);
      moments.push_back(milestones[chosen].reached);
      if (later > chosen + 1) moments.push_back(milestones[later].reached);
    }
    // Somewhere along the way, the recovery from a kill is killed too.
    moments.insert(moments.begin() + 1 + Below(moments.size()), AtRandomRequest());
    return moments;
  }

  testing::AssertionResult Start() {
    publisher_.ClearRequests();
    work_->OnStart();
    if (testing::AssertionResult started = launcher_.Start(); !started) return started;
    return testing::AssertionResult(processes_.Adopt(launcher_.process()));
  }

  bool Kill() { return processes_.Kill() && launcher_.WaitForExit(); }

  testing::AssertionResult RunTo(const std::function<bool()>& moment) {
    testing::AssertionResult attended = testing::AssertionSuccess();
    // Every look takes time from the launcher, and the windows need fewer of them than the files.
    constexpr DWORD kPause = 4;
    constexpr int kLooksPerAttendance = 10;
    int looks = 0;
    const auto look = [&] {
      ::Sleep(kPause);
      if (looks++ % kLooksPerAttendance == 0) attended = work_->Attend();
      return !attended || moment();
    };
    if (WaitUntil(look, 3 * kWaitLimit)) return attended;
    return testing::AssertionFailure() << "the work came to a standstill while " << StageSince({});
  }

  std::vector<bool> Progress() const {
    std::vector<bool> reached;
    for (const Milestone& milestone : work_->milestones()) reached.push_back(milestone.reached());
    return reached;
  }

  // Where a kill has really landed, which may be well after the moment that it was meant for.
  std::string StageSince(std::vector<bool> earlier) const {
    const std::vector<bool> now = Progress();
    if (now.back()) return kOver;
    earlier.resize(now.size());
    for (size_t i = now.size(); i-- > 0;) {
      if (now[i] && !earlier[i]) return work_->milestones()[i].stage;
    }
    return kChecking;
  }

  std::map<std::string, int> landed_;
  std::unique_ptr<Work> work_;
  ProcessFamily processes_;
};

TEST_P(Killed, KeepsItsPromiseAndFinishesByteExact) {
  const uint32_t seed = NumberFromEnvironment("OSTREVAIN_KILL_SEED", std::random_device()());
  const uint32_t wanted = NumberFromEnvironment("OSTREVAIN_KILLS", kDefaultKills);
  std::cout << "OSTREVAIN_KILL_SEED=" << seed << std::endl;
  random_.seed(seed);

  // Kills that come after the end prove nothing, and do not count.
  for (uint32_t round = 0; kills_ < wanted; ++round) {
    ASSERT_LT(round, 3 * wanted) << "the kills keep coming too late";
    ASSERT_NO_FATAL_FAILURE(RunRound()) << "in round " << round;
  }
}

const KindOfWork kKindsOfWork[] = {
    {"SelfReplacement", MakeSelfReplacement},
    {"Install", MakeInstall},
    {"PatchUpdate", MakePatchUpdate},
    {"PreDownload", MakePreDownload},
    {"PreDownloadedUpdate", MakePreDownloadedUpdate},
};
INSTANTIATE_TEST_SUITE_P(, Killed, testing::ValuesIn(kKindsOfWork), [](const auto& kind) { return kind.param.name; });

}  // namespace
}  // namespace test

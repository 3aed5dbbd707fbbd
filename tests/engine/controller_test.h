// A fixture with the engine running against a publisher that has nothing to offer.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine/engine_harness.h"
#include "support/wait.h"

class ControllerTest : public testing::Test {
 protected:
  using Record = test::TestFrontEnd::Record;

  void StartAndRest() {
    engine_.Start();
    EXPECT_EQ(engine_.WaitForRest(), StateId::kEnterGame);
  }

  LauncherController& controller() { return engine_.controller(); }
  test::TestFrontEnd& frontEnd() { return engine_.frontEnd(); }
  Guarded<Record>& record() { return frontEnd().record(); }

  void InstallVersion(const std::string& version) {
    test::WriteFile(engine_.GamePath(kGameMapFile), test::MakeVersionMap(version, {}));
  }

  test::Publisher publisher_;
  test::EngineHarness engine_{publisher_};
};

// The main of every test binary: each test starts, and leaves the next one, with the process
// as a fresh program has it (screen and event flags, time scale, store, data folder, log sink).
// The reset runs before the fixture is built, so a fixture's members (a temporary data folder,
// a log capture) are set up on clean state and stay in force for the whole case.
#include <gtest/gtest.h>

#include "host/core/ProcessState.h"

namespace {

class FreshProcessPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { host::ProcessState::reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override { host::ProcessState::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
  return RUN_ALL_TESTS();
}

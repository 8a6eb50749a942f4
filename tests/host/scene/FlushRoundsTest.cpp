// The end-of-frame flush's round limit: spawns made during a flush that keep spawning are
// brought to life for at most Scene::kMaxFlushRounds rounds; the rest waits for the next flush,
// with an error line, and nothing is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

constexpr int kRounds = host::Scene::kMaxFlushRounds;
const std::string kUnsettled = "The end-of-frame flush did not settle after " + std::to_string(kRounds) +
                               " rounds; the rest waits for the next frame";

// A link of a chain: when it starts it spawns the next link, up to link number `last`. Each
// link's start is one more round of the flush that brought it to life.
class Link : public host::Component {
 public:
  Link(std::vector<int>& started, int number, int last) : started_(&started), number_(number), last_(last) {}

 protected:
  void onStart() override {
    started_->push_back(number_);
    if (number_ < last_) scene().createObject("Eslabon").addComponent<Link>(*started_, number_ + 1, last_);
  }

 private:
  std::vector<int>* started_;
  int number_;
  int last_;
};

class FlushRounds : public ::testing::Test {
 protected:
  FlushRounds() { h.frames(1); }  // the scene running, with nothing pending
  // Starts a chain of `length` links outside a frame, so that only the flushes bring it on.
  void startChain(int length) { h.scene().createObject("Eslabon").addComponent<Link>(started, 1, length); }
  std::vector<std::string> errors() const { return log.texts(host::LogLevel::Error); }

  testing_support::EngineHarness h;
  host::LogCapture log;
  std::vector<int> started;
};

TEST_F(FlushRounds, AChainWithinTheLimitSettlesInOneFlushWithoutALine) {
  startChain(kRounds);
  h.scene().flush();
  EXPECT_EQ(started.size(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(FlushRounds, AChainPastTheLimitWaitsForTheNextFlushWithAnErrorLine) {
  const int length = kRounds + kRounds / 2;
  startChain(length);
  h.scene().flush();
  EXPECT_EQ(started.size(), static_cast<std::size_t>(kRounds)) << "one link a round, up to the limit";
  EXPECT_EQ(errors(), std::vector<std::string>{kUnsettled});
  EXPECT_EQ(h.scene().objectCount(), static_cast<std::size_t>(kRounds + 1)) << "the next link waits, alive";

  h.scene().flush();  // the rest, within the limit: no second line
  ASSERT_EQ(started.size(), static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) EXPECT_EQ(started[static_cast<std::size_t>(i)], i + 1) << "in order, none lost";
  EXPECT_EQ(errors(), std::vector<std::string>{kUnsettled});
}

TEST_F(FlushRounds, AChainThatNeverEndsCostsEachFlushTheLimitAndALine) {
  startChain(1 << 30);
  for (int flush = 1; flush <= 3; ++flush) {
    h.scene().flush();
    EXPECT_EQ(started.size(), static_cast<std::size_t>(flush * kRounds)) << flush;
    EXPECT_EQ(errors().size(), static_cast<std::size_t>(flush)) << flush;
  }
  EXPECT_EQ(errors().back(), kUnsettled);
}

}  // namespace

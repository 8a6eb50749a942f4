/*
 * Checks the platform that runs the game without a window, a display or real waiting. Tests inject
 * pointers, keys or a quit request, and the next beginFrame hands them over in a FrameInput and
 * returns a fixed time step. Drawing goes to an offscreen picture that is read back to compare
 * pixels. The display variables are taken away before a platform is created, so a pass does not
 * depend on the desktop of the machine running the tests.
 */
#include "host/backend/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/backend/RenderTestSupport.h"
#include "host/Log.h"
#include "host/audio/SilentMixer.h"

namespace {

using namespace backend_test;
using host::FrameInput;
using host::Key;
using host::PointerEvent;
using host::sdl::HeadlessPlatform;

// Enough of a sound device to stand in for the host's silent mixer.
class FakeAudio final : public host::AudioDevice {
 public:
  // Every load gives the same id and nothing is ever playing; the master volume is the only state
  // kept.
  host::ClipId loadClip(const host::PcmClip&) override { return 1; }
  host::ClipId loadClipFile(const std::filesystem::path&) override { return 1; }
  double clipSeconds(host::ClipId) const override { return 0; }
  host::VoiceId play(host::ClipId, float, bool) override { return 0; }
  void stop(host::VoiceId) override {}
  bool isPlaying(host::VoiceId) const override { return false; }
  void setMasterVolumeDb(float db) override { db_ = db; }
  float masterVolumeDb() const override { return db_; }
  void advance(double) override {}

 private:
  float db_ = 0;
};

// The headless driver runs on machines without a display: take it away for the test.
class NoDisplay {
 public:
  // The old values are copied into strings before unsetenv, because the pointer from getenv may
  // not outlive the change. Both variables are removed whether or not they were set.
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
      unsetenv(name);
    }
  }
  // Only variables that had a value are put back; one that was unset at the start stays unset.
  ~NoDisplay() {
    for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

class Headless : public testing::Test {
 protected:
  void SetUp() override {
    platform = HeadlessPlatform::create({320, 180}, std::make_unique<FakeAudio>());
    ASSERT_NE(platform, nullptr);
  }
  // Built before SetUp creates the platform and, being declared first, destroyed after it, so the
  // display variables stay away for the platform's whole life.
  NoDisplay noDisplay;
  std::unique_ptr<HeadlessPlatform> platform;
  // Tests pass the same object to beginFrame again and again, so each call has to clear what the
  // last frame left in it.
  FrameInput input;
};

TEST_F(Headless, EveryFrameIsExactlyOneSixtiethOfASecondWithoutWaiting) {
  const auto start = std::chrono::steady_clock::now();
  double total = 0;
  for (int i = 0; i < 600; ++i) {
    const double step = platform->beginFrame(input);
    // Compared exactly, since the step must be this very double every time. The sum below needs a
    // tolerance because 600 additions gather rounding.
    ASSERT_EQ(step, 1.0 / 60.0);
    total += step;
  }
  EXPECT_NEAR(total, 10.0, 1e-9);
  EXPECT_EQ(platform->frameCount(), 600);
  // Ten seconds of game, far less of the clock: nothing slept. Sleeping a frame each, the loop
  // would take the full 10 s; without sleeping it takes a few milliseconds, so 5 s tells the two
  // apart on any machine, however loaded.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(Headless, PacingIsRememberedButNeverWaitedFor) {
  platform->setFramePacing(0, 120);
  EXPECT_EQ(platform->vsyncCount(), 0);
  EXPECT_EQ(platform->targetFps(), 120);
  EXPECT_EQ(platform->beginFrame(input), 1.0 / 60.0);
}

TEST_F(Headless, InjectedInputArrivesOnTheNextFrameInOrderAndOnlyOnce) {
  platform->beginFrame(input);
  // Pointers and keys arrive in separate lists. The order is kept among the pointers, but the
  // input does not tell that Back came between Down and Move.
  platform->inject(PointerEvent{7, PointerEvent::Type::Down, 10, 20});
  platform->inject(Key::Back);
  platform->inject(PointerEvent{7, PointerEvent::Type::Move, 30, 40});
  platform->inject(PointerEvent{8, PointerEvent::Type::Cancel, 1, 2});

  platform->beginFrame(input);
  ASSERT_EQ(input.pointers.size(), 3u);
  EXPECT_EQ(input.pointers[0].id, 7);
  EXPECT_EQ(input.pointers[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(input.pointers[1].type, PointerEvent::Type::Move);
  EXPECT_EQ(input.pointers[1].x, 30);
  EXPECT_EQ(input.pointers[2].type, PointerEvent::Type::Cancel);
  ASSERT_EQ(input.keys.size(), 1u);
  EXPECT_EQ(input.keys[0], Key::Back);
  EXPECT_FALSE(input.quitRequested);
  EXPECT_EQ(input.screen, (host::SizeI{320, 180}));

  // Nothing was injected since the last frame, so both lists must come back empty.
  platform->beginFrame(input);
  EXPECT_TRUE(input.pointers.empty());
  EXPECT_TRUE(input.keys.empty());
}

TEST_F(Headless, QuitIsReportedOnce) {
  platform->requestQuit();
  platform->beginFrame(input);
  EXPECT_TRUE(input.quitRequested);
  platform->beginFrame(input);
  EXPECT_FALSE(input.quitRequested);
}

TEST_F(Headless, DrawsOffscreenAtTheAskedSize) {
  host::Renderer& renderer = platform->renderer();
  EXPECT_EQ(renderer.outputSize(), (host::SizeI{320, 180}));
  host::DrawList list;
  // The rectangle spans x 300 to 320 and y 170 to 180, so it ends exactly at the picture's bottom
  // right corner. Pixel (319, 179) is its last one, and (0, 0) shows the clear colour.
  list.push(rect({300, 170, 20, 10}, kRed));
  renderer.render(list, kBlack);
  host::Image frame;
  ASSERT_TRUE(renderer.readPixels(frame));
  EXPECT_EQ(frame.width, 320);
  EXPECT_TRUE(colorNear(frame.at(319, 179), kRed));
  EXPECT_TRUE(colorNear(frame.at(0, 0), kBlack));
}

TEST(HeadlessCreation, DefaultsTo1280x720WithTheSilentMixer) {
  NoDisplay noDisplay;
  auto platform = HeadlessPlatform::create();
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->renderer().outputSize(), (host::SizeI{1280, 720}));
  // The cast gives null if the default device is of another type, so it checks the type and opens
  // the record of plays at once.
  auto* mixer = dynamic_cast<host::SilentMixer*>(&platform->audio());
  ASSERT_NE(mixer, nullptr);
  host::PcmClip clip;
  clip.name = "gallo";
  clip.samples.assign(4410, 0);
  EXPECT_NE(platform->audio().play(platform->audio().loadClip(clip), 1.0f, false), host::kNoVoice);
  ASSERT_EQ(mixer->plays().size(), 1u);
  EXPECT_EQ(mixer->plays()[0].clip, "gallo");
}

TEST(HeadlessCreation, NeedsASoundDevice) {
  host::LogCapture log;
  // A missing sound device is reported by a null platform and a logged error.
  EXPECT_EQ(HeadlessPlatform::create({320, 180}, nullptr), nullptr);
  EXPECT_FALSE(log.texts(host::LogLevel::Error).empty());
}

}  // namespace

// The music, the volume slider and its stored setting, the frame pacing request and the frame
// counter.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "host/audio/SoundSource.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/Slider.h"
#include "shell/FPSCounter.h"
#include "shell/RandomMusicPlayer.h"
#include "shell/UnlockFPS.h"
#include "shell/VolumeController.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// The samples are all zero because the tests look only at when clips start. The count is seconds
// times the clip's sample rate, rounded down.
host::PcmClip clip(const std::string& name, double seconds) {
  host::PcmClip c;
  c.name = name;
  c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate), 0);
  return c;
}

class MusicTest : public GameSceneTest {
 protected:
  // Each name becomes a half-second clip. With an empty list the source is still assigned, so the
  // missing clips are the sole cause of the warning in that test.
  RandomMusicPlayer& player(std::initializer_list<const char*> names) {
    host::GameObject& o = scene().createObject("Musica");
    auto& source = o.addComponent<host::SoundSource>();
    auto& p = o.addComponent<RandomMusicPlayer>();
    p.audioSource = host::Handle<host::SoundSource>(source);
    for (const char* n : names) p.audioClips.push_back(engine().audio().loadClip(clip(n, 0.5)));
    return p;
  }
  // Lists clips in the order they were started, so one that is still sounding counts too.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& r : platform_.mixer().plays()) out.push_back(r.clip);
    return out;
  }
};

TEST_F(MusicTest, OneClipPlaysOverAndOverAlsoWhileTimeStandsStill) {
  player({"musica"});
  host::Time::setScale(0);
  frames(31 * 6);  // 3.1 real seconds of half-second clips
  // Starts fall at 0, 0.5, 1.0 and so on up to 3.0 seconds, which makes seven within 3.1 seconds.
  // Were the wait measured in game time, a scale of 0 would leave just the first.
  EXPECT_EQ(played(), std::vector<std::string>(7, "musica"));
}

TEST_F(MusicTest, ClipsFollowEachOtherPickedAtRandom) {
  // A fixed seed makes the picks the same on every run, so the demand that all three names turn up
  // cannot fail by chance.
  engine().random().seed(7);
  player({"a", "b", "c"});
  frames(60 * 10);
  const std::vector<std::string> p = played();
  // Ten seconds of half-second clips give at least twenty starts.
  EXPECT_GE(p.size(), 20u);
  EXPECT_EQ(std::set<std::string>(p.begin(), p.end()), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(MusicTest, AnEmptyListWarnsOnceAndStaysSilent) {
  player({});
  frames(60);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(warnings(), std::vector<std::string>{"RandomMusicPlayer: faltan los clips de música o el reproductor de sonido."});
}

class VolumeTest : public GameSceneTest {
 protected:
  // The slider is handed over before any frame runs. Tests call frames(1) afterwards and only then
  // read or move it.
  host::Slider& build() {
    host::GameObject& canvas = scene().createObject("Pausa");
    canvas.addComponent<host::Canvas>();
    host::GameObject& o = canvas.addChild("Volumen");
    slider_ = &o.addComponent<host::Slider>();
    controller_ = &o.addComponent<VolumeController>();
    controller_->volumeSlider = host::Handle<host::Slider>(*slider_);
    return *slider_;
  }
  float mixerDb() {
    float db = 0;
    engine().audio().getFloat("Volume", db);
    return db;
  }
  std::filesystem::path file() const { return folder_.path() / "settings.json"; }
  // What a fresh engine reads from the settings file.
  float storedVolume() {
    // Reading through a separate Settings object shows what reached the disk, not what the engine
    // holds in memory. The fallback of -1 lies outside the slider's range, so a missing entry
    // cannot pass for a stored volume.
    host::Settings fresh(file());
    fresh.load();
    return fresh.getFloat("Volume", -1);
  }

  host::Slider* slider_ = nullptr;
  VolumeController* controller_ = nullptr;
};

TEST_F(VolumeTest, AFirstRunShowsThreeQuartersAndStoresThem) {
  build();
  frames(1);
  EXPECT_FLOAT_EQ(slider_->value(), 0.75f);
  EXPECT_NEAR(mixerDb(), 20 * std::log10(0.75f), 1e-4);
  EXPECT_NEAR(mixerDb(), -2.5f, 0.01);
  EXPECT_FLOAT_EQ(storedVolume(), 0.75f);
}

struct VolumeCase {
  const char* name;
  float value;
  float db;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class VolumeMapping : public VolumeTest, public ::testing::WithParamInterface<VolumeCase> {};

// The value is changed after the first frame, and no frame follows. The mixer parameter, the
// platform's master volume and the file must therefore all be up to date when setValue returns.
TEST_P(VolumeMapping, TheSliderSetsTheMixerAndIsStoredAtOnce) {
  build();
  frames(1);
  slider_->setValue(GetParam().value);
  EXPECT_NEAR(mixerDb(), GetParam().db, 0.01);
  EXPECT_NEAR(platform_.mixer().masterVolumeDb(), GetParam().db, 0.01);
  EXPECT_FLOAT_EQ(storedVolume(), GetParam().value);
}

// The mapping is 20 * log10(value): 0.5 gives -6.02 dB, 0.1 gives -20 and 0.0001 gives -80. Zero
// has no finite logarithm, so it is expected at the same -80.
INSTANTIATE_TEST_SUITE_P(Volume, VolumeMapping,
                         ::testing::Values(VolumeCase{"Full", 1, 0}, VolumeCase{"Half", 0.5f, -6.02f},
                                           VolumeCase{"Silent", 0, -80}, VolumeCase{"JustAudible", 0.0001f, -80},
                                           VolumeCase{"OneTenth", 0.1f, -20}),
                         [](const ::testing::TestParamInfo<VolumeCase>& i) { return std::string(i.param.name); });

TEST_F(VolumeTest, TheStoredVolumeIsReadBackOnTheNextRun) {
  build();
  frames(1);
  // Zero differs from the first-run default of 0.75, so reading it back proves that the stored
  // value was used.
  slider_->setValue(0);
  restartGame();
  // The restart discards the old scene, so the slider and controller must be built again before
  // slider_ is used.
  build();
  frames(1);
  EXPECT_FLOAT_EQ(slider_->value(), 0);
  EXPECT_FLOAT_EQ(mixerDb(), -80);
}

TEST_F(VolumeTest, ADamagedSettingsFileIsReportedAndReplacedByTheDefault) {
  // The engine is gone before the file is overwritten, and the inner block closes the stream so
  // that the broken text is on disk when the next engine loads it.
  engine_.reset();
  { std::ofstream(file()) << "{ \"Volume\": 0.3, broken"; }
  // Clearing the log ensures that the error found below comes from the new engine.
  log_.clear();
  makeEngine();
  EXPECT_FALSE(errors().empty());  // the settings store names the damaged file
  build();
  frames(1);
  EXPECT_FLOAT_EQ(slider_->value(), 0.75f);
  EXPECT_FLOAT_EQ(storedVolume(), 0.75f);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "settings.json.damaged"));
}

TEST_F(VolumeTest, AStoredValueOutsideTheSlidersRangeIsHeldToIt) {
  // The value goes straight into the settings, past the slider. Unclamped, 4 would come out near
  // +12 dB; held to 1 it gives 0 dB.
  engine().settings().setFloat("Volume", 4);
  build();
  frames(1);
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  EXPECT_FLOAT_EQ(mixerDb(), 0);
}

TEST_F(VolumeTest, UnlockFPSAsksForOneHundredAndTwentyFramesWithoutVsync) {
  scene().createObject("Fotogramas").addComponent<UnlockFPS>();
  frames(1);
  EXPECT_EQ(platform_.vsyncCount(), 0);
  EXPECT_EQ(platform_.targetFps(), 120);
}

class FPSCounterTest : public GameSceneTest {
 protected:
  // The label is always created, reading "-". Without withLabel the counter's handle just stays
  // empty, which is the state the error test needs.
  FPSCounter& build(bool withLabel = true) {
    host::GameObject& canvas = scene().createObject("HUD");
    canvas.addComponent<host::Canvas>();
    host::GameObject& o = canvas.addChild("FPS");
    label_ = &o.addComponent<host::Label>("-");
    counter_ = &o.addComponent<FPSCounter>();
    if (withLabel) counter_->fpsText = host::Handle<host::Label>(*label_);
    return *counter_;
  }
  host::Label* label_ = nullptr;
  FPSCounter* counter_ = nullptr;
};

TEST_F(FPSCounterTest, ShowsTheMeanRateOverHalfARealSecondAtAnyTimeScale) {
  for (float scale : {1.0f, 60.0f, 0.0f}) {
    // A restart for each scale gives a counter with nothing accumulated, so that the 59-frame
    // boundary is exact each time.
    restartGame();
    host::Time::setScale(scale);
    build();
    platform_.setStep(1.0 / 120);
    frames(59);
    EXPECT_EQ(label_->text(), "-") << scale;
    frames(1);  // half a real second
    EXPECT_EQ(label_->text(), "120") << scale;
    platform_.setStep(1.0 / 40);
    // Twenty frames of 1/40 second fill the next half second. The count must have started afresh:
    // carried over, 80 frames in one second would show 80 instead of 40.
    frames(20);
    EXPECT_EQ(label_->text(), "40") << scale;
  }
  platform_.setStep(1.0 / 60);
}

TEST_F(FPSCounterTest, AFrameThatTookNoRealTimeIsNotCounted) {
  build();
  platform_.setStep(0);
  // If these ten frames were counted, the half second would hold 40 frames and show 80 instead of
  // 60.
  frames(10);
  platform_.setStep(1.0 / 60);
  frames(30);
  EXPECT_EQ(label_->text(), "60");
}

TEST_F(FPSCounterTest, WithoutALabelItSaysSoAndSwitchesItselfOff) {
  build(false);
  // The counter runs for a full second, yet exactly one error is expected, because it disables
  // itself after reporting.
  frames(60);
  EXPECT_FALSE(counter_->enabled());
  EXPECT_EQ(errors(), std::vector<std::string>{"FPSCounter: no hay ningún texto asignado al contador de fotogramas."});
}

}  // namespace
}  // namespace game_test

// Synthesised clips handed to the window's mixer render off the frame: what an effect played
// early, music started before its clip exists, and a stopped waiting voice each hear.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "host/Log.h"
#include "host/backend/ScoreRenderer.h"
#include "host/backend/SdlMixerDevice.h"

namespace {

using host::ClipId;
using host::SynthScore;
using host::sdl::ScoreRenderer;
using host::sdl::SdlMixerDevice;

// A few notes, long enough that rendering them is real work; `seed` makes each one its own.
SynthScore melody(const char* name, std::uint32_t seed, bool loop = false) {
  SynthScore score{name, host::Synth(44100, seed), {}};
  host::Instrument lead;
  lead.vibratoHz = 5;
  lead.vibratoCents = 20;
  score.synth.addSequence(lead, "C5 E5 G5 C6 G5 E5", 240);
  host::SynthNote hiss;
  hiss.instrument.wave = host::Waveform::Noise;
  hiss.hold = 0.3;
  hiss.frequency = 6000;
  score.synth.addNote(hiss);
  score.options.normalizePeak = 0.8f;
  if (loop) score.options = {1.5, true, 0.6f};
  return score;
}

// Music: longer than a clip the mixer finishes on the spot.
SynthScore longTune(const char* name, std::uint32_t seed, bool loop) {
  SynthScore score = melody(name, seed, loop);
  score.options.seconds = 8;
  return score;
}

std::vector<std::uint8_t> bytes(const Mix_Chunk* chunk) {
  return chunk ? std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen) : std::vector<std::uint8_t>{};
}

const char* renderingName(SdlMixerDevice::Rendering r) {
  return r == SdlMixerDevice::Rendering::OwnThread ? "OwnThread" : "BetweenFrames";
}

}  // namespace

namespace host::sdl {
void PrintTo(SdlMixerDevice::Rendering r, std::ostream* os) { *os << renderingName(r); }
}  // namespace host::sdl

namespace {

// SDL's silent driver, chosen for a test and put back as it was after it.
class SilentDriver {
 public:
  SilentDriver() {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~SilentDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

// Frames until every score is rendered (between frames, each frame renders a little; on its own
// thread the renderer takes what the machine gives it, so frames wait a little between looks).
// The deadline only stops a broken run.
void renderAll(SdlMixerDevice& device) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (device.rendering() && std::chrono::steady_clock::now() < deadline) {
    device.advance(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  device.advance(1.0 / 60);  // and the last one taken in
}

class ScoresOnTheMixer : public testing::TestWithParam<SdlMixerDevice::Rendering> {
 protected:
  SilentDriver driver_;
};

TEST_P(ScoresOnTheMixer, EveryClipIsTheSamplesOfItsScoreRenderedWhole) {
  host::LogCapture log;
  SdlMixerDevice device(GetParam());
  const std::vector<SynthScore> scores = {melody("uno", 1), melody("dos", 2), melody("bucle", 3, true)};
  std::vector<ClipId> fromScores, whole;
  for (const SynthScore& score : scores) {
    fromScores.push_back(device.loadScore(score));
    whole.push_back(device.loadClip(score.render()));
    EXPECT_NEAR(device.clipSeconds(fromScores.back()), device.clipSeconds(whole.back()), 1e-4) << score.name;
  }
  // A one-shot wanted before its turn is finished on the spot; the others come in their time.
  ASSERT_NE(device.play(fromScores[1], 1.0f, false), host::kNoVoice);
  EXPECT_EQ(bytes(device.chunk(fromScores[1])), bytes(device.chunk(whole[1])));
  renderAll(device);
  for (std::size_t i = 0; i < scores.size(); ++i) {
    ASSERT_NE(device.chunk(fromScores[i]), nullptr) << scores[i].name;
    EXPECT_EQ(bytes(device.chunk(fromScores[i])), bytes(device.chunk(whole[i]))) << scores[i].name;
  }
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Rendering, ScoresOnTheMixer,
                         testing::Values(SdlMixerDevice::Rendering::OwnThread,
                                         SdlMixerDevice::Rendering::BetweenFrames),
                         [](const auto& info) { return std::string(renderingName(info.param)); });

// Between frames nothing renders until a frame gives it time: the clip is surely not ready when
// the music starts. Each case: the music looped, or played once (as the farm's player does).
class MusicBeforeItsClip : public testing::TestWithParam<bool> {
 protected:
  bool loop() const { return GetParam(); }
  SilentDriver driver_;
};

TEST_P(MusicBeforeItsClip, HoldsItsVoiceInSilenceThenSoundsOnIt) {
  SdlMixerDevice device(SdlMixerDevice::Rendering::BetweenFrames);
  const ClipId music = device.loadScore(longTune("musica", 4, loop()));
  const host::VoiceId voice = device.play(music, 0.5f, loop());
  ASSERT_NE(voice, host::kNoVoice);
  const int channel = voice % SdlMixerDevice::kVoices;
  EXPECT_EQ(device.chunk(music), nullptr) << "nothing rendered yet";
  EXPECT_TRUE(device.isPlaying(voice)) << "the voice is the music's from the start";
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  renderAll(device);
  ASSERT_NE(device.chunk(music), nullptr);
  EXPECT_TRUE(device.isPlaying(voice));
  EXPECT_EQ(Mix_GetChunk(channel), device.chunk(music)) << "the same voice now plays the music";
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  device.stop(voice);
}

TEST_P(MusicBeforeItsClip, StoppedWhileItWaitedItStaysStopped) {
  SdlMixerDevice device(SdlMixerDevice::Rendering::BetweenFrames);
  const ClipId music = device.loadScore(longTune("musica", 5, loop()));
  const ClipId click = device.loadClip(melody("click", 6).render());
  const host::VoiceId voice = device.play(music, 1.0f, loop());
  device.stop(voice);
  EXPECT_FALSE(device.isPlaying(voice));
  const int channel = voice % SdlMixerDevice::kVoices;
  // The freed channel goes to the next sound, which the late music must not replace.
  const host::VoiceId next = device.play(click, 1.0f, true);
  ASSERT_EQ(next % SdlMixerDevice::kVoices, channel);
  renderAll(device);
  EXPECT_FALSE(device.isPlaying(voice));
  EXPECT_EQ(Mix_GetChunk(channel), device.chunk(click));
  device.stop(next);
}

INSTANTIATE_TEST_SUITE_P(Played, MusicBeforeItsClip, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Looped" : "Once"); });

TEST(ScoreRendererBetweenFrames, AScoreAVoiceWaitsForGoesFirst) {
  std::vector<std::string> made;
  ScoreRenderer renderer(
      [&made](const host::PcmClip& clip) {
        made.push_back(clip.name);
        return static_cast<Mix_Chunk*>(nullptr);
      },
      false);
  renderer.add(1, melody("primero", 1));
  renderer.add(2, melody("segundo", 2));
  renderer.add(3, melody("tercero", 3));
  renderer.hurry(3);
  EXPECT_TRUE(made.empty()) << "nothing renders until a frame gives it time";
  renderer.work(ScoreRenderer::Clock::now() + std::chrono::hours(1));
  EXPECT_EQ(made, (std::vector<std::string>{"tercero", "primero", "segundo"}));
  EXPECT_FALSE(renderer.busy());
  EXPECT_EQ(renderer.takeFinished().size(), 3u);
  EXPECT_EQ(renderer.finishNow(2), nullptr) << "taken already";
  EXPECT_EQ(renderer.finishNow(9), nullptr) << "never added";
}

}  // namespace

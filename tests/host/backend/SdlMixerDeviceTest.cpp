/*
 * Checks the SDL mixer device against SDL's dummy audio driver, which needs no sound card. The
 * driver is chosen through an environment variable that SDL reads when audio opens, so every test
 * sets the variable before it constructs a device. Clips come from a sine generator or a
 * hand-built WAV file, go through loading to a clip id, and from there to a voice id when played.
 * Failures are observed in two places, the sentinel id returned and the captured log. Playback
 * runs in real time on another thread, so tests poll for its progress instead of sleeping for a
 * fixed time.
 */
#include "host/backend/SdlMixerDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "host/Log.h"
#include "support/TempDir.h"
#include "support/CaseNames.h"

namespace {

using host::LogCapture;
using host::LogLevel;
using host::PcmClip;
using host::sdl::SdlMixerDevice;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The pointer is stored, not the text, so the name must outlive the object; string literals do.
  // The old value is copied into a string first, because setenv may invalidate what getenv
  // returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was absent from one that was set but empty, so each goes
    // back to exactly what it was.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Makes an interleaved 16-bit sine: every channel of a frame gets the same sample. With the
// defaults, 0.1 s gives 2205 frames, and two channels would give 4410 samples. A fraction of a
// frame is cut off.
PcmClip tone(double seconds, int channels = 1, int rate = 22050) {
  PcmClip clip;
  clip.name = "pitido";
  clip.sampleRate = rate;
  clip.channels = channels;
  const auto frames = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      clip.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.1)));
  return clip;
}

// Polls until `done` or the bound; false when the bound ran out. The bound only stops a broken
// run: the dummy driver mixes in real time, and a loaded machine may starve its thread a while.
template <typename F>
bool eventually(F done, std::chrono::milliseconds bound = std::chrono::milliseconds(60000)) {
  // The steady clock does not jump when the system time is changed, so the bound stays a true
  // duration.
  const auto until = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look after the bound, so that a condition met during the final sleep still counts.
  return done();
}

// A machine without a sound card, as CI is: the default driver cannot open.
class NoSoundCard : public testing::Test {
 protected:
  // Members are built before the test body runs, so the bad driver name and the log capture are
  // both in place when the test constructs its device. They are torn down after that device.
  ScopedEnv driver{"SDL_AUDIODRIVER", "granja-no-such-driver"};
  LogCapture log;
};

TEST_F(NoSoundCard, WarnsOnceAndPlaysSilently) {
  SdlMixerDevice device;
  EXPECT_EQ(device.output(), SdlMixerDevice::Output::Silent);
  EXPECT_EQ(device.driverName(), "dummy");
  const auto warnings = log.texts(LogLevel::Warning);
  // Fatal, because the next line reads the first warning and an empty list has none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("no sound device (")) << warnings[0];

  const host::ClipId clip = device.loadClip(tone(0.1));
  ASSERT_NE(clip, host::kNoClip);
  EXPECT_NEAR(device.clipSeconds(clip), 0.1, 0.01);
  const host::VoiceId voice = device.play(clip, 1.0f, false);
  ASSERT_NE(voice, host::kNoVoice);
  EXPECT_TRUE(device.isPlaying(voice));
  EXPECT_TRUE(eventually([&] { return !device.isPlaying(voice); }))
      << "a voice ends when its clip has played";
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(NoSoundCard, LoopsRunUntilStoppedAndOldVoicesStayStopped) {
  SdlMixerDevice device;
  const host::ClipId clip = device.loadClip(tone(0.02));
  const host::VoiceId loop = device.play(clip, 0.5f, true);
  ASSERT_NE(loop, host::kNoVoice);
  // Count what the mixer puts out from now on, to know when the clip has ended a few times.
  std::atomic<long long> mixedBytes{0};
  // The hook runs on the mixer's thread, hence the atomic counter. The lambda captures nothing, so
  // it converts to the plain function pointer SDL_mixer wants, and the counter travels as the user
  // data.
  Mix_SetPostMix(
      [](void* counter, Uint8*, int bytes) { static_cast<std::atomic<long long>*>(counter)->fetch_add(bytes); },
      &mixedBytes);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // The factor 3 x 2 / 100 is 0.06 s. At 44100 Hz, stereo, 16-bit, this is 3 x 44100 x 2 x 2 x 2 /
  // 100 = 10584 bytes. Dividing last avoids losing the fraction early.
  const long long threeClips = 3LL * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8) * 2 / 100;  // 3 x 0.02 s
  const bool mixedPastTheEnd = eventually([&] { return mixedBytes.load() > threeClips; });
  // The hook points at a local counter, so it is removed before the assertion below can leave the
  // test.
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_TRUE(mixedPastTheEnd) << "the mixer never played three clips' worth";
  EXPECT_TRUE(device.isPlaying(loop)) << "a loop outlives its clip";
  device.stop(loop);
  EXPECT_FALSE(device.isPlaying(loop));

  // The freed channel plays the next sound; the old id must not reach it.
  const host::VoiceId next = device.play(clip, 1.0f, true);
  ASSERT_NE(next, host::kNoVoice);
  EXPECT_NE(next, loop);
  EXPECT_FALSE(device.isPlaying(loop));
  device.stop(loop);
  // This voice loops and cannot end by itself, so if it were silent here the stale id would have
  // stopped it.
  EXPECT_TRUE(device.isPlaying(next));
  device.stop(next);
  device.stop(host::kNoVoice);
  EXPECT_FALSE(device.isPlaying(host::kNoVoice));
}

TEST(SilentDriver, ChosenOnPurposeGivesNoWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // The capture starts before the device does, so a message logged while opening would be seen.
  LogCapture log;
  SdlMixerDevice device;
  EXPECT_EQ(device.output(), SdlMixerDevice::Output::Silent);
  EXPECT_TRUE(log.lines().empty());
}

struct VolumeCase {
  float db;
  int mixVolume;  // of 128
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.db << " dB"; }

class MasterVolume : public testing::TestWithParam<VolumeCase> {
 protected:
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_P(MasterVolume, DecibelsBecomeTheMixersLinearVolume) {
  SdlMixerDevice device;
  device.setMasterVolumeDb(GetParam().db);
  // The decibel value reads back as it was set, even for +6 dB, where the mixer's volume is
  // capped.
  EXPECT_EQ(device.masterVolumeDb(), GetParam().db);
  // Passing -1 asks SDL_mixer for the volume without changing it.
  EXPECT_EQ(Mix_MasterVolume(-1), GetParam().mixVolume);
}

// The expected values follow 128 x 10^(dB/20), rounded: -20 dB gives 12.8, so 13, and -80 dB gives
// 0.0128, so 0. +6 dB would give about 255 and stops at the mixer's maximum of 128.
INSTANTIATE_TEST_SUITE_P(Decibels, MasterVolume,
                         testing::Values(VolumeCase{0, 128}, VolumeCase{-2.4988f, 96},
                                         VolumeCase{-6.0206f, 64}, VolumeCase{-20, 13},
                                         VolumeCase{-80, 0}, VolumeCase{6, 128}),
    testing_support::ByPrint());

class BadSounds : public testing::Test {
 protected:
  // Declaration order matters here: the driver is set before the device opens, and the log starts
  // after it, so it holds messages from the test's own calls and not from opening.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  testing_support::TempDir dir;
  SdlMixerDevice device;
  LogCapture log;
};

TEST_F(BadSounds, ClipsWithoutUsableSamplesAreRefusedByName) {
  PcmClip empty;
  empty.name = "vacio";
  // 0.1 s of stereo is 4410 samples; taking one away leaves 4409, which two channels cannot share
  // evenly.
  PcmClip odd = tone(0.1, 2);
  odd.name = "cojo";
  odd.samples.pop_back();  // half a stereo frame
  PcmClip noRate = tone(0.1);
  noRate.name = "sin-frecuencia";
  noRate.sampleRate = 0;
  for (const PcmClip& clip : {empty, odd, noRate}) {
    EXPECT_EQ(device.loadClip(clip), host::kNoClip);
    EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not load sound '" + clip.name + "'"))
        << clip.name;
  }
  EXPECT_EQ(device.play(host::kNoClip, 1, false), host::kNoVoice);
  EXPECT_EQ(device.clipSeconds(host::kNoClip), 0.0);
}

TEST_F(BadSounds, MissingAndDamagedFilesAreReportedByName) {
  const auto missing = dir.path() / "musica.ogg";
  EXPECT_EQ(device.loadClipFile(missing), host::kNoClip);
  EXPECT_TRUE(log.has(LogLevel::Error,
                      "could not load sound '" + missing.string() + "': file not found"));
  const auto damaged = dir.path() / "roto.wav";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(damaged) << "RIFF....WAVEnothing";
  EXPECT_EQ(device.loadClipFile(damaged), host::kNoClip);
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not load sound '" + damaged.string() + "': "));
}

TEST_F(BadSounds, WavFilesDecodeWithTheirLength) {
  // SDL writes nothing, so the file is built by hand: 0.5 s of 8-bit mono at 8000 Hz.
  const auto file = dir.path() / "gallo.wav";
  std::ofstream out(file, std::ios::binary);
  // Writes the low n bytes of v, least significant first, as WAV headers need: 8000 is 0x1F40, so
  // four bytes come out as 40 1F 00 00.
  auto le = [&out](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  const std::uint32_t bytes = 4000;
  out << "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data
  // header and the samples, 4036 in all.
  le(36 + bytes, 4);
  out << "WAVEfmt ";
  // The format chunk has 16 bytes: PCM, one channel, 8000 frames per second, 8000 bytes per
  // second, one byte per frame, 8 bits per sample. The rates must agree for the length to come out
  // right.
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(8000, 4);
  le(8000, 4);
  le(1, 2);
  le(8, 2);
  out << "data";
  le(bytes, 4);
  // 8-bit WAV samples are unsigned with silence at 128, so this is a quiet sawtooth from 128 to
  // 143.
  for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(128 + (i % 16)));
  // Closed by hand because the stream lives to the end of the test, and buffered bytes could still
  // be missing when the file is loaded.
  out.close();
  const host::ClipId clip = device.loadClipFile(file);
  ASSERT_NE(clip, host::kNoClip);
  EXPECT_NEAR(device.clipSeconds(clip), 0.5, 0.01);
}

}  // namespace

// The silent mixer writes down what is played and ends voices in real time; sound sources
// and the mixer's "Volume" parameter on top of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "host/Log.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/SilentMixer.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "support/EngineHarness.h"

namespace {

// At 1000 samples a second one sample is one millisecond, so clip("plantar", 0.5) holds 500 zero
// samples. The cast cuts off any fraction of a sample.
host::PcmClip clip(const char* name, double seconds) {
  host::PcmClip c;
  c.name = name;
  c.sampleRate = 1000;
  c.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
  return c;
}

TEST(SilentMixer, RecordsEveryPlayAndEndsVoicesAfterTheClipsLength) {
  host::SilentMixer m;
  const host::ClipId plant = m.loadClip(clip("plantar", 0.5));
  const host::ClipId music = m.loadClip(clip("musica", 2));
  // Moving the clock before the first play makes the recorded time 1.0, which a mixer that stamped
  // every play with zero would fail.
  m.advance(1.0);
  const host::VoiceId v1 = m.play(plant, 0.8f, false);
  const host::VoiceId v2 = m.play(music, 1.0f, true);
  // An id that was not loaded gives no voice and is not written down either, so the count below
  // stays at two.
  EXPECT_EQ(m.play(99, 1, false), host::kNoVoice);
  ASSERT_EQ(m.plays().size(), 2u);
  EXPECT_EQ(m.plays()[0].clip, "plantar");
  EXPECT_EQ(m.plays()[0].volume, 0.8f);
  EXPECT_EQ(m.plays()[0].time, 1.0);
  EXPECT_TRUE(m.plays()[1].loop);
  // The two steps straddle the clip's end: 0.49 s is still inside the 0.5 s, and 0.51 s is past
  // it.
  m.advance(0.49);
  EXPECT_TRUE(m.isPlaying(v1));
  m.advance(0.02);
  EXPECT_FALSE(m.isPlaying(v1));
  m.advance(10);
  EXPECT_TRUE(m.isPlaying(v2));  // loops until stopped
  m.stop(v2);
  EXPECT_FALSE(m.isPlaying(v2));
  EXPECT_EQ(m.playingCount(), 0u);
}

TEST(SilentMixer, ReadsWavLengthsAndRefusesOtherFiles) {
  testing_support::TempDir dir;
  const auto wav = dir.path() / "oro.wav";
  {
    // 44 100 Hz, mono, 16 bit: 88 200 bytes a second; 22 050 bytes of data is 0.25 s.
    std::ofstream out(wav, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory. WAV fields are little-endian,
    // so the header comes out right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data.
    u32(36 + 22050);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, the bytes a second, 2
    // bytes a sample frame and 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(22050);
    out << std::string(22050, '\0');
  }
  // The block above has closed the WAV, so all its bytes are on disk before loading. The temporary
  // stream below closes at the end of its own statement.
  const auto ogg = dir.path() / "musica.ogg";
  std::ofstream(ogg) << "OggS....";
  host::SilentMixer m;
  host::LogCapture log;
  const host::ClipId id = m.loadClipFile(wav);
  ASSERT_NE(id, host::kNoClip);
  EXPECT_DOUBLE_EQ(m.clipSeconds(id), 0.25);
  EXPECT_EQ(m.clipName(id), "oro");
  EXPECT_EQ(m.loadClipFile(ogg), host::kNoClip);
  EXPECT_EQ(m.loadClipFile(dir.path() / "nada.wav"), host::kNoClip);
  // One error for each refused file, the wrong format and the missing one; the good WAV adds none.
  EXPECT_EQ(log.texts(host::LogLevel::Error).size(), 2u);
}

TEST(AudioMixer, VolumeInDecibelsSetsTheDevicesMasterVolume) {
  host::SilentMixer device;
  host::AudioMixer mixer(device);
  // 20 * log10(0.75) is about -2.4988 dB.
  EXPECT_TRUE(mixer.setFloat("Volume", host::AudioMixer::linearToDecibels(0.75f)));
  EXPECT_NEAR(device.masterVolumeDb(), -2.4988f, 1e-3f);
  // Zero has no finite logarithm, so it maps to the floor of -80 dB.
  mixer.setFloat("Volume", host::AudioMixer::linearToDecibels(0));
  EXPECT_EQ(device.masterVolumeDb(), -80.0f);
  EXPECT_EQ(host::AudioMixer::linearToDecibels(1), 0.0f);
  float v = 1;
  EXPECT_TRUE(mixer.getFloat("Volume", v));
  EXPECT_EQ(v, -80.0f);
  host::LogCapture log;
  // An unknown parameter and a NaN are both refused, and the device keeps the -80 dB set before.
  EXPECT_FALSE(mixer.setFloat("Musica", 0));
  EXPECT_FALSE(mixer.setFloat("Volume", std::nanf("")));
  EXPECT_EQ(device.masterVolumeDb(), -80.0f);
}

TEST(SoundSource, PlaysInRealTimeAndStopsWhenItsObjectIsHidden) {
  testing_support::EngineHarness h;
  host::Time::setScale(0);  // the pause screen: sounds go on
  auto sound = h.engine.audio().loadClip(clip("musica", 0.5));
  auto& o = h.scene().createObject("Musica");
  auto& src = o.addComponent<host::SoundSource>(sound);
  h.frames(1);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  // 29 frames are about 0.483 s, just short of the clip's end.
  h.frames(29);
  EXPECT_TRUE(src.isPlaying());
  h.frames(1);
  EXPECT_FALSE(src.isPlaying());  // 30 frames of 1/60 s: the half second is over
  src.loop = true;
  src.play();
  // The one-shot gets a voice of its own beside the loop, so a count of zero after hiding shows
  // that both were stopped.
  src.playOneShot(sound, 0.5f);
  EXPECT_EQ(h.platform.mixer().plays().back().volume, 0.5f);
  o.setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(h.platform.mixer().playingCount(), 0u);
}

TEST(SoundSource, WithoutAClipItWarnsAndPlaysNothing) {
  testing_support::EngineHarness h;
  auto& src = h.scene().createObject("Pozo").addComponent<host::SoundSource>();
  h.frames(1);
  host::LogCapture log;
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(log.has(host::LogLevel::Warning, "SoundSource on 'Pozo' has no clip to play"));
}

}  // namespace

#pragma once
// What the host's sound sources ask of an audio backend: SDL2_mixer in the window, a silent
// mixer that records what was played in the headless driver and tests.
#include <cstdint>
#include <filesystem>

#include "host/audio/PcmClip.h"
#include "host/audio/Synth.h"

namespace host {

/// A loaded clip; 0 is "no clip".
using ClipId = std::uint32_t;
inline constexpr ClipId kNoClip = 0;
/// A playing voice; -1 is "not playing".
using VoiceId = int;
inline constexpr VoiceId kNoVoice = -1;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Takes a clip into the device; kNoClip (and an error line naming it) on failure.
  virtual ClipId loadClip(const PcmClip& clip) = 0;
  /// Takes a synthesised clip still to be rendered. Its length is known, so it can be played at
  /// once; a device renders it when it suits it (this one: now, on the calling thread).
  virtual ClipId loadScore(SynthScore score) { return loadClip(score.render()); }
  /// Decodes a sound file (WAV, OGG); kNoClip and an error line naming the file on failure.
  virtual ClipId loadClipFile(const std::filesystem::path& file) = 0;
  /// Length of a loaded clip in seconds (0 for kNoClip).
  virtual double clipSeconds(ClipId clip) const = 0;
  /// Starts a clip at `volume` (0..1); kNoVoice when it cannot.
  virtual VoiceId play(ClipId clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  /// True while the voice is still sounding (a stopped or finished voice is not).
  virtual bool isPlaying(VoiceId voice) const = 0;
  /// The master attenuation, in decibels (0 = full, -80 = silent).
  virtual void setMasterVolumeDb(float db) = 0;
  virtual float masterVolumeDb() const = 0;
  /// Advances the device's own clock by one frame's real time (the silent mixer ends voices
  /// by it; a real device may ignore it).
  virtual void advance(double realSeconds) = 0;
};

}  // namespace host

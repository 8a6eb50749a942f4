#pragma once
// An audio device that makes no sound and writes down everything it is asked to play, for
// tests and the headless driver. Voices end after their clip's length in real seconds, as
// counted by advance() (the engine calls it once per frame with the frame's real step);
// looping voices play until stopped.
#include <cstdint>
#include <string>
#include <vector>

#include "host/audio/AudioDevice.h"

namespace host {

class SilentMixer : public AudioDevice {
 public:
  /// One call of play().
  struct PlayRecord {
    std::string clip;   ///< the clip's name
    float volume = 0;   ///< as asked, 0..1
    bool loop = false;
    double time = 0;    ///< the mixer's clock (real seconds advanced so far) when it started
    VoiceId voice = kNoVoice;
  };

  /// A mixer with no clips, at 0 dB, its clock at 0.
  SilentMixer();

  ClipId loadClip(const PcmClip& clip) override;
  /// Keeps the score's name and length only: its samples would be heard by nobody, so they are
  /// never rendered.
  ClipId loadScore(SynthScore score) override;
  /// Reads the length of a WAV file from its header; other formats and damaged files give
  /// kNoClip and an error line naming the file.
  ClipId loadClipFile(const std::filesystem::path& file) override;
  double clipSeconds(ClipId clip) const override;
  VoiceId play(ClipId clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void setMasterVolumeDb(float db) override { masterDb_ = db; }
  float masterVolumeDb() const override { return masterDb_; }
  void advance(double realSeconds) override;

  /// Every play so far, in order.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  /// Forgets the record (voices keep playing).
  void clearRecord() { plays_.clear(); }
  /// The name of a loaded clip ("" for an unknown id).
  const std::string& clipName(ClipId clip) const;
  /// Number of voices sounding now.
  std::size_t playingCount() const;
  /// Real seconds advanced so far.
  double clock() const { return clock_; }

 private:
  struct Clip {
    std::string name;
    double seconds;
  };
  struct Voice {
    VoiceId id;
    ClipId clip;
    double remaining;
    bool loop;
    bool playing;
  };
  std::vector<Clip> clips_;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> plays_;
  VoiceId nextVoice_ = 1;
  double clock_ = 0;
  float masterDb_ = 0;
};

}  // namespace host

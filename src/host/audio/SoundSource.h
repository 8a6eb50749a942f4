#pragma once
// A sound player on an object: one clip at a time on its main voice (play, stop, playing),
// plus one-shots that overlay it. Sounds run in real time (the time scale does not slow them)
// and stop when the object is hidden or destroyed.
#include <array>

#include "host/audio/AudioClip.h"
#include "host/scene/Component.h"

namespace host {

class SoundSource : public Component {
 public:
  explicit SoundSource(AudioClipRef c = nullptr) : clip(std::move(c)) {}

  /// The clip play() starts.
  AudioClipRef clip;
  /// 0..1 (clamped when played).
  float volume = 1;
  /// Start over at the end until stopped.
  bool loop = false;
  /// Play the clip every time the component is shown.
  bool playOnShow = false;

  /// Starts the clip on the main voice (stopping what played there); a warning without a clip.
  void play();
  /// Sets the clip and plays it.
  void play(AudioClipRef c) {
    clip = std::move(c);
    play();
  }
  /// Plays a clip once over whatever plays, at volume x scale.
  void playOneShot(const AudioClipRef& c, float volumeScale = 1);
  /// Stops the main voice and the one-shots.
  void stop();
  /// True while the main voice or a one-shot still sounds.
  bool isPlaying() const;

 protected:
  void onShow() override;
  void onHide() override;
  void onDestroy() override;

 private:
  AudioDevice& device() const;
  VoiceId voice_ = kNoVoice;
  std::array<VoiceId, 4> oneShots_{kNoVoice, kNoVoice, kNoVoice, kNoVoice};
};

}  // namespace host

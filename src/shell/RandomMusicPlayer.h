#pragma once
// The background music: one clip after another, each picked at random from the list (the one
// just played may come again). Music runs on real time, so it goes on while the game time
// scale is 0 (the pause screen).
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class SoundSource;
}

class RandomMusicPlayer : public host::Component {
 public:
  /// The music clips (layout).
  std::vector<host::AudioClipRef> audioClips;
  /// The sound player that plays them (layout).
  host::Handle<host::SoundSource> audioSource;

  /// Starts a clip picked uniformly at random; nothing when the list is empty.
  void PlayRandomClip();

 protected:
  /// Warns when the clips or the sound player are missing; otherwise starts the first clip.
  void onStart() override;
  /// Starts the next clip when the last one has ended.
  void onFrame(const host::FrameStep& step) override;
};

/*
 * Plays an object's sounds through the engine's audio device. One main voice serves play(), and a
 * fixed set of one-shot slots lets short sounds overlap it. Showing the object can start the main
 * clip, while hiding or destroying it silences every voice held here.
 */
#include "host/audio/SoundSource.h"

#include <algorithm>

#include "host/Log.h"
#include "host/audio/AudioMixer.h"
#include "host/engine/Engine.h"
#include "host/scene/GameObject.h"

namespace host {

AudioDevice& SoundSource::device() const { return engine().audio().device(); }

void SoundSource::play() {
  if (!clip || clip->id == kNoClip) {
    log::warning("SoundSource on '" + object().path() + "' has no clip to play");
    return;
  }
  // Without this the old voice would sound on with its id lost, out of reach of stop().
  if (voice_ != kNoVoice) device().stop(voice_);
  voice_ = device().play(clip->id, std::clamp(volume, 0.0f, 1.0f), loop);
}

void SoundSource::playOneShot(const AudioClipRef& c, float volumeScale) {
  // Unlike play(), a missing clip is passed over without a warning.
  if (!c || c->id == kNoClip) return;
  AudioDevice& d = device();
  // Reuse a finished slot; when all four still sound, the oldest gives way.
  auto slot = std::find_if(oneShots_.begin(), oneShots_.end(),
                           [&](VoiceId v) { return v == kNoVoice || !d.isPlaying(v); });
  // With voices 1 2 3 4 all sounding, 1 is stopped, the others shift to the front and the new
  // voice goes last.
  if (slot == oneShots_.end()) {
    d.stop(oneShots_[0]);
    std::rotate(oneShots_.begin(), oneShots_.begin() + 1, oneShots_.end());
    slot = oneShots_.end() - 1;
  }
  *slot = d.play(c->id, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
}

void SoundSource::stop() {
  AudioDevice& d = device();
  if (voice_ != kNoVoice) d.stop(voice_);
  voice_ = kNoVoice;
  for (auto& v : oneShots_) {
    if (v != kNoVoice) d.stop(v);
    v = kNoVoice;
  }
}

bool SoundSource::isPlaying() const {
  const AudioDevice& d = engine().audio().device();
  if (voice_ != kNoVoice && d.isPlaying(voice_)) return true;
  for (VoiceId v : oneShots_)
    if (v != kNoVoice && d.isPlaying(v)) return true;
  return false;
}

void SoundSource::onShow() {
  if (playOnShow) play();
}

void SoundSource::onHide() { stop(); }
void SoundSource::onDestroy() { stop(); }

}  // namespace host

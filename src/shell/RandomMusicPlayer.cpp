/*
 * Keeps music going by polling: each frame asks the source whether it still plays and starts
 * another clip once it does not.
 */
#include "shell/RandomMusicPlayer.h"

#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/engine/Engine.h"

void RandomMusicPlayer::onStart() {
  if (audioClips.empty() || !audioSource) {
    host::log::warning("RandomMusicPlayer: faltan los clips de música o el reproductor de sonido.");
    return;
  }
  PlayRandomClip();
}

void RandomMusicPlayer::PlayRandomClip() {
  host::SoundSource* source = audioSource.get();
  // Checked again here because onFrame also calls this, even after onStart has warned and
  // returned; an empty list has no valid index.
  if (audioClips.empty() || !source) return;
  const int index = engine().random().range(0, static_cast<int>(audioClips.size()));
  source->play(audioClips[static_cast<std::size_t>(index)]);
}

void RandomMusicPlayer::onFrame(const host::FrameStep&) {
  host::SoundSource* source = audioSource.get();
  if (source && !source->isPlaying()) PlayRandomClip();
}

/*
 * Assembles one scene object that holds the sound source, the player that uses it and the frame
 * pacing component.
 */
#include "layout/farm/FarmAudio.h"

#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "shell/RandomMusicPlayer.h"
#include "shell/UnlockFPS.h"

namespace layout::farm {

void buildFarmMusic(host::Scene& scene, const SceneAssets& assets) {
  host::GameObject& music = scene.createObject(names::kMusic);
  auto& source = music.addComponent<host::SoundSource>();
  source.volume = kMusicVolume;
  auto& player = music.addComponent<RandomMusicPlayer>();
  player.audioSource = host::Handle<host::SoundSource>(source);
  // A clip that tests false is skipped, so the player may receive fewer than three, or none.
  for (const char* name : {"musica_1", "musica_2", "musica_3"})
    if (host::AudioClipRef clip = assets.sound(name)) player.audioClips.push_back(std::move(clip));
  music.addComponent<UnlockFPS>();
}

}  // namespace layout::farm

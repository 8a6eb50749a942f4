#pragma once
// The farm's music and frame pacing: the object Musica plays the three synthesised loops one
// after another in random order (RandomMusicPlayer, softer than the effects) and asks for 120
// frames a second without vertical sync (UnlockFPS).
namespace host {
class Scene;
}

namespace layout {
class SceneAssets;
}

namespace layout::farm {

/// How loud the music plays beside the effects (0..1, before the player's volume).
inline constexpr float kMusicVolume = 0.45f;

void buildFarmMusic(host::Scene& scene, const SceneAssets& assets);

}  // namespace layout::farm

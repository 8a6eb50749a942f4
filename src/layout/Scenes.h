#pragma once
// The scenes the programs can open, and the pictures, fonts and sounds they share. The program
// loads the assets once into its engine, then builds one scene with buildScene; which scene is
// the only thing it chooses.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/render/DrawList.h"
#include "host/render/Sprite.h"
#include "layout/art/ArtCatalog.h"

namespace host {
class Engine;
}

namespace layout {

/// Everything a scene draws and plays, loaded into one engine's renderer and mixer.
class SceneAssets {
 public:
  /// The picture of that name from the art atlas, shared; nullptr (and an error line naming
  /// it) when the art has no such picture.
  host::SpritePtr sprite(std::string_view name) const;
  /// The frames `prefix_0`, `prefix_1`, ... in order (empty, with an error line, when none).
  std::vector<host::SpritePtr> frames(std::string_view prefix) const;
  /// The sound of that name; nullptr (and an error line naming it) when it is not loaded.
  host::AudioClipRef sound(std::string_view name) const;

  /// The regular and the bold text font (host::kNoFont when its file did not load).
  host::FontId font = host::kNoFont;
  host::FontId boldFont = host::kNoFont;
  /// The pictures, as loaded (placeholders stand in for missing ones).
  ArtCatalog art;
  /// How many problems loading met (each one was logged); 0 when everything loaded.
  std::size_t problems = 0;

 private:
  friend SceneAssets loadSceneAssets(host::Engine& engine, const std::filesystem::path& folder);
  std::map<std::string, host::SpritePtr, std::less<>> sprites_;
  std::map<std::string, host::AudioClipRef, std::less<>> sounds_;
};

/// The asset folder: $GRANJA_ASSETS when set and not empty, else the build's assets folder.
std::filesystem::path assetFolder();

/// Loads the art of `folder`/art into one atlas texture, the fonts `folder`/fonts/DejaVuSans.ttf
/// and DejaVuSans-Bold.ttf (the regular one becomes the engine's default font) and the
/// synthesised sound effects. Runs once at start-up, before a scene is built. A missing or
/// broken file is one error line naming it, and the game starts without it: a placeholder
/// picture, no text in that font.
SceneAssets loadSceneAssets(host::Engine& engine, const std::filesystem::path& folder);

/// The scenes there are.
enum class SceneKind {
  Farm,  ///< the game: the farm (src/layout/farm)
  Demo,  ///< a small showcase of what the host can do (src/layout/demo)
};

/// Builds the chosen scene into `engine`'s (empty) scene, sharing the pictures and sounds of
/// `assets`. Call before the first frame.
void buildScene(SceneKind kind, host::Engine& engine, const SceneAssets& assets);

/// The demo scene: an isometric map, a button, labels, a spinning coin, two areas that meet
/// and part, and a blinking sign (docs/layout.md, "Escena de demostración").
void buildDemoScene(host::Engine& engine, const SceneAssets& assets);

/// The farm: plots, crops, the HUD and the screens (docs/layout.md, "La granja"). It checks the
/// save first, so build it before anything opens the store (src/layout/farm/FarmScene.h).
void buildFarmScene(host::Engine& engine, const SceneAssets& assets);

}  // namespace layout

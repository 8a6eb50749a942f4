/*
 * Loads pictures, fonts and sounds into an engine, hands them out by name and starts the chosen
 * scene. loadSceneAssets fills the two maps once, and the lookups only read them afterwards, so a
 * scene must be built after the load. A failure while loading is counted and loading goes on; a
 * name missed later is logged but leaves the count alone.
 */
#include "layout/Scenes.h"

#include <cstdlib>

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "layout/sounds/FarmSounds.h"

namespace layout {

host::SpritePtr SceneAssets::sprite(std::string_view name) const {
  if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  host::log::error("Art: the scene asks for a picture named '" + std::string(name) +
                   "', which the art does not have");
  return nullptr;
}

// Each picture goes through sprite(), so a frame without a sprite stays in the list as nullptr and
// keeps the later frames at their index.
std::vector<host::SpritePtr> SceneAssets::frames(std::string_view prefix) const {
  std::vector<host::SpritePtr> out;
  for (const ArtPicture* p : art.frames(prefix)) out.push_back(sprite(p->name));
  if (out.empty())
    host::log::error("Art: the scene asks for the frames '" + std::string(prefix) +
                     "_0', '_1', ..., which the art does not have");
  return out;
}

host::AudioClipRef SceneAssets::sound(std::string_view name) const {
  if (auto found = sounds_.find(name); found != sounds_.end()) return found->second;
  host::log::error("Sound: the scene asks for a sound named '" + std::string(name) +
                   "', which is not loaded");
  return nullptr;
}

std::filesystem::path assetFolder() {
  if (const char* folder = std::getenv("GRANJA_ASSETS"); folder && *folder) return folder;
  return GRANJA_ASSET_DIR;
}

SceneAssets loadSceneAssets(host::Engine& engine, const std::filesystem::path& folder) {
  SceneAssets assets;
  assets.problems += assets.art.load(folder / "art");

  // One texture serves every sprite. If it fails, that counts as a single problem and the sprites
  // are still made, so lookups by name keep working.
  const host::TextureId atlas = engine.renderer().createTexture(assets.art.atlas(), "art atlas");
  if (atlas == host::kNoTexture) ++assets.problems;  // the renderer said why
  for (const std::string& name : assets.art.names()) {
    const ArtPicture& p = *assets.art.find(name);
    const host::Vec2 pivot{static_cast<float>(p.pivotX), static_cast<float>(p.pivotY)};
    assets.sprites_.emplace(name, host::makeSprite(name, atlas, p.region,
                                                   ArtCatalog::kPixelsPerUnit, &pivot));
  }

  assets.font = engine.renderer().loadFont(folder / "fonts" / "DejaVuSans.ttf");
  assets.boldFont = engine.renderer().loadFont(folder / "fonts" / "DejaVuSans-Bold.ttf");
  if (assets.font == host::kNoFont) ++assets.problems;
  if (assets.boldFont == host::kNoFont) ++assets.problems;
  // Labels without a font of their own fall back on the bold one rather than on nothing.
  engine.setDefaultFont(assets.font != host::kNoFont ? assets.font : assets.boldFont);

  // The scores only: the device renders them when it has the time, never before the first frame.
  for (host::SynthScore& score : sounds::allSounds()) {
    // Copied before the score is moved away, because the name is needed as the map key afterwards.
    // A score that fails to load gets no entry, so sound() reports it again when a scene asks for
    // it.
    std::string name = score.name;
    host::AudioClipRef loaded = engine.audio().loadScore(std::move(score));
    if (loaded)
      assets.sounds_.emplace(std::move(name), std::move(loaded));
    else ++assets.problems;  // the device said why
  }
  // With clean art, a missing bold font and one failed score give 2 here, and the assets are
  // returned all the same.
  if (assets.problems > 0)
    host::log::warning("the game starts with " + std::to_string(assets.problems) +
                       " asset problem(s); see the error lines above");
  return assets;
}

// There is no default case: a new SceneKind needs its own line here, or nothing is built for it.
void buildScene(SceneKind kind, host::Engine& engine, const SceneAssets& assets) {
  switch (kind) {
    case SceneKind::Farm: buildFarmScene(engine, assets); return;
    case SceneKind::Demo: buildDemoScene(engine, assets); return;
  }
}

}  // namespace layout

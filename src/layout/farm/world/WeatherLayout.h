#pragma once
// The world events on the farm: the scheduler EventosMundo with its three event objects
// (EventoLluvia, EventoSequia, EventoMigracion, hidden while idle, each with its sound), and
// what the player sees of them:
//   LluviaVisual     raindrops falling over the whole view and a grey-blue veil (VeloLluvia)
//   SequiaVisual     a warm orange veil over the map that fades in and out
//   MigracionVisual  a flock crossing the sky; each seed it drops leaves a few feathers over
//                    the plot it planted
//   AvisoTiempo      a HUD note under the level pill (left of the clock), saying what the running event does
// The veils lie on their own screen canvas "VeloTiempo" under the HUD, so the HUD and the
// screens stay clear. The timings are the farm's own (docs/content.md, "Eventos del mundo").
namespace host {
class GameObject;
class Scene;
}  // namespace host
class TileMap_plant_controler;
class RandomEvents;

namespace layout::farm {

class UiBuilder;
class WorldPictures;

struct WeatherLayout {
  RandomEvents* scheduler = nullptr;
  host::GameObject* rain = nullptr;       ///< EventoLluvia
  host::GameObject* drought = nullptr;    ///< EventoSequia
  host::GameObject* migration = nullptr;  ///< EventoMigracion
};

/// Builds the events under the farm's root `farmRoot` (so they stand still while a minigame
/// hides the farm), their veils on a canvas of their own, and the note on the HUD `hud`.
WeatherLayout buildWeather(host::Scene& scene, host::GameObject& farmRoot, host::GameObject& hud, const UiBuilder& ui,
                           const WorldPictures& pictures, TileMap_plant_controler& farm);

}  // namespace layout::farm

#pragma once
// The first-steps guide on a new farm: a bobbing pointer (the glove "mano_guia") and a short
// line that show the player where to tap, step by step (GuiaPrimerosPasos holds the rules), and
// "Saltar" to end it at any step. Nothing of it takes a touch but "Saltar": taps pass through
// to the farm and the panels. Over a plot the pointer is a picture in the world, so it follows
// the camera's pan and zoom; over a panel's button it is a picture on the guide's own canvas.
//
// The step is saved in the "PrimerosPasos" record each time it changes (one write), and the
// first harvest's step inside the harvest's own commit. The guide shows only while no other
// screen stands over the farm (the daily reward, a message, the pause), except the plant panel
// and the seed picker it points into.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <optional>

#include "farm/GuiaPrimerosPasos.h"
#include "host/core/CallbackList.h"
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "store/CellPos.h"

namespace host {
class Label;
class RectLayout;
class SpriteRenderer;
class Tilemap;
}  // namespace host
class TileMap_plant_controler;

namespace layout::farm {

class FirstStepsGuide : public host::Component {
 public:
  host::Handle<TileMap_plant_controler> farm;
  host::Handle<host::Tilemap> plotMap;
  /// The guide's canvas (PrimerosPasos), shown while a step is shown.
  host::ObjectRef root;
  host::Handle<host::Label> text;
  /// Breaks a line to fit a room of the given width in canvas units (none: as it is).
  std::function<std::string(std::string_view, float)> fitLine;
  /// The line's box, put at the foot of the screen away from what the pointer shows.
  host::ObjectRef box;
  /// The pointer over buttons (on the guide's canvas) and over plots (in the world).
  host::ObjectRef screenPointer;
  host::Handle<host::SpriteRenderer> worldPointer;
  /// What the steps point at.
  host::ObjectRef plantChoice, carrotCard, confirmPlanting;
  /// Screens over which the guide never shows (the daily reward's until it is closed, even
  /// once its reward is taken).
  host::ObjectRef pause, notice, dailyReward;
  /// The farm's world root: hidden while a minigame is played.
  host::ObjectRef farmRoot;
  /// The carrot's crop id, and the names of the sign copies.
  std::int32_t carrotId = 1;
  const char* waterSign = "";
  const char* harvestSign = "";
  const char* witheredSign = "";

  /// The step the guide stands on now.
  GuiaPrimerosPasos::Paso paso() const { return guia_.paso(); }
  /// "Saltar": ends the guide for good.
  void Skip();
  /// The line of a step (the plant panel's and the seed picker's steps share one). While the
  /// first crop grows and asks for water the lines teach thirst: when it will ask, how long it
  /// waits before it withers, and how many plots the new farm's well keeps watered (figures
  /// worked out from the content, CarrotThirst).
  static std::string Line(GuiaPrimerosPasos::Paso paso);

  /// The thirst of the guide's crop, in real seconds and plots.
  struct ThirstFigures {
    int asksAfter = 0;           ///< a phase's growth before it asks for water
    int withersAfter = 0;        ///< how long it asks before it withers
    int plotsTheWellWaters = 0;  ///< carrots the level-0 well keeps watered, used whenever ready
  };
  static ThirstFigures CarrotThirst();

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;
  void onDestroy() override;

 private:
  // True when the farm shows progress a save made before the guide would have.
  bool SaveShowsProgress();
  GuiaPrimerosPasos::Vista Look(std::optional<CellPos>& free, std::optional<CellPos>& asking) const;
  void Save();
  void Hide();
  // Puts the line and the pointers for the step; `cell` is the plot pointed at, if any.
  void Show(const std::optional<CellPos>& cell, float bob);
  const host::ObjectRef* ButtonOfStep() const;

  GuiaPrimerosPasos guia_;
  bool decided_ = false;
  std::optional<GuiaPrimerosPasos::Paso> saved_;
  GuiaPrimerosPasos::Paso shownLine_ = GuiaPrimerosPasos::Paso::Terminado;
  float shownLineWidth_ = 0;  // the room the shown line was broken for
  host::ListenerId harvestListener_ = 0;
  double bobClock_ = 0;
};

}  // namespace layout::farm

namespace host {
class GameObject;
class Scene;
}  // namespace host

namespace layout::farm {

class UiBuilder;
class WorldPictures;

/// What the guide points at and stands aside for.
struct FirstStepsTargets {
  host::GameObject& farmRoot;
  TileMap_plant_controler& farm;
  host::Tilemap& plotMap;
  host::GameObject& plantPanel;
  host::GameObject& seedPicker;
  host::GameObject& pause;
  host::GameObject& notice;
  host::GameObject& dailyReward;
};

/// Builds the guide: its canvas PrimerosPasos (the line TextoPrimerosPasos, the button
/// BotonSaltarPrimerosPasos, the pointer ManoPrimerosPasos), the pointer over plots
/// ManoPrimerosPasosParcela in the farm's world, and the component that runs it (on
/// GuiaPrimerosPasos). Add it after the farm controller: it reads the loaded plots.
FirstStepsGuide& buildFirstStepsGuide(host::Scene& scene, const UiBuilder& ui, const WorldPictures& pictures,
                                      const FirstStepsTargets& targets);

}  // namespace layout::farm

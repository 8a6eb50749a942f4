#pragma once
// The well. Pressed while it is ready (and no screen is open) it adds water by its level
// (25, 50, 100 or 300; double while it rains) and then needs 1000 game seconds (about 17 real
// seconds on the farm) to be ready again. Its child "AguaAble" is shown exactly while it is
// ready. The wait is saved in the player record every 100 game seconds and when it ends, so a
// restart resumes it from the last save. Its upgrade, bought with coins, raises the yield.
//
// Host calls: at creation it finds "AguaAble" and takes the repository; when first active it
// resumes a saved wait; each frame, while waiting, it counts; a press on its area uses it.
// Only the 100-second mark and the end of a wait touch the store from the frame step.
//
// An action whose player record cannot be read is not carried out: the water or coins saved
// would count from a new player's starting values.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class AnimSumOro;
class PlayerEntityRepository;
class UpgradesDisplay;

class SumarAgua : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Game seconds waited since the well was last used.
  float timewait = 0;
  /// Game seconds since the wait was last saved.
  float Dbcountupdater = 0;
  /// Game seconds the well needs to be ready again, as built.
  static constexpr float kEsperaInicial = 1000;
  /// Game seconds the well needs to be ready again.
  float cooldown = kEsperaInicial;
  /// The well is ready.
  bool able = true;
  /// The ready indicator: the child named "AguaAble", found at creation.
  host::ObjectRef aguaAble;
  /// Where the water gained is shown (layout).
  host::Handle<AnimSumOro> AnimaA;
  /// Where the coins of an upgrade are shown (layout).
  host::Handle<AnimSumOro> AnimSumO;
  /// The coin counter, shaken when an upgrade cannot be paid (layout).
  host::Handle<AnimSumOro> ContadorOro;
  /// The well's level picture, refreshed after an upgrade (layout; may be unset).
  host::Handle<UpgradesDisplay> waterUpgradeDisplay;

  /// How often the wait is saved, in game seconds.
  static constexpr float kIntervaloGuardado = 100;
  /// The name of the ready indicator.
  static constexpr const char* kIndicador = "AguaAble";

  /// Uses the well: adds the yield of the player's well level to the water (no upper limit),
  /// shows "+ " and the amount, and starts the wait.
  void sumar();
  /// Water one use gives at well level `nivel` (25, 50, 100, 300; 25 for any other level),
  /// doubled while it rains.
  static std::int32_t GetWaterAmount(std::int32_t nivel);
  /// The same without the rain's doubling.
  static std::int32_t RendimientoSinLluvia(std::int32_t nivel);
  /// Saves `cd` as the well's waiting time.
  void guardarcd(float cd);
  /// The well's buy button: UpgradeWater with this well's own AnimSumO and ContadorOro.
  void UpgradeWaterButton();
  /// Buys one well level: 2000, 5000 or 15000 coins from level 0, 1 or 2; "Nivel máximo
  /// alcanzado." at level 3; the coin counter's shake when the coins are short. The wait and
  /// the ready state are not touched.
  void UpgradeWater(const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro);
  /// One frame of `paso` game seconds (onFrame's work).
  void PasoFrame(float paso);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;
  void onPress(const host::PressEvent& press) override;

 private:
  void MostrarIndicador(bool listo);
};

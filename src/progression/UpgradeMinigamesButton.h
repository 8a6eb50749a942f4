#pragma once
// The buy buttons of the boat and mine upgrades. A purchase reads the player, refuses at the
// top level ("Nivel máximo alcanzado.") or with the coin counter's shake when the coins are
// short, and otherwise saves the coins less the price, shows the cost and saves the new level,
// then refreshes the upgrade's level picture. A purchase whose player record cannot be read is
// not made (it would count from a new player's starting coins).
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "progression/UpgradeType.h"

class AnimSumOro;
class PlayerEntityRepository;
class UpgradesDisplay;

class UpgradeMinigamesButton : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Where the coins spent are shown (layout).
  host::Handle<AnimSumOro> AnimSumO;
  /// The coin counter, shaken when a purchase cannot be paid (layout).
  host::Handle<AnimSumOro> ContadorOro;
  /// The level pictures refreshed after a purchase (layout; may be unset).
  host::Handle<UpgradesDisplay> minaUpgradeDisplay;
  host::Handle<UpgradesDisplay> barcoUpgradeDisplay;

  /// The mine's buy button.
  void UpgradeMinaButton();
  /// The boat's buy button.
  void UpgradeBarcoButton();
  /// Buys one mine level.
  void UpgradeMina(const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro);
  /// Buys one boat level.
  void UpgradeBarco(const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro);

 protected:
  void onCreate() override;
  /// Reads the player so that its record exists.
  void onStart() override;
  /// Logs the three levels.
  void onShow() override;

 private:
  // One purchase of `tipo`, its writes in one store commit.
  void Mejorar(UpgradeType tipo, const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro);
};

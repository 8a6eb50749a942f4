#pragma once
// The price label of one upgrade: each time it is shown it writes what the next level costs
// ("$2000"), "Max" at the top level, and nothing for a level or kind outside the tables.
#include "host/scene/Component.h"
#include "progression/UpgradeType.h"

namespace host {
class Label;
}

class UpgradeCostDisplay : public host::Component {
 public:
  /// Which upgrade it prices (screen layout).
  UpgradeType upgradeType = UpgradeType::Agua;
  /// The text label of its own object, taken at creation.
  host::Label* costText = nullptr;

  /// Reads the player and writes the price of the next level of `upgradeType`.
  void UpdateCostDisplay();

 protected:
  void onCreate() override;
  void onShow() override;
};

#pragma once
// The level picture of one upgrade (stars 0 to 3): each time it is shown, and after a
// purchase, it shows the picture of the player's current level of its upgrade.
#include <vector>

#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "progression/UpgradeType.h"

namespace host {
class ImageWidget;
}

class UpgradesDisplay : public host::Component {
 public:
  /// Which upgrade it shows (screen layout).
  UpgradeType upgradeType = UpgradeType::Agua;
  /// One picture per level, from level 0 (screen layout).
  std::vector<host::SpritePtr> starSprites;
  /// The image of its own object, taken at creation.
  host::ImageWidget* imageComponent = nullptr;

  /// Reads the player and shows the picture of its level; a level without a picture logs
  /// "No se encontró un sprite para el nivel: " and the level, and the picture stays.
  void UpdateDisplay();

 protected:
  void onCreate() override;
  void onShow() override;
};

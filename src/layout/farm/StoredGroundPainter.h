#pragma once
// Keeps the plot map's ground in step with the stored plots until the land-unlocking controller
// takes over that work: when the farm starts it paints every stored plot as the store says
// (unlocked land green, land under construction with the build tile, locked land with the
// locked tile), so a farm saved with other land than this layout starts with shows its own;
// and when the farm controller reports a finished construction (UnlockTile) it turns that plot
// green. It starts no construction itself.
#include "farm/TilemapGroupCreator.h"
#include "host/render/Sprite.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Tilemap;
}

namespace layout::farm {

class StoredGroundPainter : public TilemapGroupCreator {
 public:
  /// The plot map and its three grounds (layout).
  host::Handle<host::Tilemap> tilemap;
  host::Tile greenTile, greyTile, buildTile;

  /// Turns the plot's ground green (its record is already unlocked and saved).
  void UnlockTile(const CellPos& pos) override;
  /// Paints every stored plot of the grid as its record says; cells without a record keep
  /// the layout's ground. Runs when first active; nothing is painted when the store cannot be
  /// read (its error line says why).
  void PaintStoredGround();

 protected:
  void onStart() override;
};

}  // namespace layout::farm

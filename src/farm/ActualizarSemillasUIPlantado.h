#pragma once
// Refreshes the seed picker's crop buttons for the player's level, at creation and each time
// the picker is shown (a level-up while it is open counts the next time it opens).
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class PlayerEntityRepository;

class ActualizarSemillasUIPlantado : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// The container whose direct children are the crop buttons (layout).
  host::ObjectRef contentviewport;

  /// Reads the player's level and refreshes every BotonSemilla among the container's direct
  /// children, in order; other children only get a warning.
  void Actualizar();

 protected:
  void onCreate() override;
  void onShow() override;
};

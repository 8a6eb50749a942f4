#pragma once
// The player's unlock tokens ("fichas de desbloqueo", won in the fishing minigame): each time
// it is shown it writes how many the player has and shows the object that offers spending
// one only while there is one to spend; gastar spends one.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

class FichasDisplayManager : public host::Component {
 public:
  /// Where the count is written (layout).
  host::Handle<host::Label> fichasText;
  /// Shown only while the player has tokens (layout; may be unset).
  host::ObjectRef objetoADesactivar;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// Spends one token (addPiezasDes with -1). It does not look at the count: the object that
  /// offers it is hidden while there is none. The label is rewritten when next shown.
  void gastar();
  /// Writes the count and shows or hides objetoADesactivar (what showing the display does).
  void Actualizar();

 protected:
  void onCreate() override;
  /// Reads the player so that its record exists.
  void onStart() override;
  void onShow() override;
};

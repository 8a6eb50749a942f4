#pragma once
// One entry of the missions menu: the mission's title, its progress and its reward, and on an
// entry in progress the claim button. The menu fills it in; the entry only shows.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
class Label;
}  // namespace host
struct Mision;

class ItemMision : public host::Component {
 public:
  /// Title, progress and reward texts (layout; a missing one is skipped).
  host::Handle<host::Label> tituloText, descripcionText, recompensaText;
  /// The claim button (layout; only on the entry template of missions in progress).
  host::Handle<host::Button> completarButton;

  /// An entry in progress: the title, "Progreso: {acumulado}/{requerido}" and the reward
  /// ("Recompensa: desbloquear mina" for a special mission that unlocks the mine, otherwise
  /// "Recompensa: {n} monedas", with nothing after "Recompensa: " for a mission without coins).
  void ConfigurarMision(const Mision& mision);
  /// A completed entry: the title and the reward as above; the progress text is left alone.
  void ConfigurarMisionC(const Mision& mision);

  /// True once a claim on this entry paid; further presses of its button do nothing until the
  /// list is rebuilt (the new entry starts unclaimed).
  bool reclamada = false;

 private:
  void MostrarRecompensa(const Mision& mision);
};

/*
 * Writes a mission's data into the labels of one menu entry. Both public methods set the title and
 * share MostrarRecompensa for the reward, and each label is looked up and skipped on its own.
 */
#include "missions/ItemMision.h"

#include "host/ui/Label.h"
#include "store/Mision.h"

void ItemMision::ConfigurarMision(const Mision& mision) {
  if (host::Label* t = tituloText.get()) t->setText(mision.Titulo);
  if (host::Label* d = descripcionText.get()) d->format("Progreso: {}/{}", mision.ProgresoAcumulado, mision.ProgresoRequerido);
  MostrarRecompensa(mision);
}

void ItemMision::ConfigurarMisionC(const Mision& mision) {
  if (host::Label* t = tituloText.get()) t->setText(mision.Titulo);
  MostrarRecompensa(mision);
}

// Special missions return before the coin texts, so a coin amount on one is not shown here.
void ItemMision::MostrarRecompensa(const Mision& mision) {
  host::Label* r = recompensaText.get();
  if (!r) return;
  if (mision.Especial) {
    // Only the mine is known; another unlock leaves the text as the template has it.
    if (mision.IDDesbloqueo == 1) r->setText("Recompensa: desbloquear mina");
    return;
  }
  if (mision.RecompensaMonedas)
    r->format("Recompensa: {} monedas", *mision.RecompensaMonedas);
  else
    r->setText("Recompensa:  monedas");
}

#pragma once
// The first-steps guide of a new farm, as rules without pictures: which step the guide stands
// on, from what the farm shows (a panel open, the carrot chosen, a crop that asks for water or
// is ripe) and from what the player did (the first harvest, "Saltar"). It never looks at the
// clock: every step follows from something the farm does. The layout draws the pointer and the
// line of the step, and saves the step each time it changes.
//
// Steps: a free plot; "Plantar" on the plot's panel; the carrot card of the seed picker; the
// picker's "Plantar"; then, with a crop in the ground: wait while it grows, water it when it
// asks, harvest it when ripe (clear it if it withered, then plant again). The first harvest
// ends the guide; "Saltar" ends it at any step. Either way it never comes back.
#include "store/PrimerosPasos.h"
#include "store/ReadResult.h"

class GuiaPrimerosPasos {
 public:
  using Paso = PrimerosPasos::Paso;

  /// What the farm shows at one look.
  struct Vista {
    bool panelPlantar = false;      ///< the plant-or-fertilize panel is shown
    bool selectorSemillas = false;  ///< the seed picker is shown
    bool zanahoriaElegida = false;  ///< the picker's choice is the carrot
    bool maduro = false;            ///< some crop is ripe (its harvest sign)
    bool sediento = false;          ///< some crop asks for water (its water sign)
    bool creciendo = false;         ///< some crop grows and asks for nothing yet
    bool marchito = false;          ///< some crop withered
  };

  /// Where a guide starts from its stored record. A record that could not be read counts as
  /// finished (the guide never stands in the way); no record is a new farm unless the save
  /// shows progress (a farm from before the guide: an old player never sees it).
  static Paso AlEmpezar(const ReadResult<PrimerosPasos>& guardado, bool partidaConProgreso);
  /// The step the farm's view leads to from `actual`; final steps stay.
  static Paso Siguiente(Paso actual, const Vista& vista);

  /// Starts from the save (see AlEmpezar).
  explicit GuiaPrimerosPasos(Paso inicial = Paso::Parcela) : paso_(inicial) {}

  Paso paso() const { return paso_; }
  /// True while the guide still has something to show.
  bool activa() const { return !PrimerosPasos::Final(paso_); }

  /// One look at the farm; true when the step changed.
  bool Mirar(const Vista& vista) { return Cambiar(Siguiente(paso_, vista)); }
  /// A crop was harvested: the guide is done. True when the step changed.
  bool Cosechado() { return activa() && Cambiar(Paso::Terminado); }
  /// "Saltar": the guide ends for good. True when the step changed.
  bool Saltar() { return activa() && Cambiar(Paso::Saltado); }

 private:
  bool Cambiar(Paso nuevo) {
    if (nuevo == paso_) return false;
    paso_ = nuevo;
    return true;
  }
  Paso paso_;
};

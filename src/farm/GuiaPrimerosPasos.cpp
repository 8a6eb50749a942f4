#include "farm/GuiaPrimerosPasos.h"

GuiaPrimerosPasos::Paso GuiaPrimerosPasos::AlEmpezar(const ReadResult<PrimerosPasos>& guardado,
                                                     bool partidaConProgreso) {
  if (guardado.found()) return guardado.record->paso;
  if (guardado.failed()) return Paso::Terminado;
  return partidaConProgreso ? Paso::Terminado : Paso::Parcela;
}

GuiaPrimerosPasos::Paso GuiaPrimerosPasos::Siguiente(Paso actual, const Vista& v) {
  if (PrimerosPasos::Final(actual)) return actual;
  // The screens the player opened come first: the guide follows the player through them.
  if (v.selectorSemillas) return v.zanahoriaElegida ? Paso::Confirmar : Paso::Semilla;
  if (v.panelPlantar) return Paso::BotonPlantar;
  // Then what the crops ask for, in the order the help line tells it.
  if (v.maduro) return Paso::Cosechar;
  if (v.sediento) return Paso::Regar;
  if (v.creciendo) return Paso::Crecer;
  if (v.marchito) return Paso::Limpiar;
  // Nothing in the ground (a panel closed without planting, a withered crop cleared): plant.
  return Paso::Parcela;
}

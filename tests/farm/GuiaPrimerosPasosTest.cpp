// The first-steps guide's rules: where a save starts it, which step each view of the farm leads
// to, and that its ends (the first harvest, "Saltar") are for good.
#include "farm/GuiaPrimerosPasos.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Paso = GuiaPrimerosPasos::Paso;
using Vista = GuiaPrimerosPasos::Vista;

// Wraps a step as a record that was found, so rows built with it exercise the Found outcome; the
// Absent and Failed rows carry nullopt instead.
ReadResult<PrimerosPasos> stored(Paso paso) {
  PrimerosPasos r;
  r.paso = paso;
  return {ReadOutcome::Found, r};
}

TEST(GuiaPrimerosPasos, StartsWhereTheSaveSaysAndNeverForAnOldOrUnreadableSave) {
  const struct {
    const char* what;
    ReadResult<PrimerosPasos> saved;
    // Progress decides only between the two Absent rows: false starts at Parcela, true gives
    // Terminado. In the Found rows the stored step wins either way, as Regar with true and Semilla
    // with false show.
    bool progress;
    Paso start;
  } cases[] = {
      {"a new farm", {ReadOutcome::Absent, std::nullopt}, false, Paso::Parcela},
      {"a farm from before the guide", {ReadOutcome::Absent, std::nullopt}, true, Paso::Terminado},
      {"a record that cannot be read", {ReadOutcome::Failed, std::nullopt}, false, Paso::Terminado},
      {"a guide left at watering", stored(Paso::Regar), true, Paso::Regar},
      {"a guide left in the seed picker", stored(Paso::Semilla), false, Paso::Semilla},
      {"a skipped guide", stored(Paso::Saltado), false, Paso::Saltado},
      {"a finished guide", stored(Paso::Terminado), false, Paso::Terminado},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GuiaPrimerosPasos::AlEmpezar(c.saved, c.progress), c.start);
  }
}

// Each row is a single call of the static Siguiente, so no row depends on the one before it and
// rows can be added or reordered freely.
TEST(GuiaPrimerosPasos, EachViewOfTheFarmLeadsToItsStep) {
  // The views rely on Vista's flags starting out false: each sets just the flags it needs, and an
  // empty view stands for a farm with nothing open or planted.
  Vista panel, picker, carrot, ripe, thirsty, growing, withered, thirstyAndRipe, growingAndWithered, pickerOverRipe;
  panel.panelPlantar = true;
  picker.selectorSemillas = true;
  // Choosing the carrot leaves the picker open, so both flags are set. The picker flag alone means
  // another seed is chosen, which is why Confirmar falls back to Semilla.
  carrot.selectorSemillas = carrot.zanahoriaElegida = true;
  ripe.maduro = true;
  thirsty.sediento = true;
  growing.creciendo = true;
  withered.marchito = true;
  // Views with two flags set pin down which one wins: ripe over thirsty, growing over withered,
  // and the open picker over a ripe crop.
  thirstyAndRipe.sediento = thirstyAndRipe.maduro = true;
  growingAndWithered.creciendo = growingAndWithered.marchito = true;
  pickerOverRipe.selectorSemillas = pickerOverRipe.maduro = true;
  const struct {
    const char* what;
    // In these rows the starting step matters only when it is an end. A thirsty crop leads to
    // Regar from both Crecer and Parcela, but Saltado stays Saltado.
    Paso from;
    Vista view;
    Paso to;
  } cases[] = {
      {"nothing planted yet", Paso::Parcela, {}, Paso::Parcela},
      {"the plot's panel opened", Paso::Parcela, panel, Paso::BotonPlantar},
      {"the seed picker opened", Paso::BotonPlantar, picker, Paso::Semilla},
      {"the carrot chosen", Paso::Semilla, carrot, Paso::Confirmar},
      {"another seed chosen again", Paso::Confirmar, picker, Paso::Semilla},
      {"the carrot planted", Paso::Confirmar, growing, Paso::Crecer},
      {"the panel closed without planting", Paso::BotonPlantar, {}, Paso::Parcela},
      {"the picker closed without planting", Paso::Confirmar, {}, Paso::Parcela},
      {"the crop asks for water", Paso::Crecer, thirsty, Paso::Regar},
      {"watered, it grows again", Paso::Regar, growing, Paso::Crecer},
      {"watered the last time, it is ripe", Paso::Regar, ripe, Paso::Cosechar},
      {"a ripe crop comes before a thirsty one", Paso::Regar, thirstyAndRipe, Paso::Cosechar},
      {"the crop withered", Paso::Regar, withered, Paso::Limpiar},
      {"a growing crop comes before a withered one", Paso::Limpiar, growingAndWithered, Paso::Crecer},
      {"cleared, plant again", Paso::Limpiar, {}, Paso::Parcela},
      {"a crop left from before asks for water", Paso::Parcela, thirsty, Paso::Regar},
      {"planting another crop with one ripe", Paso::Cosechar, pickerOverRipe, Paso::Semilla},
      {"finished stays finished", Paso::Terminado, panel, Paso::Terminado},
      {"skipped stays skipped", Paso::Saltado, thirsty, Paso::Saltado},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GuiaPrimerosPasos::Siguiente(c.from, c.view), c.to);
  }
}

TEST(GuiaPrimerosPasos, TellsEachChangeOnceAndEndsForGoodAtTheHarvestOrASkip) {
  GuiaPrimerosPasos guia;
  Vista panel, picker, carrot, growing;
  panel.panelPlantar = true;
  picker.selectorSemillas = true;
  carrot.selectorSemillas = carrot.zanahoriaElegida = true;
  growing.creciendo = true;
  // Each look that changes the step says so once; looking again at the same farm does not.
  std::vector<Paso> seen;
  // Eight looks give four changes: the empty view keeps the starting Parcela, and the second
  // panel, carrot and growing views each repeat the step already reached.
  for (const Vista& v : {Vista{}, panel, panel, picker, carrot, carrot, growing, growing})
    if (guia.Mirar(v)) seen.push_back(guia.paso());
  EXPECT_EQ(seen, (std::vector<Paso>{Paso::BotonPlantar, Paso::Semilla, Paso::Confirmar, Paso::Crecer}));

  // The guide stands at Crecer here, so a harvest ends it from there without passing through
  // Cosechar first.
  EXPECT_TRUE(guia.Cosechado());
  EXPECT_EQ(guia.paso(), Paso::Terminado);
  EXPECT_FALSE(guia.activa());
  EXPECT_FALSE(guia.Saltar()) << "a finished guide is not skipped afterwards";
  // The same panel view moved this guide on from Parcela earlier; after the end it must return
  // false and leave the step alone.
  EXPECT_FALSE(guia.Mirar(panel));
  EXPECT_EQ(guia.paso(), Paso::Terminado);

  // Starting at a given step, as a resumed save would, shows that a skip works midway through the
  // guide.
  GuiaPrimerosPasos skipped(Paso::Semilla);
  EXPECT_TRUE(skipped.Saltar());
  EXPECT_EQ(skipped.paso(), Paso::Saltado);
  EXPECT_FALSE(skipped.Cosechado()) << "a harvest after a skip changes nothing";
  EXPECT_FALSE(skipped.Mirar(growing));
  EXPECT_EQ(skipped.paso(), Paso::Saltado);
}

}  // namespace

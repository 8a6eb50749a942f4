// The plain records' own operations: plots and their seeds, missions and their claim step.
#include <gtest/gtest.h>

#include <limits>

#include "store/Mision.h"
#include "store/Parcela.h"
#include "store/SemillaJson.h"

namespace {

// Exercises Parcela and Mision as plain values in memory, with no store involved. A plot is
// followed through fertilizing, unlocking and planting, with its seed kept as text and decoded on
// each read. A mission is followed from "Bloqueada" through progress and claims to "Completada",
// or to "Fallida" when its time runs out. Several tests compare whole objects, to show that an
// operation left nothing else changed.
TEST(Parcela, ANewPlotIsUnlockedFreeAndPlain) {
  Parcela p(CellPos{-3, 5, 0});
  EXPECT_EQ(p.PosicionSerializada, "-3,5,0");
  EXPECT_TRUE(p.Desbloqueado);
  EXPECT_TRUE(p.Libre);
  EXPECT_EQ(p.MultiplicadorCrecimiento, 1.0f);
  EXPECT_EQ(p.FertilizanteId, 0);
  EXPECT_EQ(p.FertilizanteTimeRemain, 0.0f);
  EXPECT_EQ(p.TiempoDesbloqueo, 0.0f);
  EXPECT_FALSE(p.Construyendo);
  EXPECT_FALSE(p.SemillaPlantadaJson.has_value());
  EXPECT_FALSE(p.GetSemillaPlantada().has_value());
  EXPECT_EQ(p.GetPosicion(), (CellPos{-3, 5, 0}));
}

TEST(Parcela, FertilizerAndConstructionSteps) {
  Parcela p(CellPos{0, 0, 0});
  p.Fertilizar(2, 1.75f, 600.0f);
  EXPECT_EQ(p.MultiplicadorCrecimiento, 1.75f);
  EXPECT_EQ(p.FertilizanteId, 2);
  EXPECT_EQ(p.FertilizanteTimeRemain, 600.0f);
  p.QuitarFertilizar();
  // Equality with a new plot means the multiplier is back at 1, and the fertilizer id and
  // remaining time are back at 0.
  EXPECT_EQ(p, Parcela(CellPos{0, 0, 0}));
  p.Desbloqueado = false;
  p.Construyendo = true;
  p.TiempoDesbloqueo = 30.0f;
  // Has to undo all three fields set above: unlocked again, no longer under construction, and no
  // time left to wait.
  p.Desbloquear();
  EXPECT_EQ(p, Parcela(CellPos{0, 0, 0}));
}

TEST(Parcela, SeedsAreStoredAsTextAndEachReadIsNew) {
  Parcela p(CellPos{0, 0, 0});
  p.SetSemillaPlantada(Semilla(3, "Default"));
  EXPECT_EQ(p.SemillaPlantadaJson, SemillaJson::Encode(Semilla(3, "Default")));
  std::optional<Semilla> first = p.GetSemillaPlantada();
  ASSERT_TRUE(first.has_value());
  // Changes the decoded copy alone. To keep a new phase, the seed must be passed to
  // SetSemillaPlantada again.
  first->Fase = 4;
  EXPECT_EQ(p.GetSemillaPlantada()->Fase, 1);
  p.SetSemillaPlantada(std::nullopt);
  EXPECT_EQ(p.SemillaPlantadaJson, "");
  EXPECT_FALSE(p.GetSemillaPlantada().has_value());
}

TEST(Parcela, AnUnreadableSeedFailsAndAnUnwritableOneLeavesThePlotAlone) {
  Parcela p(CellPos{0, 0, 0});
  p.SemillaPlantadaJson = "{\"ID\":3";
  EXPECT_THROW(p.GetSemillaPlantada(), SemillaJsonError);
  p.SetSemillaPlantada(Semilla(2, "Default"));
  Semilla bad(5, "Default");
  // JSON cannot hold infinity, so encoding throws before the plot's text is replaced, and seed 2
  // is still planted.
  bad.TiempoPasado = std::numeric_limits<float>::infinity();
  EXPECT_THROW(p.SetSemillaPlantada(bad), SemillaJsonError);
  EXPECT_EQ(p.GetSemillaPlantada()->ID, 2);
}

TEST(Mision, ConstructorsStartLockedWithoutProgress) {
  Mision plain(1, "Cosecha", 2, 5, 100);
  EXPECT_EQ(plain.Estado, "Bloqueada");
  EXPECT_EQ(plain.ProgresoAcumulado, 0);
  EXPECT_EQ(plain.RecompensaMonedas, 100);
  // The optional fields count as true when they hold a value, so this also asks that no time limit
  // and no tier list are set.
  EXPECT_FALSE(plain.Escalable || plain.Especial || plain.LimiteTiempo || plain.Escalado);

  Mision tiered(1, "Cosecha", 1, std::vector<int>{1, 3, 5}, 20);
  EXPECT_EQ(tiered.ProgresoRequerido, 1);
  EXPECT_EQ(tiered.NivelEscaladoActual, 0);
  EXPECT_TRUE(tiered.Escalable);
  EXPECT_EQ(tiered.Escalado, (std::vector<int>{1, 3, 5}));

  // The type of the last argument picks the constructor: a float is a time limit, while a bool
  // marks a special mission, whose fifth argument is the id to unlock instead of a coin reward.
  Mision timed(2, "Rápido", 1, 3, 50, 120.0f);
  EXPECT_EQ(timed.LimiteTiempo, 120.0f);
  EXPECT_EQ(timed.RecompensaMonedas, 50);

  Mision special(8, "Mina", 3, 1, 1, true);
  EXPECT_TRUE(special.Especial);
  EXPECT_EQ(special.IDDesbloqueo, 1);
  EXPECT_FALSE(special.RecompensaMonedas.has_value());
}

TEST(Mision, ATieredMissionIsClaimedOncePerTarget) {
  Mision m(1, "Cosecha", 1, std::vector<int>{1, 3, 5, 10, 30, 50}, 20);
  const std::vector<int> targets{1, 3, 5, 10, 30, 50};
  for (size_t claim = 0; claim < targets.size(); ++claim) {
    EXPECT_EQ(m.ProgresoRequerido, targets[claim]);
    m.IncrementarProgreso(targets[claim]);
    EXPECT_TRUE(m.CompletarProgreso());
    // A claim before the last tier moves on to the next target and starts over: after 1 of 1, the
    // mission asks for 3 with progress 0. Progress is still counted while the state is
    // "Bloqueada". The last claim has no next target, so it completes the mission and keeps the
    // progress.
    if (claim + 1 < targets.size()) {
      EXPECT_EQ(m.ProgresoAcumulado, 0);
      EXPECT_EQ(m.Estado, "Bloqueada");
    }
  }
  EXPECT_EQ(m.Estado, "Completada");
  EXPECT_TRUE(m.CompletarProgreso());  // progress still meets the target
}

TEST(Mision, AClaimBelowTheTargetChangesNothing) {
  Mision m(1, "Cosecha", 1, 5, 10);
  m.IncrementarProgreso(4);
  Mision before = m;
  EXPECT_FALSE(m.CompletarProgreso());
  EXPECT_EQ(m, before);
}

TEST(Mision, WithoutATierIndexTheFirstClaimCompletes) {
  Mision m(1, "Cosecha", 1, std::vector<int>{1, 3}, 10);
  // Without an index the tier list is not followed, so the mission ends at target 1 and never asks
  // for 3.
  m.NivelEscaladoActual.reset();
  m.IncrementarProgreso(1);
  EXPECT_TRUE(m.CompletarProgreso());
  EXPECT_EQ(m.Estado, "Completada");
}

TEST(Mision, ASpecialMissionPrintsWhatItUnlocks) {
  Mision mine(8, "Mina", 1, 1, 1, true);
  mine.IncrementarProgreso(1);
  testing::internal::CaptureStdout();
  mine.CompletarProgreso();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Desbloqueaste 1\n");
  // A target of 0 is met without any progress. With no id to unlock, the line is still printed and
  // keeps the space after the word.
  Mision nothing(9, "Nada", 1, 0, std::nullopt, true);
  testing::internal::CaptureStdout();
  nothing.CompletarProgreso();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Desbloqueaste \n");
  Mision plain(1, "Cosecha", 1, 0, 5);
  testing::internal::CaptureStdout();
  plain.CompletarProgreso();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Mision, UnlockingComparesTheStateExactly) {
  Mision m(1, "Cosecha", 3, 5, 10);
  m.Desbloquear(2);
  EXPECT_EQ(m.Estado, "Bloqueada");
  // Reaching the required level exactly is enough.
  m.Desbloquear(3);
  EXPECT_EQ(m.Estado, "En Progreso");
  Mision lower(2, "x", 1, 5, 10);
  // The different case does not match "Bloqueada", so even level 10 against a required 1 leaves
  // the state alone.
  lower.Estado = "bloqueada";
  lower.Desbloquear(10);
  EXPECT_EQ(lower.Estado, "bloqueada");
}

TEST(Mision, TheTimeLimitFailsAMissionInAnyState) {
  Mision m(1, "Rápido", 1, 3, 10, 2.0f);
  m.Estado = "Completada";
  m.ActualizarTiempo(1.5f);
  EXPECT_EQ(m.Estado, "Completada");
  // 1.5 + 0.5 reaches the limit of 2.0 exactly, and that already fails the mission, although it
  // was completed.
  m.ActualizarTiempo(0.5f);
  EXPECT_EQ(m.Estado, "Fallida");
  Mision untimed(2, "x", 1, 3, 10);
  untimed.ActualizarTiempo(1e9f);
  EXPECT_EQ(untimed.Estado, "Bloqueada");
}

}  // namespace

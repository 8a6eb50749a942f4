// The record rule: a record keeping it is sound; one breaking it names each faulty member and is
// given back with only those members at their starting values (a plot whose crop was lost is
// free again); a record with nothing playable to put back (a mission's definition, a broken
// document, a key the game never reads) is made anew.
#include "store/RecordRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "store/AvisoPendiente.h"
#include "store/DocumentFields.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

namespace {

// A sound player whose values differ from the starting ones wherever a case checks the mended
// result: 490 coins against 500, a clock of 43300 against 43200, a mine cooldown of 20 against
// 300, level 3 against 1. A member put back can therefore be told from one left alone. The cases
// edit this text by exact match, so a change of spacing, order or number here must be made in them
// too. The broken document is its first 40 bytes, which end inside the name PiezasDes.
const std::string kPlayer =
    R"({"Id":1,"Agua":77,"Monedas":490,"PiezasDes":2,"Tiempo":43300,"CooldownBarco":10,"CooldownMina":20,)"
    R"("CooldownPozo":0,"Level":3,"Experience":40,"NivelAgua":1,"NivelMina":2,"NivelBarco":0,)"
    R"("UltimaConexion":"2026-05-04","DiaActualRacha":2})";
// The crop is JSON held inside a JSON string, so its quotes keep their backslashes in these raw
// strings. It is no document by itself, and a case that edits the crop must search for the escaped
// form.
const std::string kSeed = R"({\"ID\":1,\"Tipo\":\"Default\",\"Fase\":2,\"Marchito\":false,\"TiempoPasado\":12.5,)"
                          R"(\"Regada\":false,\"SeñalAguaActiva\":false,\"SeñalCosecharActiva\":false,)"
                          R"(\"ExperienciaPorCosecha\":10})";
// A planted plot: Libre is false because there is a crop. Its position must match both the key the
// cases pass and the cell used in starting(). It is built from kSeed, which therefore has to be
// defined above it.
const std::string kPlot =
    R"({"PosicionSerializada":"-2,-2,0","Desbloqueado":true,"Libre":false,)"
    R"("MultiplicadorCrecimiento":1,"TiempoDesbloqueo":0,"Construyendo":false,"FertilizanteId":0,)"
    R"("FertilizanteTimeRemain":0,"SemillaPlantadaJson":")" +
    kSeed + R"("})";
// Escalado has three tiers, so NivelEscaladoActual may be 0 to 2, and the case that sets 3 is the
// first value beyond the list. The two null members belong to a sound mission.
const std::string kMission =
    R"({"Id":2,"Titulo":"Planta cultivos","NivelRequerido":1,"RecompensaMonedas":200,"ProgresoRequerido":1,)"
    R"("ProgresoAcumulado":0,"LimiteTiempo":null,"Estado":"En Progreso","IDDesbloqueo":null,"Escalado":[1,3,5],)"
    R"("NivelEscaladoActual":0,"Escalable":true,"Especial":false})";

// Changes the first match only. A pattern that is not in the document makes find return npos, and
// replace then throws std::out_of_range, so a case cannot quietly run on an unedited record.
std::string replaced(std::string doc, const std::string& from, const std::string& to) {
  return doc.replace(doc.find(from), from.size(), to);
}

// An aggregate: a case that stops after remade leaves member and value at their defaults and skips
// the look into the mended record.
struct RuleCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* collection;
  // Passed apart from the document because the rule compares the two: an Id of 7 under key "1" is
  // faulty and mended to 1.
  const char* key;
  std::string doc;
  // Empty does not mean sound: a document cut short, or a plot under the key "a,b", names no
  // member and is still remade.
  std::vector<std::string> faultyMembers;  ///< in the order the rule names them
  bool remade;
  /// A member of the mended record and the value it must hold ("" when none is checked).
  const char* member = "";
  // Compared as the raw text in the document, so numbers, true and null are all written as
  // strings.
  const char* value = "";
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The document that faulty members take their starting values from. Missions, guides and notices
// get none here, yet a mission's progress and tier are still mended to 0.
std::string starting(const RuleCase& c) {
  if (std::string(c.collection) == "Player") return PlayerEntityRepository::StartingDocument();
  // The cell is fixed rather than read from the key, so the case whose key is no cell gets a
  // starting document as well.
  if (std::string(c.collection) == "Parcela") return ParcelaRepository::StartingDocument(CellPos{-2, -2, 0});
  return {};
}

class RecordRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RecordRule, NamesEachFaultyMemberAndMendsOnlyThose) {
  const RuleCase& c = GetParam();
  const store::RecordVerdict verdict =
      store::CheckRecord(c.collection, c.key, c.doc, starting(c), store_test::farmSizedLimits());
  // Comparing whole lists makes an extra, missing or reordered fault fail the case, as with Agua
  // before NivelBarco.
  std::vector<std::string> named;
  for (const store::MemberFault& f : verdict.faults) named.push_back(f.member);
  EXPECT_EQ(named, c.faultyMembers);
  // Checked apart from the names, since a named member can go either way: progress of -3 is
  // mended, while a missing ProgresoRequerido has the mission remade.
  EXPECT_EQ(verdict.remake, c.remade) << verdict.why;
  if (*c.member) {
    // Stops the case here, before the reader is given an empty document.
    ASSERT_FALSE(verdict.repaired.empty());
    const store::DocumentReader mended(verdict.repaired, c.collection);
    // The member looked at need not be the faulty one: a lost crop names only SemillaPlantadaJson,
    // yet Libre must turn from false to true, and missing coins must leave Agua at 77.
    EXPECT_EQ(std::string(*mended.RawValue(c.member)), c.value) << verdict.repaired;
    // Mended, it keeps the rule.
    EXPECT_TRUE(
        store::CheckRecord(c.collection, c.key, verdict.repaired, starting(c), store_test::farmSizedLimits()).sound());
  }
}

// Several cases mark the edge of a rule: phase -1 is sound and 9 is not, and a notice of
// kLongestTexto bytes is sound while one byte more has it remade.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRule,
    ::testing::Values(
        RuleCase{"ASoundPlayer", "Player", "1", kPlayer, {}, false},
        RuleCase{"ASoundPlot", "Parcela", "-2,-2,0", kPlot, {}, false},
        RuleCase{"ASoundMission", "Mision", "2", kMission, {}, false},
        RuleCase{"MissingCoinsKeepTheWater",
                 "Player",
                 "1",
                 replaced(kPlayer, R"("Monedas":490,)", ""),
                 {"Monedas"},
                 false,
                 "Agua",
                 "77"},
        RuleCase{"MissingCoinsComeBackAsTheStartingCoins",
                 "Player",
                 "1",
                 replaced(kPlayer, R"("Monedas":490,)", ""),
                 {"Monedas"},
                 false,
                 "Monedas",
                 "500"},
        RuleCase{"AHugeClockStartsAtNoon",
                 "Player",
                 "1",
                 replaced(kPlayer, "43300", "3.4e38"),
                 {"Tiempo"},
                 false,
                 "Tiempo",
                 "43200"},
        RuleCase{"AHugeCooldownIsNoWait",
                 "Player",
                 "1",
                 replaced(kPlayer, R"("CooldownMina":20)", R"("CooldownMina":1e19)"),
                 {"CooldownMina"},
                 false,
                 "CooldownMina",
                 "300"},
        RuleCase{"ALevelZero",
                 "Player",
                 "1",
                 replaced(kPlayer, R"("Level":3)", R"("Level":0)"),
                 {"Level"},
                 false,
                 "Level",
                 "1"},
        RuleCase{"AnIdThatIsNotTheKey",
                 "Player",
                 "1",
                 replaced(kPlayer, R"("Id":1)", R"("Id":7)"),
                 {"Id"},
                 false,
                 "Id",
                 "1"},
        RuleCase{"CoinsAsText", "Player", "1", replaced(kPlayer, "490", R"("490")"), {"Monedas"}, false},
        RuleCase{"TwoFaultsAreBothNamed",
                 "Player",
                 "1",
                 replaced(replaced(kPlayer, R"("Agua":77)", R"("Agua":-1)"), R"("NivelBarco":0)", R"("NivelBarco":4)"),
                 {"Agua", "NivelBarco"},
                 false},
        RuleCase{"ALostCropFreesThePlot",
                 "Parcela",
                 "-2,-2,0",
                 replaced(kPlot, kSeed, "hola"),
                 {"SemillaPlantadaJson"},
                 false,
                 "Libre",
                 "true"},
        RuleCase{"ACropPhaseBeyondItsLast",
                 "Parcela",
                 "-2,-2,0",
                 replaced(kPlot, R"(\"Fase\":2)", R"(\"Fase\":9)"),
                 {"SemillaPlantadaJson"},
                 false,
                 "SemillaPlantadaJson",
                 "null"},
        RuleCase{"AWitheredCropIsPhaseMinusOne",
                 "Parcela",
                 "-2,-2,0",
                 replaced(kPlot, R"(\"Fase\":2)", R"(\"Fase\":-1)"),
                 {},
                 false},
        RuleCase{"AFertilizerTheGameLacks",
                 "Parcela",
                 "-2,-2,0",
                 replaced(kPlot, R"("FertilizanteId":0)", R"("FertilizanteId":3)"),
                 {"FertilizanteId"},
                 false,
                 "FertilizanteId",
                 "0"},
        RuleCase{"APlotKeyThatIsNoCell", "Parcela", "a,b", kPlot, {}, true},
        RuleCase{"AMissionProgressBelowZeroStartsAtZero",
                 "Mision",
                 "2",
                 replaced(kMission, R"("ProgresoAcumulado":0)", R"("ProgresoAcumulado":-3)"),
                 {"ProgresoAcumulado"},
                 false,
                 "ProgresoAcumulado",
                 "0"},
        RuleCase{"AMissionTierBeyondItsList",
                 "Mision",
                 "2",
                 replaced(kMission, R"("NivelEscaladoActual":0)", R"("NivelEscaladoActual":3)"),
                 {"NivelEscaladoActual"},
                 false,
                 "NivelEscaladoActual",
                 "0"},
        RuleCase{"AMissionWithoutItsTargetIsMadeAnew",
                 "Mision",
                 "2",
                 replaced(kMission, R"("ProgresoRequerido":1,)", ""),
                 {"ProgresoRequerido"},
                 true},
        RuleCase{"ABrokenDocumentIsMadeAnew", "Player", "1", kPlayer.substr(0, 40), {}, true},
        RuleCase{"AGuideOnAStepThatIsNone", "PrimerosPasos", "1", R"({"Id":1,"Paso":11})", {"Paso"}, true},
        RuleCase{"ASoundNotice", "AvisoPendiente", "1", R"({"Texto":"Parte de tu partida estaba dañada."})", {}, false},
        RuleCase{"ANoticeThatIsNoText", "AvisoPendiente", "1", R"({"Texto":42})", {"Texto"}, true},
        RuleCase{"ANoticeOfTheLongestLengthIsSound",
                 "AvisoPendiente",
                 "1",
                 R"({"Texto":")" + std::string(store::AvisoPendiente::kLongestTexto, 'x') + R"("})",
                 {},
                 false},
        RuleCase{"ANoticeOneByteLonger",
                 "AvisoPendiente",
                 "1",
                 R"({"Texto":")" + std::string(store::AvisoPendiente::kLongestTexto + 1, 'x') + R"("})",
                 {"Texto"},
                 true},
        RuleCase{"ANoticeUnderAnotherKey", "AvisoPendiente", "2", R"({"Texto":"hola"})", {}, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace

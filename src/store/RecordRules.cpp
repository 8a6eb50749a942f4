#include "store/RecordRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "host/core/Date.h"
#include "store/AvisoPendiente.h"
#include "store/CellKey.h"
#include "store/DocumentFields.h"
#include "store/JsonScanner.h"
#include "store/Mision.h"
#include "store/SemillaJson.h"
#include "store/StoreException.h"

namespace store {
namespace {

enum class Kind {
  Key,    // the record's key again: must equal it
  Int,    // a whole number within [min, max]
  Float,  // a number within [min, max] (JSON has no infinity or NaN)
  Bool,
  Text,             // any text; with a max, of at most that many bytes
  OptionalInt,      // null or as Int
  OptionalFloat,    // null or as Float
  OptionalIntList,  // null or a list of whole numbers within [min, max]
  OptionalDate,     // null, "" or a "yyyy-MM-dd" date
  State,            // one of the four mission states
  OptionalSeed,     // null, "" or a seed of the crop catalogue
};

// Ranges that come from the game's catalogues, not from the table.
enum class Catalogue { None, AnimalType, AnimalPhase, Fertilizer, TierIndex };

struct MemberRule {
  const char* name;
  Kind kind;
  double min = 0;
  double max = 0;
  Catalogue catalogue = Catalogue::None;
  // The JSON text a faulty member is set back to; nullptr: the starting record's value.
  const char* fallback = nullptr;
};

constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
// A wait of the game (a cooldown, a build, a fertilizer, a phase of growth) is hours of game
// time: a week is well beyond any of them, and far from where a float stops holding seconds.
constexpr double kWeek = 7 * 86400.0;
// The cooldowns count down from at most 24000 game seconds (the boat at level 0).
constexpr double kDay = 86400.0;
// The game clock counts every game second since the farm began: a million game days is
// about 2700 years of play, and any such time still converts to whole seconds exactly.
constexpr double kLongestClock = 1e6 * 86400.0;
// The level pill is laid out for three digits, far beyond any level a farm reaches (from level
// 94 on the experience threshold no longer fits an int32, which the level curve saturates).
constexpr double kHighestLevel = 999;

const std::vector<MemberRule> kPlayer{
    {"Id", Kind::Key},
    {"Agua", Kind::Int, 0, kInt32Max},
    {"Monedas", Kind::Int, 0, kInt32Max},
    {"PiezasDes", Kind::Int, 0, kInt32Max},
    {"Tiempo", Kind::Float, 0, kLongestClock},
    {"CooldownBarco", Kind::Float, 0, kDay},
    {"CooldownMina", Kind::Float, 0, kDay},
    {"CooldownPozo", Kind::Float, 0, kDay},
    {"Level", Kind::Int, 1, kHighestLevel},
    {"Experience", Kind::Int, 0, kInt32Max},
    {"NivelAgua", Kind::Int, 0, 3},
    {"NivelMina", Kind::Int, 0, 3},
    {"NivelBarco", Kind::Int, 0, 3},
    {"UltimaConexion", Kind::OptionalDate},
    {"DiaActualRacha", Kind::Int, 0, 7},
};

const std::vector<MemberRule> kParcela{
    {"PosicionSerializada", Kind::Key},
    {"Desbloqueado", Kind::Bool},
    {"Libre", Kind::Bool},
    {"MultiplicadorCrecimiento", Kind::Float, 0, 10},
    {"TiempoDesbloqueo", Kind::Float, 0, kWeek},
    {"Construyendo", Kind::Bool},
    {"FertilizanteId", Kind::Int, 0, 0, Catalogue::Fertilizer},
    {"FertilizanteTimeRemain", Kind::Float, 0, kWeek},
    {"SemillaPlantadaJson", Kind::OptionalSeed},
};

const std::vector<MemberRule> kAnimal{
    {"PosicionSerializada", Kind::Key}, {"TipoAnimal", Kind::Int, 0, 0, Catalogue::AnimalType},
    {"Edad", Kind::Float, 0, kWeek},    {"faseCrecimiento", Kind::Int, 0, 0, Catalogue::AnimalPhase},
    {"SenalComida", Kind::Bool},
};

// A mission's definition (title, targets, rewards) comes from the game's list: a record whose
// definition is damaged is made anew from it. Its progress and state the rule sets back itself.
const std::vector<MemberRule> kMision{
    {"Id", Kind::Key},
    {"Titulo", Kind::Text},
    {"NivelRequerido", Kind::Int, 0, kInt32Max},
    {"RecompensaMonedas", Kind::OptionalInt, 0, kInt32Max},
    {"ProgresoRequerido", Kind::Int, 0, kInt32Max},
    {"ProgresoAcumulado", Kind::Int, 0, kInt32Max, Catalogue::None, "0"},
    // A timed mission counts down past 0 in the frame it fails.
    {"LimiteTiempo", Kind::OptionalFloat, -kWeek, kWeek},
    {"Estado", Kind::State, 0, 0, Catalogue::None, "\"Bloqueada\""},
    {"IDDesbloqueo", Kind::OptionalInt, 0, kInt32Max},
    {"Escalado", Kind::OptionalIntList, 0, kInt32Max},
    {"NivelEscaladoActual", Kind::OptionalInt, 0, 0, Catalogue::TierIndex, "0"},
    {"Escalable", Kind::Bool},
    {"Especial", Kind::Bool},
};

const std::vector<MemberRule> kPrimerosPasos{
    {"Id", Kind::Key},
    {"Paso", Kind::Int, 1, 10},
};

// The notice a repair left for the player: a text the game shows whole, so of a sensible length.
const std::vector<MemberRule> kAvisoPendiente{
    {"Texto", Kind::Text, 0, static_cast<double>(AvisoPendiente::kLongestTexto)},
};

const std::vector<MemberRule>* rulesOf(std::string_view collection) {
  if (collection == "Player") return &kPlayer;
  if (collection == "Parcela") return &kParcela;
  if (collection == "Animal") return &kAnimal;
  if (collection == "Mision") return &kMision;
  if (collection == "PrimerosPasos") return &kPrimerosPasos;
  if (collection == "AvisoPendiente") return &kAvisoPendiente;
  return nullptr;
}

bool textKeyed(std::string_view collection) { return collection == "Parcela" || collection == "Animal"; }

std::string number(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}

std::string outside(double min, double max) { return "fuera de " + number(min) + " a " + number(max); }

// The checks of one record, member by member, with what the earlier members held.
class RecordChecker {
 public:
  RecordChecker(const DocumentReader& reader, std::string_view key, bool textKey, const RecordLimits& limits)
      : r_(reader), key_(key), textKey_(textKey), limits_(limits) {}

  // "" when the member keeps the rule, else what is wrong with it.
  std::string Check(const MemberRule& rule) {
    if (!r_.Has(rule.name)) return "falta";
    try {
      return CheckValue(rule);
    } catch (const StoreException&) {
      return expected(rule.kind);
    } catch (const SemillaJsonError& e) {
      return std::string("no es una semilla: ") + e.what();
    }
  }

 private:
  static std::string expected(Kind kind) {
    switch (kind) {
      case Kind::Int:
      case Kind::OptionalInt: return "no es un número entero";
      case Kind::Float:
      case Kind::OptionalFloat: return "no es un número";
      case Kind::Bool: return "no es verdadero o falso";
      case Kind::OptionalIntList: return "no es una lista de números enteros";
      default: return "no es un texto";
    }
  }

  bool IsNull(const char* name) const { return r_.RawValue(name)->front() == 'n'; }

  std::string Range(double value, double min, double max) const {
    return value >= min && value <= max ? std::string() : outside(min, max);
  }

  std::string CheckValue(const MemberRule& rule) {
    const char* name = rule.name;
    switch (rule.kind) {
      case Kind::Key:
        if (textKey_) return r_.OptionalText(name).value_or("") == key_ ? "" : "no es la clave del registro";
        return std::to_string(r_.Int32(name)) == key_ ? "" : "no es la clave del registro";
      case Kind::Int:
        if (IsNull(name)) return expected(rule.kind);
        return CheckInt(rule, r_.Int32(name));
      case Kind::OptionalInt:
        if (IsNull(name)) return {};
        return CheckInt(rule, r_.Int32(name));
      case Kind::Float:
        if (IsNull(name)) return expected(rule.kind);
        return Range(r_.Float(name), rule.min, rule.max);
      case Kind::OptionalFloat:
        if (IsNull(name)) return {};
        return Range(r_.Float(name), rule.min, rule.max);
      case Kind::Bool: r_.Bool(name); return {};
      case Kind::Text: {
        if (IsNull(name)) return expected(rule.kind);
        const std::size_t bytes = r_.Text(name).size();
        if (rule.max > 0 && static_cast<double>(bytes) > rule.max)
          return "más largo de " + number(rule.max) + " bytes (" + std::to_string(bytes) + ")";
        return {};
      }
      case Kind::OptionalIntList: {
        const auto list = r_.OptionalInt32List(name);
        if (list) {
          for (std::int32_t v : *list)
            if (std::string out = Range(v, rule.min, rule.max); !out.empty()) return "un elemento está " + out;
          tiers_ = list->size();
        }
        return {};
      }
      case Kind::OptionalDate: {
        const auto text = r_.OptionalText(name);
        if (!text || text->empty() || host::Date::parse(*text)) return {};
        return "no es una fecha";
      }
      case Kind::State: {
        if (IsNull(name)) return expected(rule.kind);
        const std::string state = r_.Text(name);
        for (const char* known :
             {Mision::EstadoBloqueada, Mision::EstadoEnProgreso, Mision::EstadoCompletada, Mision::EstadoFallida})
          if (state == known) return {};
        return "no es un estado de misión";
      }
      case Kind::OptionalSeed: return CheckSeed(r_.OptionalText(name));
    }
    return {};
  }

  std::string CheckInt(const MemberRule& rule, std::int32_t value) {
    double min = rule.min, max = rule.max;
    switch (rule.catalogue) {
      case Catalogue::None: break;
      case Catalogue::Fertilizer: max = limits_.fertilizers; break;
      case Catalogue::AnimalType:
        max = static_cast<double>(limits_.animalPhases.size());
        animalType_ = value;
        break;
      case Catalogue::AnimalPhase: {
        // Fed once more than its phases when it is ready to be let go; an empty pen has none.
        const auto& phases = limits_.animalPhases;
        if (animalType_ >= 1 && static_cast<std::size_t>(animalType_) <= phases.size())
          max = phases[static_cast<std::size_t>(animalType_ - 1)] + 1;
        else
          max = phases.empty() ? 0 : *std::max_element(phases.begin(), phases.end()) + 1;
        break;
      }
      case Catalogue::TierIndex: max = tiers_ > 0 ? static_cast<double>(tiers_ - 1) : kInt32Max; break;
    }
    return Range(value, min, max);
  }

  std::string CheckSeed(const std::optional<std::string>& text) const {
    if (!text || text->empty()) return {};
    const Semilla seed = SemillaJson::Decode(*text);
    const auto& crops = limits_.cropPhases;
    if (seed.ID < 1 || static_cast<std::size_t>(seed.ID) > crops.size())
      return "la semilla es de un cultivo que no existe (" + std::to_string(seed.ID) + ")";
    // A withered crop's phase is -1.
    const std::int32_t phases = crops[static_cast<std::size_t>(seed.ID - 1)];
    if (seed.Fase < -1 || seed.Fase > phases) return "la fase de la semilla está " + outside(-1, phases);
    if (std::string out = Range(seed.TiempoPasado, 0, kWeek); !out.empty())
      return "el tiempo de la semilla está " + out;
    if (seed.ExperienciaPorCosecha < 0) return "la experiencia de la semilla es negativa";
    return {};
  }

  const DocumentReader& r_;
  std::string_view key_;
  bool textKey_;
  const RecordLimits& limits_;
  std::int32_t animalType_ = 0;
  std::size_t tiers_ = 0;
};

// A key the game would look the record up by.
std::string keyProblem(std::string_view collection, std::string_view key) {
  if (textKeyed(collection)) {
    try {
      if (CellKey::Serialize(CellKey::Deserialize(key)) == key) return {};
    } catch (const std::exception&) {
    }
    return "la clave no es una casilla";
  }
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (ec != std::errc() || end != key.data() + key.size() || id < std::numeric_limits<std::int32_t>::min() ||
      id > std::numeric_limits<std::int32_t>::max())
    return "la clave no es un número";
  if (collection == "PrimerosPasos" && id != 1) return "la clave no es la de la guía";
  if (collection == "AvisoPendiente" && id != AvisoPendiente::kId) return "la clave no es la del aviso";
  return {};
}

std::string keyJson(std::string_view key, bool textKey) {
  if (!textKey) return std::string(key);
  std::string out;
  json::appendString(out, key);
  return out;
}

}  // namespace

std::vector<std::string_view> RuleMembers(std::string_view collection) {
  std::vector<std::string_view> names;
  if (const auto* rules = rulesOf(collection))
    for (const MemberRule& rule : *rules) names.push_back(rule.name);
  return names;
}

RecordVerdict CheckRecord(std::string_view collection, std::string_view key, std::string_view doc,
                          std::string_view starting, const RecordLimits& limits) {
  RecordVerdict verdict;
  const std::vector<MemberRule>* rules = rulesOf(collection);
  if (!rules) {
    verdict.remake = true;
    verdict.why = "no es una colección del juego";
    return verdict;
  }
  if (std::string problem = keyProblem(collection, key); !problem.empty()) {
    verdict.remake = true;
    verdict.why = problem;
    return verdict;
  }
  std::optional<DocumentReader> reader;
  try {
    reader.emplace(doc, collection);
  } catch (const StoreException& e) {
    verdict.remake = true;
    verdict.why = e.what();
    return verdict;
  }
  std::optional<DocumentReader> startingReader;
  if (!starting.empty()) startingReader.emplace(starting, collection);  // the game's own text

  const bool textKey = textKeyed(collection);
  RecordChecker checker(*reader, key, textKey, limits);
  std::vector<std::pair<const char*, std::string>> values;
  bool seedLost = false;
  for (const MemberRule& rule : *rules) {
    std::string value;
    if (std::string what = checker.Check(rule); what.empty()) {
      value = std::string(*reader->RawValue(rule.name));
    } else {
      verdict.faults.push_back({rule.name, std::move(what)});
      if (rule.kind == Kind::OptionalSeed) seedLost = true;
      if (rule.kind == Kind::Key)
        value = keyJson(key, textKey);
      else if (rule.fallback)
        value = rule.fallback;
      else if (startingReader && startingReader->Has(rule.name))
        value = std::string(*startingReader->RawValue(rule.name));
      else
        verdict.remake = true;
    }
    values.emplace_back(rule.name, std::move(value));
  }
  // A name the game never writes is damage too (one flipped bit in a name shows here), and
  // is left out of the mended record.
  for (std::string_view name : reader->Names())
    if (std::none_of(rules->begin(), rules->end(), [&](const MemberRule& r) { return name == r.name; }))
      verdict.faults.push_back({std::string(name), "no es un miembro del registro"});
  if (verdict.remake) {
    verdict.why = "no se puede rehacer solo lo dañado";
    return verdict;
  }
  if (verdict.faults.empty()) return verdict;
  std::string repaired = "{";
  for (auto& [name, value] : values) {
    // A plot whose crop was lost is free again, so that it can be planted.
    if (seedLost && std::string_view(name) == "Libre") value = "true";
    if (repaired.size() > 1) repaired.push_back(',');
    json::appendString(repaired, name);
    repaired.push_back(':');
    repaired += value;
  }
  repaired.push_back('}');
  verdict.repaired = std::move(repaired);
  return verdict;
}

}  // namespace store

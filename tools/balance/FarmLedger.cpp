#include "FarmLedger.h"

#include <algorithm>

#include "FarmCounters.h"
#include "farm/TileMap_plant_controler.h"
#include "host/scene/GameObject.h"

namespace balance {
namespace {

// Crops that do not ask for water are read every this many frames: a crop needs far longer
// than that to go from asking to withering, and reading every seed each frame would double
// the farm's own work. Crops that ask are read every frame.
constexpr std::int64_t kQuietEvery = 10;

double minuteOf(std::int64_t frame) { return static_cast<double>(frame) / kFramesPerSecond / 60; }

}  // namespace

FarmLedger::FarmLedger(BalanceGame& game) : game_(game), slots_(ParcelaMap::kCapacity) {
  game_.watchFrames([this] { watch(); });
}

void FarmLedger::watch() {
  const TileMap_plant_controler& farm = game_.farm();
  if (!farm.object().activeInHierarchy()) return;  // a minigame is played: the farm stands still
  ++frames_;
  const bool away = away_ && away_();
  bool anyThirsty = false;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = farm.parcelas.slot(i);
    look(i, e, waterShort_);
    if (slots_[i].thirsty) anyThirsty = true;
    if (slots_[i].thirsty && away) slots_[i].awaySeen = true;
  }
  // The counters are read as the well and the HUD change them, a few times a second.
  if (frames_ % kQuietEvery != 0) return;
  const int cost = wateringCostNow(game_);
  waterShort_ = cost > 0 && readCounters(game_).water < cost;
  const bool waitsNow = anyThirsty && waterShort_;
  if (waitsNow && !waiting_) waits_.push_back({minuteOf(game_.frame()), 0});
  waiting_ = waitsNow;
  if (waiting_ && !away) waits_.back().seconds += static_cast<double>(kQuietEvery) / kFramesPerSecond;
}

void FarmLedger::look(std::size_t index, const ParcelaMap::Entrada& e, bool waterShort) {
  Slot& s = slots_[index];
  const bool seeded = e.presente && !e.semillaDañada && !e.parcela.Libre && e.parcela.SemillaPlantadaJson &&
                      !e.parcela.SemillaPlantadaJson->empty();
  if (!seeded) {
    if (s.seeded && !s.withered) {
      note(Event::Harvested);
      if (firstHarvest_ < 0) firstHarvest_ = minuteOf(game_.frame());
    }
    s = Slot{};
    return;
  }
  if (!s.seeded) {
    s = Slot{};
    s.seeded = true;
    if (firstPlanting_ < 0) firstPlanting_ = minuteOf(game_.frame());
    note(Event::Planted);
  }
  if (s.withered || (!s.thirsty && (frames_ + static_cast<std::int64_t>(index)) % kQuietEvery != 0)) return;
  const std::optional<Semilla> seed = e.parcela.GetSemillaPlantada();
  const TileMap_plant_controler& farm = game_.farm();
  if (!seed || seed->ID < 1 || static_cast<std::size_t>(seed->ID) > farm.cultivos.size()) return;
  const Cultivo& crop = farm.cultivos[static_cast<std::size_t>(seed->ID - 1)];
  if (seed->Marchito) {
    s.withered = true;
    s.thirsty = false;
    note(s.awaySeen ? Event::WitheredAway : s.shortSeen ? Event::WitheredShort : Event::Withered);
    return;
  }
  s.thirsty = seed->Fase < crop.numFases && !seed->Regada && seed->TiempoPasado >= crop.tiempoDeEspera;
  if (!s.thirsty) {
    s.awaySeen = s.shortSeen = false;  // watered: a new thirst starts afresh
  } else if (waterShort) {
    s.shortSeen = true;
  }
}

FarmLedger::Crops FarmLedger::upTo(double minutes) const {
  Crops c;
  for (const auto& [event, frame] : events_) {
    if (minuteOf(frame) > minutes) break;
    switch (event) {
      case Event::Planted: ++c.planted; break;
      case Event::Harvested: ++c.harvested; break;
      case Event::WitheredAway: ++c.witheredWhileAway, ++c.withered; break;
      case Event::WitheredShort: ++c.witheredShortOfWater, ++c.withered; break;
      case Event::Withered: ++c.withered; break;
    }
  }
  return c;
}

FarmLedger::WaterWait FarmLedger::longestWaterWait(double fromMinute) const {
  WaterWait longest;
  for (const WaterWait& w : waits_)
    if (w.startsAtMinute >= fromMinute && w.seconds > longest.seconds) longest = w;
  return longest;
}

}  // namespace balance

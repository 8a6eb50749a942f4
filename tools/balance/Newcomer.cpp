#include "Newcomer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "ClosableScreens.h"
#include "Economics.h"
#include "FarmCounters.h"
#include "PlotViews.h"
#include "animals/AnimalsControler.h"
#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/RectLayout.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/world/AnimalNames.h"
#include "layout/kit/PurchaseConfirmation.h"

namespace balance {
namespace names = layout::farm::names;
namespace {

constexpr const char* kPlotMap = "MapaParcelas";
constexpr std::int64_t kGlanceFrames = 15;  // a look at the farm when nothing is noticed yet
constexpr int kHighestMission = 7;
// After a withered crop it tries one more crop growing each time this passes quietly.
constexpr std::int64_t kDareAgainFrames = 3 * 60 * kFramesPerSecond;
constexpr int kFewestCrops = 3;
// Chickens: how many pens it fills when the missions ask for chickens and when they do not,
// and how many chickens' lives (bought and fed) count as coins to spare.
constexpr int kPensForAMission = 4, kPensToSpare = 2, kSpareLives = 10;
// The well's row in the shop.
constexpr const char* kWellPrice = "PrecioPozo";
constexpr const char* kUpgradeWell = "BotonMejorarPozo";
// The missions screen's entry of "Cría 10 pollos" while it is in progress.
constexpr const char* kChickenMission = "EntradaMision5";
// The farm's call when a crop starts asking for water.
constexpr const char* kThirstChime = "pide_agua";
// The line at the foot of the farm when the water runs out soon, and when it is gone.
constexpr const char* kWaterRunsOut = "El agua se acaba";
constexpr const char* kNoWater = "Sin agua";
// While it looks away it listens: a call is heard within this many frames.
constexpr std::int64_t kListenFrames = 6;
// It finds the tending drag after its first minutes on the farm (the guide does not teach it).
constexpr std::int64_t kFindsDragAfterFrames = 5 * 60 * kFramesPerSecond;
// The longest drag it makes, in plots: a short path under one finger.
constexpr std::size_t kLongestDrag = 6;

// A price as the shop shows it ("$2000"); 0 for "Max" or nothing.
int shownPrice(const std::string& text) { return text.size() > 1 && text[0] == '$' ? std::atoi(text.c_str() + 1) : 0; }

std::string cellKey(const char* what, const CellPos& c) {
  return std::string(what) + ":" + std::to_string(c.x) + "," + std::to_string(c.y);
}

}  // namespace

Newcomer::Newcomer(BalanceGame& game, std::uint64_t seed, bool soundOn)
    : game_(game),
      pace_(seed * 0x9E3779B97F4A7C15ull + 7),
      hands_(game, pace_),
      fishing_(game, hands_, pace_),
      mine_(game, hands_, pace_),
      soundOn_(soundOn) {
  nextAway_ = pace_.framesUntilLookingAway();
}

void Newcomer::listen(std::int64_t now) {
  // Each call for water since the last step. Looking at the farm it tells nothing the drop
  // does not; looking away it may bring the newcomer back, once it has turned to the phone.
  const int chimes = game_.timesPlayed(kThirstChime);
  for (; chimesHeard_ < chimes; ++chimesHeard_) {
    if (!soundOn_ || now >= awayUntil_ || !pace_.heedsChime()) continue;
    const std::int64_t back = now + pace_.noticeFrames();
    if (back >= awayUntil_) continue;
    tally_.chimeReturns += !cutShort_;  // a look away, however many calls shorten it
    cutShort_ = true;
    awayUntil_ = back;
  }
}

int Newcomer::growing() const {
  const std::vector<PlotView> plots = plotViews(game_.farm());
  return static_cast<int>(std::count_if(plots.begin(), plots.end(), [](const PlotView& p) { return p.growing(); }));
}

std::vector<Newcomer::Sign> Newcomer::signsInView() const {
  std::vector<Sign> out;
  const bool guide = game_.shown(names::kFirstSteps);
  for (const char* s : {"PantallaRacha", "PanelNivel", "AvisoPartida", "ConfirmarCompra", "PanelPlantarOFertilizar",
                        "SeleccionadorSemilla", "SeleccionadorFertilizante", "PanelCorral", "PanelDesbloqueo", "Tienda",
                        "PantallaMisiones", "PanelGranero"}) {
    // The guide points into the plant panel and the seed picker: they are its steps.
    const bool guided =
        guide && (std::string_view(s) == names::kPlantPanel || std::string_view(s) == "SeleccionadorSemilla");
    if (!guided && game_.shown(s)) out.push_back({Kind::Screen, std::string("screen:") + s, {}});
  }
  if (guide && gloveShown())
    out.push_back({Kind::Guide, "guide:" + game_.label(names::kFirstStepsText).value_or(""), {}});

  // What each plot's sign shows, or its bare earth.
  for (const PlotView& p : plotViews(game_.farm())) {
    switch (p.wants) {
      case PlotWants::Planting:
        if (!guide) out.push_back({Kind::Free, cellKey("free", p.cell), p.cell});
        break;
      case PlotWants::Clearing: out.push_back({Kind::Withered, cellKey("withered", p.cell), p.cell}); break;
      case PlotWants::Harvest: out.push_back({Kind::Harvest, cellKey("ripe", p.cell), p.cell}); break;
      case PlotWants::Water: out.push_back({Kind::Water, cellKey("water", p.cell), p.cell, p.thirst}); break;
      case PlotWants::Nothing: break;
    }
  }
  // A screen over the farm hides it: nothing else is seen until it is closed.
  if (!out.empty() && out.front().kind == Kind::Screen) {
    std::erase_if(out, [](const Sign& s) { return s.kind != Kind::Screen; });
    return out;
  }
  // The well takes no press while a panel stands over the farm (the guide's panel steps).
  const bool panel = game_.shown(names::kPlantPanel) || game_.shown("SeleccionadorSemilla");
  if (game_.shown("AguaAble") && !panel) out.push_back({Kind::Well, "well", {}});
  if (guide) return out;  // a newcomer does what the guide shows first
  if (game_.shown(names::kMissionsMark) && !ignoreMissionMark_) out.push_back({Kind::Missions, "missions", {}});
  if (game_.label(names::kBoatWait).value_or("") == "Listo") out.push_back({Kind::Boat, "boat", {}});
  if (game_.label(names::kMineWait).value_or("") == "Listo") out.push_back({Kind::Mine, "mine", {}});
  penSigns(out);
  if (tokenHoped_)
    if (const std::optional<CellPos> block = blockForSale(game_.land())) out.push_back({Kind::Land, "land", *block});
  // The shop: a first look once the guide is done, another when the coins have doubled since
  // the last, and a visit to buy when the well's price it read there is paid with enough left
  // to replant.
  const int coins = readCounters(game_).coins;
  if (coinsAtShopLook_ < 0 || coins >= 2 * std::max(coinsAtShopLook_, 1) || wantsBetterWell(wellPrice_))
    out.push_back({Kind::Shop, "shop", {}});
  return out;
}

int Newcomer::replantingReserve() const {
  const layout::farm::CropContent* crop = cropToPlant();
  return crop ? crop->precio * 16 : 0;
}

bool Newcomer::wantsBetterWell(int price) const {
  // Worth it while the water would not see every plot through a crop (three waterings each),
  // and paid with enough left to replant.
  const Counters c = readCounters(game_);
  return price > 0 && c.coins >= price + replantingReserve() &&
         c.water < plotsOwned(game_.farm()) * 3 * kWaterPerWatering;
}

void Newcomer::penSigns(std::vector<Sign>& out) const {
  const AnimalsControler& pens = game_.pens();
  const bool buying = wantsChicken();
  const int coins = readCounters(game_).coins;
  bool emptyPen = false;
  for (const AnimalPen& pen : pens.AnimalPens) {
    if (pen.sinLeer || pen.tilePositions.empty()) continue;
    const CellPos cell = pen.tilePositions.front();
    const auto record = pens.AnimalLDB.find(cell);
    if (record == pens.AnimalLDB.end()) continue;
    const Animal& a = record->second;
    if (a.TipoAnimal == 0) {
      // One empty pen at a time draws its eye: the first it can reach.
      if (buying && !emptyPen) out.push_back({Kind::Animal, cellKey("pen", cell), cell}), emptyPen = true;
      continue;
    }
    if (a.TipoAnimal < 1 || static_cast<std::size_t>(a.TipoAnimal) > pens.AnimalsInfo.size()) continue;
    const AnimalInfo& info = pens.AnimalsInfo[static_cast<std::size_t>(a.TipoAnimal - 1)];
    // What its sign shows: ready, or hungry (fed only when the coins pay for it).
    if (a.faseCrecimiento > info.numFases)
      out.push_back({Kind::Pen, cellKey("ready", cell), cell});
    else if (a.SenalComida && a.faseCrecimiento < info.numFases && coins >= info.valorAlimento)
      out.push_back({Kind::Pen, cellKey("hungry", cell), cell});
  }
}

bool Newcomer::wantsChicken() const {
  const layout::farm::AnimalContent& chicken = layout::farm::animalCatalogue().front();
  const Counters c = readCounters(game_);
  if (chicken.nivelDesbloqueo > c.level) return false;
  int owned = 0;
  for (const auto& [cell, animal] : game_.pens().AnimalLDB) owned += animal.TipoAnimal != 0;
  // Its whole life paid for (the chicken and its feedings) with enough left to replant; with
  // no mission asking, only out of coins to spare.
  const int life = chicken.precio + chicken.numFases * chicken.valorAlimento;
  const int spare = chickenMission_ ? life : kSpareLives * life;
  return owned < (chickenMission_ ? kPensForAMission : kPensToSpare) && c.coins >= replantingReserve() + spare;
}

void Newcomer::buyChicken(const CellPos& pen) {
  const layout::farm::AnimalContent& chicken = layout::farm::animalCatalogue().front();
  then([this, pen] { return hands_.tapPen(pen); });
  then([this, button = std::string(chicken.button)] {
    return game_.shown(names::kPenPanel) ? hands_.press(button) : -1;
  });
  then([this] { return hands_.press(names::kBuyAnimal); });
  then([this] {
    // It asks first; bought when the panel has closed.
    const std::int64_t r =
        game_.shown(layout::farm::names::kPurchase) ? hands_.press(layout::farm::names::kPurchaseConfirm) : 1;
    tally_.animalsBought += r >= 0 && !game_.shown(names::kPenPanel);
    return r;
  });
}

std::int64_t Newcomer::readShop() {
  if (!game_.shown(names::kUpgradesScreen)) return -1;
  // "$2000", or "Max" when the well is at the top.
  wellPrice_ = shownPrice(game_.label(kWellPrice).value_or(""));
  coinsAtShopLook_ = readCounters(game_).coins;
  if (!wantsBetterWell(wellPrice_)) return hands_.press(names::kCloseShop);
  then([this] {
    return game_.shown(layout::farm::names::kPurchase) ? hands_.press(layout::farm::names::kPurchaseConfirm) : -1;
  });
  then([this] {
    // Bought when the shop shows the next level's price.
    const int next = shownPrice(game_.label(kWellPrice).value_or(""));
    tally_.wellUpgrades += next != wellPrice_;
    wellPrice_ = next;
    return hands_.press(names::kCloseShop);
  });
  return hands_.press(kUpgradeWell);
}

const layout::farm::CropContent* Newcomer::cropToPlant() const {
  const Counters c = readCounters(game_);
  const layout::farm::CropContent* newest = nullptr;
  for (const auto& crop : layout::farm::cropCatalogue())
    if (crop.nivelRequerido <= c.level && crop.precio <= c.coins &&
        (!newest || crop.nivelRequerido >= newest->nivelRequerido))
      newest = &crop;
  return newest;
}

void Newcomer::watchEntries(std::int64_t now) {
  for (auto [watch, label] : {std::pair{&boatReady_, names::kBoatWait}, std::pair{&mineReady_, names::kMineWait}}) {
    const bool ready = game_.label(label).value_or("") == "Listo";
    if (watch->ready && lookedAtFarm_) watch->stood += now - lastStep_;
    if (!ready) watch->longestFrames = std::max(watch->longestFrames, watch->stood), watch->stood = 0;
    watch->ready = ready;
  }
  lastStep_ = now;
}

std::int64_t Newcomer::step() {
  watchEntries(game_.frame());
  const std::int64_t rest = look();
  // Until the next step it looks at the farm, or away, or at a minigame; while the guide
  // shows, it follows the guide first.
  lookedAtFarm_ = !fishing_.shown() && !mine_.shown() && !away() && !game_.shown(names::kFirstSteps);
  return rest;
}

std::int64_t Newcomer::look() {
  const std::int64_t now = game_.frame();
  if (fishing_.shown()) {
    const std::int64_t wait = fishing_.step();
    if (fishing_.wins() > winsSeen_) winsSeen_ = fishing_.wins(), tokenHoped_ = true;
    return wait;
  }
  hands_.liftThumbs();
  if (mine_.shown()) return mine_.step();
  listen(now);
  if (now < awayUntil_) return std::min(awayUntil_ - now, kListenFrames);
  if (now >= nextAway_ && queue_.empty()) {
    awayUntil_ = now + PersonPace::awayFrames();
    nextAway_ = awayUntil_ + pace_.framesUntilLookingAway();
    ++tally_.looksAway;
    cutShort_ = false;
    return kListenFrames;
  }
  if (!queue_.empty()) {
    const Input input = std::move(queue_.front());
    queue_.pop_front();
    const std::int64_t rest = input();
    if (rest >= 0) return std::max<std::int64_t>(1, rest);
    queue_.clear();  // the screen is not what it expected: put it right and look again
    closeScreens();
    return kGlanceFrames;
  }

  // Each sign is noticed a reaction's time after it came into view (or after looking back).
  const std::vector<Sign> signs = signsInView();
  std::map<std::string, std::int64_t> still;
  std::vector<const Sign*> noticed;
  for (const Sign& s : signs) {
    const auto seen = noticedAt_.find(s.key);
    const std::int64_t at = seen != noticedAt_.end() ? seen->second : now + pace_.noticeFrames();
    still.emplace(s.key, at);
    if (at <= now) noticed.push_back(&s);
  }
  noticedAt_ = std::move(still);
  std::stable_sort(noticed.begin(), noticed.end(), [](const Sign* a, const Sign* b) {
    return a->kind < b->kind || (a->kind == b->kind && a->kind == Kind::Water && a->thirst > b->thirst);
  });
  // The first noticed sign that it acts on, in that order. One that comes to nothing (a free
  // plot it will not plant now, a thirsty crop with the counter empty) is passed over for the
  // next, as a person looks on to the boat when the plots do not want them, and is seen anew
  // later; the others of its kind would come to nothing for the same reason.
  std::optional<Kind> refused;
  for (const Sign* s : noticed) {
    if (refused && s->kind == *refused) continue;
    const Sign chosen = *s;
    const std::int64_t rest = act(chosen, noticed);
    if (rest >= 0) return std::max<std::int64_t>(1, rest);
    noticedAt_.erase(chosen.key);
    if (chosen.kind == Kind::Free || chosen.kind == Kind::Water) refused = chosen.kind;
  }
  return kGlanceFrames;
}

bool Newcomer::waterWarned() const {
  // The line at the foot of the farm says the water runs out soon, or is gone: a newcomer who
  // reads it plants nothing more until it says something else.
  const std::string line = game_.label(names::kHintText).value_or("");
  return line.starts_with(kWaterRunsOut) || line.starts_with(kNoWater);
}

bool Newcomer::gloveShown() const {
  const host::GameObject* hand = game_.object(names::kFirstStepsPointer);
  if (hand && hand->activeInHierarchy()) return true;
  const host::GameObject* world = game_.object(names::kFirstStepsPlotPointer);
  const host::SpriteRenderer* picture = world ? world->getComponent<host::SpriteRenderer>() : nullptr;
  return picture && picture->enabled() && world->activeInHierarchy();
}

std::int64_t Newcomer::tapGlove() {
  // Over a button: the glove's fingertip is the bottom of its picture, inside the button.
  if (const host::GameObject* hand = game_.object(names::kFirstStepsPointer); hand && hand->activeInHierarchy()) {
    if (const host::RectLayout* r = hand->rectLayout()) {
      const host::RectF px = r->screenRect();
      ++tally_.guideTaps;
      return hands_.tapAt({px.x + px.w / 2, px.y + px.h - 2});
    }
  }
  // Over a plot: the plot it points up at.
  const host::GameObject* world = game_.object(names::kFirstStepsPlotPointer);
  const host::SpriteRenderer* picture = world ? world->getComponent<host::SpriteRenderer>() : nullptr;
  const host::GameObject* map = game_.object(kPlotMap);
  const host::Tilemap* tiles = map ? map->getComponent<host::Tilemap>() : nullptr;
  if (!picture || !picture->enabled() || !tiles) return -1;
  const host::Cell cell = tiles->worldToCell(world->position() + host::Vec3{0, 0.2f, 0});
  ++tally_.guideTaps;
  return hands_.tapPlot(CellPos{cell.x, cell.y, 0});
}

std::int64_t Newcomer::tapEntry(const char* entry) {
  const host::GameObject* o = game_.object(entry);
  if (!o) return -1;
  // The picture stands half a unit above the entry's cell.
  const std::optional<host::Vec2> at = game_.worldToScreen(o->position() + host::Vec3{0, 0.5f, 0});
  return at ? hands_.tapAt(*at) : -1;
}

void Newcomer::closeScreens() {
  for (const auto& [screen, close] : kClosableScreens)
    if (game_.shown(screen)) then([this, close = std::string(close)] { return hands_.press(close); });
}

void Newcomer::plant(const CellPos& cell, const layout::farm::CropContent& crop) {
  const TileMap_plant_controler& farm = game_.farm();
  if (farm.planta == crop.id) {  // planting mode plants at a tap
    then([this, cell] {
      const std::int64_t rest = hands_.tapPlot(cell);
      tally_.plantings += rest >= 0;
      return rest;
    });
    return;
  }
  if (farm.planta != 0) then([this] { return hands_.press(names::kEndPlantingButton); });
  then([this, cell] { return hands_.tapPlot(cell); });
  then([this] { return game_.shown(names::kPlantPanel) ? hands_.press(names::kPlantChoice) : -1; });
  then([this, button = std::string(crop.button)] { return hands_.press(button); });
  then([this] {
    const std::int64_t rest = hands_.press(names::kConfirmPlanting);
    if (rest >= 0 && !game_.shown(layout::farm::names::kPurchase)) ++tally_.plantings;
    return rest;
  });
}

std::vector<CellPos> Newcomer::tendingPath(const Sign& first, const std::vector<const Sign*>& noticed) const {
  std::vector<CellPos> path{first.cell};
  if (game_.frame() < kFindsDragAfterFrames) return path;
  // Then each noticed plot that wants the same care and lies beside the last one (the nearest
  // of them, thirstiest first among equals), while the water pays for one watering each.
  const Counters c = readCounters(game_);
  const int cost = wateringCostNow(game_);
  std::vector<const Sign*> left;
  for (const Sign* s : noticed)
    if (s->kind == first.kind && !(s->cell == first.cell)) left.push_back(s);
  while (path.size() < kLongestDrag && !left.empty()) {
    if (first.kind == Kind::Water && cost * static_cast<int>(path.size() + 1) > c.water) break;
    const CellPos last = path.back();
    const auto next = std::find_if(left.begin(), left.end(), [&](const Sign* s) {
      return std::max(std::abs(s->cell.x - last.x), std::abs(s->cell.y - last.y)) == 1;
    });
    if (next == left.end()) break;
    path.push_back((*next)->cell);
    left.erase(next);
  }
  return path;
}

std::int64_t Newcomer::tend(const Sign& s, const std::vector<const Sign*>& noticed) {
  const std::vector<CellPos> path = tendingPath(s, noticed);
  const std::int64_t rest = hands_.tend(path);
  if (rest < 0) return rest;
  const int n = static_cast<int>(path.size());
  tally_.drags += n > 1;
  (s.kind == Kind::Water ? tally_.waterings : s.kind == Kind::Harvest ? tally_.harvests : tally_.clearings) += n;
  return rest;
}

std::int64_t Newcomer::act(const Sign& s, const std::vector<const Sign*>& noticed) {
  const Counters c = readCounters(game_);
  switch (s.kind) {
    case Kind::Screen:
      if (s.key == "screen:PantallaRacha") {
        // Today's reward is the one card that takes a press.
        then([this] {
          for (int day = 1; day <= 7; ++day)
            if (const std::int64_t rest = hands_.press("BotonRacha" + std::to_string(day)); rest >= 0) return rest;
          return std::int64_t{1};
        });
        then([this] { return hands_.press("BotonCerrarRacha"); });
      } else if (s.key == "screen:ConfirmarCompra") {
        then([this] { return hands_.press(layout::farm::names::kPurchaseConfirm); });
      } else {
        closeScreens();
      }
      return 1;
    case Kind::Guide: return tapGlove();
    case Kind::Water: {
      if (wateringCostNow(game_) > c.water) return -1;  // the counter says there is none
      return tend(s, noticed);
    }
    case Kind::Harvest: return tend(s, noticed);
    case Kind::Withered: {
      // A crop lost: it keeps fewer growing from now on.
      cropsCap_ = std::max(kFewestCrops, std::min(cropsCap_, growing()) - 1);
      lastWither_ = game_.frame();
      return tend(s, noticed);
    }
    case Kind::Pen: {
      const bool ready = s.key.starts_with("ready");
      const std::int64_t rest = hands_.tapPen(s.cell);
      (ready ? tally_.releases : tally_.feedings) += rest >= 0;
      return rest;
    }
    case Kind::Animal: buyChicken(s.cell); return 1;
    case Kind::Well: {
      const std::int64_t rest = hands_.press(names::kWell);
      tally_.wellUses += rest >= 0;
      return rest;
    }
    case Kind::Free: {
      if (game_.frame() - lastWither_ > kDareAgainFrames && cropsCap_ < 1000) {
        ++cropsCap_;
        lastWither_ = game_.frame();
      }
      const layout::farm::CropContent* crop = cropToPlant();
      const int cost = std::max(wateringCostNow(game_), 5);
      const int n = growing();
      if (!crop || n >= cropsCap_ || c.water < cost * (n + 1) || waterWarned()) return -1;
      plant(s.cell, *crop);
      return 1;
    }
    case Kind::Missions:
      then([this] { return hands_.press(names::kMissionsButton); });
      then([this] {
        int claimed = 0;
        for (int id = 1; id <= kHighestMission; ++id) {
          const std::string b = "ReclamarMision" + std::to_string(id);
          if (game_.exists(b) && game_.shown(b) && game_.press(b)) ++claimed;
        }
        tally_.missionsClaimed += claimed;
        chickenMission_ = game_.shown(kChickenMission);
        ignoreMissionMark_ = claimed == 0;
        return hands_.press(names::kCloseMissions);
      });
      return 1;
    case Kind::Boat: return tapEntry(names::kBoatEntry);
    case Kind::Mine: return tapEntry(names::kMineEntry);
    case Kind::Land: {
      const std::int64_t rest = hands_.tapPlot(s.cell);
      if (rest < 0 || !game_.shown(names::kUnlockPanel)) return rest;
      then([this] {
        if (!game_.shown(names::kConfirmUnlock)) {
          tokenHoped_ = false;  // "No tienes fichas de desbloqueo": more come from fishing
          return hands_.press("BotonCerrarDesbloqueo");
        }
        const std::int64_t r = hands_.press(names::kConfirmUnlock);
        tally_.blocksBought += r >= 0;
        return r;
      });
      closeScreens();
      return rest;
    }
    case Kind::Shop:
      then([this] { return hands_.press(names::kShopButton); });
      then([this] { return readShop(); });
      return 1;
  }
  return -1;
}

}  // namespace balance

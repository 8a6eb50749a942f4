/*
 * Plays the farm as one of several styles of player, through the taps and button presses of
 * BalanceGame. look() is one round of play: it closes open screens, then sees to the well, the
 * plots, the pens, the missions, the land and the well upgrade, and returns how many actions it
 * made. hasSomethingUseful() puts much the same questions without touching the game, so a changed
 * rule usually has to change in both. Spending is weighed against the current counters and the
 * estimated profit, and the larger purchases leave a reserve for replanting.
 */
#include "BalancePlayer.h"

#include <algorithm>

#include "ClosableScreens.h"
#include "Economics.h"
#include "animals/AnimalsControler.h"
#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"

namespace balance {
namespace {

constexpr const char* kPlotMap = "MapaParcelas";
constexpr const char* kPenMap = "MapaAnimales";
// claimMissions() tries the claim buttons numbered 1 to this, so a mission with a higher number
// would stay unclaimed.
constexpr int kHighestMission = 7;

}  // namespace

// In seconds: the careful player's ten frames make 10 / 60, about 0.17 s. The figure also goes
// into the profit estimates through FarmMeans and bestAnimal(), so changing it can change which
// crop or animal is chosen.
double cadenceOf(Style style) {
  switch (style) {
    case Style::Careful: return 10.0 / kFramesPerSecond;
    case Style::Casual: return 20.0;
    case Style::Newcomer: return 5.0;
  }
  return 20.0;
}

const char* nameOf(Style style) {
  switch (style) {
    case Style::Careful: return "careful";
    case Style::Casual: return "casual";
    case Style::Newcomer: return "newcomer";
  }
  return "";
}

BalancePlayer::BalancePlayer(BalanceGame& game, Style style) : game_(game), style_(style) {}

Counters BalancePlayer::counters() const { return readCounters(game_); }

int BalancePlayer::plots() const { return plotsOwned(game_.farm()); }

std::vector<PlotView> BalancePlayer::plotViews() const { return balance::plotViews(game_.farm()); }

// Reads what each pen wants from the live records. A pen is known by its first tile, which is also
// the key of its animal's record; pens not yet read, without tiles or without a record are left
// out.
std::vector<BalancePlayer::PenView> BalancePlayer::penViews() const {
  std::vector<PenView> out;
  const AnimalsControler& pens = game_.pens();
  for (const AnimalPen& pen : pens.AnimalPens) {
    if (pen.sinLeer || pen.tilePositions.empty()) continue;
    const auto record = pens.AnimalLDB.find(pen.tilePositions.front());
    if (record == pens.AnimalLDB.end()) continue;
    const Animal& a = record->second;
    PenView v{pen.tilePositions.front()};
    v.type = a.TipoAnimal;
    if (a.TipoAnimal == 0) {
      v.wants = PenWants::Buying;
    } else if (static_cast<std::size_t>(a.TipoAnimal) <= pens.AnimalsInfo.size()) {
      // Types count from 1 because 0 means an empty pen, hence the - 1. With numFases = 3, stage 4
      // is ready for release and stages below 3 are fed when the food sign is up; stage 3 matches
      // neither test and keeps the view's default.
      const AnimalInfo& info = pens.AnimalsInfo[static_cast<std::size_t>(a.TipoAnimal - 1)];
      if (a.faseCrecimiento > info.numFases)
        v.wants = PenWants::Releasing;
      else if (a.SenalComida && a.faseCrecimiento < info.numFases)
        v.wants = PenWants::Feeding;
    }
    out.push_back(v);
  }
  return out;
}

// One shown screen settles the answer. A new screen that covers the farm has to be added here for
// hasSomethingUseful() to notice it.
bool BalancePlayer::screenInTheWay() const {
  for (const char* s : {"PantallaRacha", "PanelNivel", "PrimerosPasos", "AvisoPartida", "ConfirmarCompra",
                        "PanelPlantarOFertilizar", "SeleccionadorSemilla", "SeleccionadorFertilizante", "PanelCorral",
                        "PanelDesbloqueo", "Tienda", "PantallaMisiones", "PanelGranero"})
    if (game_.shown(s)) return true;
  return false;
}

bool BalancePlayer::wellReady() const { return game_.shown("AguaAble"); }
bool BalancePlayer::raining() const { return game_.shown("LluviaVisual"); }
int BalancePlayer::wateringCost() const { return wateringCostNow(game_); }

// Picks the most profitable crop that the level allows and the coins can pay for now. The first
// one that qualifies is taken whatever its profit, and a tie keeps the earlier one in the
// catalogue. Null means nothing can be planted.
const layout::farm::CropContent* BalancePlayer::cropToPlant(const Counters& c) const {
  FarmMeans means{plots(), wellLevel_, cadenceOf(style_)};
  const layout::farm::CropContent* best = nullptr;
  double bestProfit = 0;
  for (const auto& crop : layout::farm::cropCatalogue()) {
    if (crop.nivelRequerido > c.level || crop.precio > c.coins) continue;
    const double p = cropProfitPerMinute(crop, means);
    if (!best || p > bestProfit) {
      best = &crop;
      bestProfit = p;
    }
  }
  return best;
}

// A free plot is worth planting when the water in hand, with what the well gives next, covers
// the waterings the crops already planted still need and this one's: a crop planted without
// the water to follow it only withers.
bool BalancePlayer::mayPlant(const Counters& c, const std::vector<PlotView>& plots) const {
  // Counted in waterings, with 3 added below for the new crop. Two growing crops that need 2 and 1
  // more make owed = 3, so planting asks for (3 + 3) * kWaterPerWatering in hand. A well that is
  // ready counts twice: the yield waiting now and the one after it.
  int owed = 0;
  for (const PlotView& p : plots)
    if (p.wants == PlotWants::Nothing || p.wants == PlotWants::Water) owed += p.wateringsLeft;
  const int inHand = c.water + wellYield(wellLevel_) * (wellReady() ? 2 : 1);
  return inHand >= (owed + 3) * kWaterPerWatering;
}

// The reserve that animals and well upgrades must leave untouched. With a best crop at 50 coins
// and 9 plots it is 450; with no crop open it is 0. Unlike cropToPlant(), this does not ask
// whether the crop can be paid for now.
int BalancePlayer::coinsToKeep(const Counters& c) const {
  // Enough to plant every plot once with what is open.
  const layout::farm::CropContent* crop = bestCrop(c.level, FarmMeans{plots(), wellLevel_, cadenceOf(style_)});
  return crop ? crop->precio * plots() : 0;
}

const layout::farm::AnimalContent* BalancePlayer::animalToBuy(const Counters& c) const {
  const layout::farm::AnimalContent* a = bestAnimal(c.level, cadenceOf(style_));
  if (!a) return nullptr;
  // The whole upbringing is counted, not just the purchase: an animal at 300 with 3 stages of food
  // at 20 costs 360, and with a reserve of 450 it is bought from 810 coins up.
  const int cost = a->precio + a->numFases * a->valorAlimento;
  return c.coins - cost >= coinsToKeep(c) ? a : nullptr;
}

// Once noTokens_ is set by buyLand(), no block is offered again, which keeps the player from
// opening the unlock panel every round.
std::optional<CellPos> BalancePlayer::blockForSale() const {
  if (noTokens_) return std::nullopt;
  return balance::blockForSale(game_.land());
}

bool BalancePlayer::upgradePays(const Counters& c) const {
  static constexpr int kPrices[] = {2000, 5000, 15000};
  // The level is tested first because it is the index into the prices, which has entries for
  // levels 0 to 2 only.
  if (wellLevel_ >= 3 || c.coins - kPrices[wellLevel_] < coinsToKeep(c)) return false;
  // It pays when the water, not the land, holds the fields back.
  const FarmMeans now{plots(), wellLevel_, cadenceOf(style_)};
  FarmMeans better = now;
  better.wellLevel += 1;
  // The crop is chosen once, for the present well, so the two profits differ by the well level
  // alone. The gain must be above 5 %: a crop earning 10 a minute has to earn more than 10.5.
  const layout::farm::CropContent* crop = bestCrop(c.level, now);
  return crop && cropProfitPerMinute(*crop, better) > cropProfitPerMinute(*crop, now) * 1.05;
}

bool BalancePlayer::missionsWaiting() const { return game_.shown("MarcaMisiones") && !ignoreMissionMark_; }

// Says whether a round of look() would find work, without pressing anything. The cheap questions
// come first; the costlier choices of crop and animal are made once and reused for all plots and
// pens.
bool BalancePlayer::hasSomethingUseful() const {
  if (screenInTheWay() || wellReady() || missionsWaiting()) return true;
  const Counters c = counters();
  const int cost = wateringCost();
  const std::vector<PlotView> plots = plotViews();
  const layout::farm::CropContent* crop = cropToPlant(c);
  const bool planting = crop && mayPlant(c, plots);
  for (const PlotView& p : plots) {
    if (p.wants == PlotWants::Harvest || p.wants == PlotWants::Clearing) return true;
    if (p.wants == PlotWants::Water && (cost == 0 || c.water > 0)) return true;
    if (p.wants == PlotWants::Planting && planting) return true;
  }
  const bool buying = animalToBuy(c) != nullptr;
  for (const PenView& p : penViews()) {
    if (p.wants == PenWants::Releasing || (p.wants == PenWants::Buying && buying)) return true;
    // penViews() sets Feeding only for types of 1 or more, so the index does not fall below zero.
    if (p.wants == PenWants::Feeding &&
        c.coins >= layout::farm::animalCatalogue()[static_cast<std::size_t>(p.type - 1)].valorAlimento)
      return true;
  }
  return blockForSale().has_value() || upgradePays(c);
}

// Screens are closed first, since an open one may stand over what comes next. The well comes
// before the plots so that its water can be used on them in the same round, and the harvest's
// coins are in before animals, land and the upgrade are considered.
int BalancePlayer::look() {
  int actions = closeScreens();
  actions += useWell();
  actions += workPlots();
  actions += workPens();
  actions += claimMissions();
  actions += buyLand();
  actions += upgradeWell();
  return actions;
}

void BalancePlayer::settle() { game_.frames(2); }

// True when the purchase went through: at once if no confirmation is shown after the press,
// otherwise only when the confirm button could be pressed too.
bool BalancePlayer::buy(const std::string& button) {
  if (!game_.press(button)) return false;
  // Purchases of more than a few coins ask once before they spend.
  if (!game_.exists("ConfirmarCompra") || !game_.shown("ConfirmarCompra")) return true;
  const bool confirmed = game_.press("BotonConfirmarCompra");
  tally_.confirmations += confirmed;
  return confirmed;
}

int BalancePlayer::closeScreens() {
  int actions = 0;
  if (game_.shown("PantallaRacha")) {
    // Every day's button is tried; press() gives false for one that is hidden or disabled, so only
    // those that respond add to the count.
    for (int day = 1; day <= 7; ++day) actions += game_.press("BotonRacha" + std::to_string(day));
    actions += game_.press("BotonCerrarRacha");
  }
  // The first-steps guide never blocks a tap, but a player who knows the farm skips it.
  if (game_.exists("PrimerosPasos") && game_.shown("PrimerosPasos")) actions += game_.press("BotonSaltarPrimerosPasos");
  for (const auto& [screen, close] : kClosableScreens)
    if (game_.shown(screen)) actions += game_.press(close);
  // The frames are run only if something was pressed, so calling this with nothing open costs no
  // game time.
  if (actions > 0) settle();
  return actions;
}

int BalancePlayer::useWell() {
  if (!wellReady() || !game_.press("Pozo")) return 0;
  ++tally_.wellUses;
  return 1;
}

// Plants one plot and says whether it worked. If the farm is already in planting mode for this
// crop, a single tap is enough; a mode left on for another crop is ended first, because the next
// tap must open the panel and not plant the wrong crop.
bool BalancePlayer::plant(const CellPos& cell, const layout::farm::CropContent& crop) {
  const TileMap_plant_controler& farm = game_.farm();
  if (farm.planta == crop.id) return game_.tapCell(kPlotMap, cell.x, cell.y);  // planting mode plants at once
  if (farm.planta != 0) game_.press("BotonTerminarPlantar");
  if (!game_.tapCell(kPlotMap, cell.x, cell.y) || !game_.shown("PanelPlantarOFertilizar")) return false;
  // Each press depends on the screen the one before it opened, so the chain stops at the first
  // failure. closeScreens() follows in either case, so a half-finished purchase does not leave a
  // panel over the farm.
  bool ok = game_.press("BotonPlantar") && game_.press(crop.button) && buy("BotonConfirmarPlantar");
  closeScreens();
  if (!ok) return false;
  settle();
  return true;
}

// Two passes: water, harvest and clear first, then plant. Plots freed in the first pass are seen
// by the second, which reads the views afresh.
int BalancePlayer::workPlots() {
  int actions = 0;
  std::vector<PlotView> plots = plotViews();
  // The most thirsty first: it is the nearest to withering.
  std::stable_sort(plots.begin(), plots.end(), [](const PlotView& a, const PlotView& b) {
    // Plots wanting water go before all others, and within each group the higher thirst comes
    // first; equal ones keep their order.
    if ((a.wants == PlotWants::Water) != (b.wants == PlotWants::Water)) return a.wants == PlotWants::Water;
    return a.thirst > b.thirst;
  });
  for (const PlotView& p : plots) {
    if (p.wants == PlotWants::Water) {
      if (wateringCost() > 0 && counters().water <= 0) continue;  // the counter says there is none
      if (game_.tapCell(kPlotMap, p.cell.x, p.cell.y)) ++actions, ++tally_.waterings;
      // A watering that makes it ripe: the next tap harvests.
      const std::vector<PlotView> after = plotViews();
      for (const PlotView& q : after)
        if (q.cell == p.cell && q.wants == PlotWants::Harvest && game_.tapCell(kPlotMap, p.cell.x, p.cell.y))
          ++actions, ++tally_.harvests;
    } else if (p.wants == PlotWants::Harvest) {
      if (game_.tapCell(kPlotMap, p.cell.x, p.cell.y)) ++actions, ++tally_.harvests;
    } else if (p.wants == PlotWants::Clearing) {
      if (game_.tapCell(kPlotMap, p.cell.x, p.cell.y)) ++actions, ++tally_.clearings;
    }
    closeScreens();  // a harvest may open the level-up screen
  }
  // Then the free plots, with the crop that pays best while the coins and the water allow.
  for (const PlotView& p : plotViews()) {
    if (p.wants != PlotWants::Planting) continue;
    // Read again for every plot, since each planting spends coins and adds to the water owed. When
    // no crop qualifies the loop ends, because the next free plot would get the same answer.
    const Counters c = counters();
    const layout::farm::CropContent* crop = cropToPlant(c);
    if (!crop || !mayPlant(c, plotViews())) break;
    if (plant(p.cell, *crop))
      ++actions, ++tally_.plantings;
    else
      break;
  }
  return actions;
}

int BalancePlayer::workPens() {
  int actions = 0;
  for (const PenView& p : penViews()) {
    // Fresh counters for each pen, so that what one pen costs is known before the next one is
    // judged.
    const Counters c = counters();
    if (p.wants == PenWants::Releasing) {
      if (game_.tapCell(kPenMap, p.cell.x, p.cell.y)) ++actions, ++tally_.releases;
      closeScreens();
    } else if (p.wants == PenWants::Feeding) {
      if (c.coins < layout::farm::animalCatalogue()[static_cast<std::size_t>(p.type - 1)].valorAlimento) continue;
      if (game_.tapCell(kPenMap, p.cell.x, p.cell.y)) ++actions, ++tally_.feedings;
    } else if (p.wants == PenWants::Buying) {
      const layout::farm::AnimalContent* a = animalToBuy(c);
      // Too few coins for an animal is no reason to stop: a later pen may still want feeding or
      // releasing.
      if (!a) continue;
      if (!game_.tapCell(kPenMap, p.cell.x, p.cell.y) || !game_.shown("PanelCorral")) continue;
      if (game_.press(a->button) && buy("BotonComprarAnimal")) ++actions, ++tally_.animalsBought;
      closeScreens();
      settle();
    }
  }
  return actions;
}

// Returns 1 for opening the screen plus one for each claim, so a visit that claims nothing still
// counts as an action.
int BalancePlayer::claimMissions() {
  if (!game_.shown("MarcaMisiones")) {
    // With the mark gone the memory is cleared, so its next appearance is looked at again.
    ignoreMissionMark_ = false;
    return 0;
  }
  if (ignoreMissionMark_ || !game_.press("BotonMisiones")) return 0;
  int claimed = 0;
  for (int id = 1; id <= kHighestMission; ++id) {
    const std::string button = "ReclamarMision" + std::to_string(id);
    if (game_.exists(button) && game_.shown(button)) claimed += game_.press(button);
  }
  game_.press("BotonCerrarMisiones");
  settle();
  tally_.missionsClaimed += claimed;
  // The mark also asks the screen to be looked at once (a mission the level has opened): no
  // claim then, and no reason to open it again until the mark comes back.
  ignoreMissionMark_ = claimed == 0;
  return 1 + claimed;
}

// Tapping the block opens its panel and counts as one action; a completed purchase makes it two. A
// hidden unlock button or a purchase that does not go through is taken as having no tokens, and
// blockForSale() offers nothing from then on.
int BalancePlayer::buyLand() {
  const std::optional<CellPos> block = blockForSale();
  if (!block || !game_.tapCell(kPlotMap, block->x, block->y) || !game_.shown("PanelDesbloqueo")) return 0;
  int actions = 1;
  if (game_.shown("BotonDesbloquear") && buy("BotonDesbloquear")) {
    ++tally_.blocksBought;
    ++actions;
  } else {
    noTokens_ = true;  // "No tienes fichas de desbloqueo": more come only from fishing
  }
  closeScreens();
  settle();
  return actions;
}

int BalancePlayer::upgradeWell() {
  const Counters c = counters();
  if (!upgradePays(c) || !game_.press("BotonTienda")) return 0;
  const bool bought = buy("BotonMejorarPozo");
  const std::string price = game_.label("PrecioPozo").value_or("");
  // The level is read from the price of the next upgrade and not counted up, so it stays right
  // when the purchase fails: "$5000" is the price at level 1, as in kPrices. The label is read
  // before the shop is closed.
  wellLevel_ = price == "Max" ? 3 : price == "$15000" ? 2 : price == "$5000" ? 1 : 0;
  tally_.wellUpgrades += bought;
  closeScreens();
  return 1;
}

}  // namespace balance

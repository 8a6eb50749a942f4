/*
 * Plays the balance sessions and turns their results into charts, an HTML page, a JSON file and a
 * plain-text summary. measureBalance comes first: it runs the sessions one after another and fills
 * a BalanceFigures, which figuresJson, writeReport and paceSummaryText then only read, so those
 * can be called in whatever order suits. The helpers above them each render one piece, a table
 * row, a cell or a JSON array, from a single session. The muted newcomer session serves only as a
 * comparison: it reaches the JSON, the target checks and one sentence of the page, but has no line
 * in the charts and no row in the tables.
 */
#include "BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LinePlot.h"
#include "NewcomerTargets.h"
#include "PersonPace.h"
#include "host/Log.h"

namespace balance {
namespace {

// Fully opaque colours, reached only through colorOf, so that a player keeps the same colour in
// every chart of the page.
constexpr host::Color kCarefulColor{30, 110, 200, 255};
constexpr host::Color kCasualColor{230, 130, 20, 255};
constexpr host::Color kNewcomerColor{40, 160, 60, 255};

// The switch has no default on purpose of checking: a compiler that warns about unhandled
// enumerators will point here when Style gains a value. The return after it only serves a value
// outside the enumerators.
host::Color colorOf(Style style) {
  switch (style) {
    case Style::Careful: return kCarefulColor;
    case Style::Casual: return kCasualColor;
    case Style::Newcomer: return kNewcomerColor;
  }
  return kCasualColor;
}

// The minutes of the level-by-minute table.
constexpr double kLevelMinutes[] = {1, 2, 3, 5, 10, 15, 20, 30, 45, 60, 90, 120, 180};
// The minutes of the withered-of-planted figures.
constexpr double kCropMinutes[] = {10, 30, 60};

// Declared ahead because paceSection calls both rows before their definitions further down.
std::string paceRow(const SessionResult& s);
std::string levelRow(const SessionResult& s);

// Minutes of the close-up charts: the start, where a new farm runs short if it ever does.
constexpr double kStartMinutes = 10;

// Builds a plot with one line for each of the three players. The field callable picks the figure
// to draw from a sample, so a new chart needs only a title, a label and a lambda. The default upTo
// of 1e9 minutes lies far beyond a real run and so cuts nothing; the start charts pass
// kStartMinutes instead.
template <class Field>
LinePlot chart(const BalanceFigures& f, std::string title, std::string yLabel, Field field, double upTo = 1e9) {
  LinePlot p;
  p.title = std::move(title);
  p.xLabel = "real minutes of play";
  p.yLabel = std::move(yLabel);
  for (const SessionResult* s : {&f.careful, &f.casual, &f.newcomer}) {
    Series line{std::string(nameOf(s->style)) + " player", colorOf(s->style), {}};
    // The bound is inclusive: with upTo at 10, a sample taken at exactly minute 10 is still drawn
    // and one at 10.1 is dropped. Samples keep their recorded order, which is the order of the
    // line's points.
    for (const Sample& sample : s->samples)
      if (sample.minute <= upTo) line.points.emplace_back(sample.minute, field(sample));
    p.series.push_back(std::move(line));
  }
  return p;
}

// A negative time is the mark for a level that was never reached; zero is a real time. So -1 gives
// "not reached", 0 gives "0.0 min" and 12.34 gives "12.3 min".
std::string minutesText(double m) { return m < 0 ? "not reached" : fmt::format("{:.1f} min", m); }

// One object per recorded checkpoint, in the session's own order. The two narrower withered counts
// are written beside the total, so a reader can tell losses while away from losses for lack of
// water.
nlohmann::json cropsJson(const SessionResult& s) {
  nlohmann::json out = nlohmann::json::array();
  for (const CropsBy& c : s.crops)
    out.push_back({{"upToMinute", c.minute},
                   {"planted", c.crops.planted},
                   {"withered", c.crops.withered},
                   {"witheredWhileAway", c.crops.witheredWhileAway},
                   {"witheredShortOfWater", c.crops.witheredShortOfWater},
                   {"harvested", c.crops.harvested}});
  return out;
}

// An empty list of offers still gives an empty JSON array, not null, because the value is created
// as an array before the loop.
nlohmann::json offersJson(const std::vector<Offer>& offers) {
  nlohmann::json out = nlohmann::json::array();
  for (const Offer& o : offers)
    out.push_back({{"what", o.what}, {"price", o.price}, {"affordable", o.affordable}, {"goal", o.goal}});
  return out;
}

// The nested braces become JSON by nlohmann's rule: a list made up only of pairs that start with a
// string turns into an object, and other lists turn into arrays. Keep each entry a key and one
// value, or the whole object silently becomes an array.
nlohmann::json sessionJson(const SessionResult& s) {
  nlohmann::json levels = nlohmann::json::array();
  for (const MeansAtLevel& l : s.levels)
    levels.push_back({{"level", l.level}, {"minute", l.minute}, {"plots", l.plots}, {"wellLevel", l.wellLevel}});
  nlohmann::json samples = nlohmann::json::array();
  // Samples are written as bare arrays to keep the file small, so a value is known only by its
  // position. The order here must match the names under "samplesColumns" below: a new figure has
  // to be added in both places, at the same position.
  for (const Sample& x : s.samples)
    samples.push_back({x.minute, x.coins, x.water, x.experience, x.level, x.idleSeconds});
  const BalancePlayer::Tally& t = s.tally;
  return {{"player", nameOf(s.style)},
          {"minutes", s.minutes},
          {"levels", levels},
          {"longestIdleSeconds", s.longestIdleSeconds},
          {"longestIdleStartsAtMinute", s.longestIdleStartsAt},
          {"idleSecondsTotal", s.idleSecondsTotal},
          {"end",
           {{"coins", s.end.coins},
            {"water", s.end.water},
            {"level", s.end.level},
            {"plots", s.plots},
            {"wellLevel", s.wellLevel}}},
          {"tally",
           {{"harvests", t.harvests},
            {"waterings", t.waterings},
            {"clearings", t.clearings},
            {"plantings", t.plantings},
            {"wellUses", t.wellUses},
            {"animalsBought", t.animalsBought},
            {"feedings", t.feedings},
            {"releases", t.releases},
            {"missionsClaimed", t.missionsClaimed},
            {"blocksBought", t.blocksBought},
            {"wellUpgrades", t.wellUpgrades},
            {"confirmations", t.confirmations}}},
          {"crops", cropsJson(s)},
          {"firstHarvestMinute", s.firstHarvestMinute},
          {"firstPlantingMinute", s.firstPlantingMinute},
          {"longestWaterWait",
           {{"seconds", s.longestWaterWait.seconds}, {"fromMinute", s.longestWaterWait.startsAtMinute}}},
          {"longestWaterWaitAfterMinute3",
           {{"seconds", s.longestWaterWaitAfter3.seconds}, {"fromMinute", s.longestWaterWaitAfter3.startsAtMinute}}},
          {"tokensWon", s.tokensWon},
          {"landWon", s.landWon},
          {"goalInReachPer10Minutes", s.goalInReach},
          {"offersAtEnd", offersJson(s.offersAtEnd)},
          {"machineSeconds", s.machineSeconds},
          {"newcomer",
           {{"taps", s.newcomer.taps},
            {"looksAway", s.newcomer.looksAway},
            {"guideTaps", s.newcomer.guideTaps},
            {"drags", s.newcomer.drags},
            {"chimeReturns", s.newcomer.chimeReturns},
            {"soundOn", s.newcomer.soundOn},
            {"fishingRounds", s.newcomer.fishingRounds},
            {"fishingWins", s.newcomer.fishingWins},
            {"fishTapped", s.newcomer.fishTapped},
            {"mineLevels", s.newcomer.mineLevels},
            {"mineCoins", s.newcomer.mineCoins},
            {"mineShots", s.newcomer.mineShots},
            {"boatReadyLongestSeconds", s.newcomer.boatReadyLongest},
            {"mineReadyLongestSeconds", s.newcomer.mineReadyLongest}}},
          {"samplesColumns", {"minute", "coins", "water", "experience", "level", "idleSeconds"}},
          {"samples", samples}};
}

// Binary mode keeps line ends as they are in the text on every platform. A file that could not be
// opened leaves the stream in a failed state, so the single test after the write covers that case
// as well; the caller gets false and the log names the file.
bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) host::log::error("balance: cannot write " + file.string());
  return static_cast<bool>(out);
}

// Builds the newcomer's section: the prose with its pace and figures, the table of all three
// players, the level table and the target checks. The pace numbers in the prose are taken from
// PersonPace, so the text follows when those constants change.
std::string paceSection(const BalanceFigures& f) {
  std::string levelHead;
  // The head is cut at the newcomer's session length, while levelRow cuts at the length of its own
  // session. Cells line up under their minutes only if the sessions have equal length, which
  // measureBalance asks for. A length of 30 gives the eight columns 1 to 30. The 1e-9 lets a
  // length that rounding left a hair under a mark still count.
  for (const double m : kLevelMinutes)
    if (m <= f.newcomer.minutes + 1e-9) levelHead += fmt::format("<th>{:.0f}</th>", m);
  const NewcomerFigures& n = f.newcomer.newcomer;
  // cropsBy can return null, and then the sentence about the muted phone is left empty and drops
  // out of the paragraph.
  const FarmLedger::Crops* muted = f.newcomerMuted.cropsBy(30);
  const std::string mutedText =
      muted ? fmt::format("On a muted phone the same newcomer lost {} of {} crops in the first 30 minutes.",
                          muted->withered, muted->planted)
            : std::string();
  // The arguments are matched to the placeholders by position alone, and many share a type, so a
  // swapped pair would still compile. Note the order the prose asks for: fishing wins before
  // rounds, and mine coins before levels.
  std::string html = fmt::format(
      "<h2>At a person's pace</h2>\n<p>The newcomer follows the first-steps guide (it taps where the glove points), "
      "notices each new sign {:.0f} to {:.0f} s after it appears (seeded), takes {:.1f} to {:.1f} s over each tap, "
      "looks away for {:.0f} s about every {:.0f} s, and goes to the boat and the mine whenever their entry says "
      "\"Listo\", playing them through their own taps: a timed tap is on the beat (within {:.2f} s) with probability "
      "{:.2f}, otherwise {:.2f} to {:.2f} s early or late. It tapped {} times, looked away {} times, won {} of {} "
      "fishing rounds played and brought ${} up from {} mine levels played; the longest the boat's entry stood "
      "\"Listo\" while it looked at the farm was {:.0f} s, the mine's {:.0f} s. {} of its looks away were cut short "
      "by the call of a thirsty crop (each call heeded with probability {:.1f}); it made {} tending drags. {}</p>\n"
      "<table><tr><th>player</th><th>withered of planted, 10 min</th><th>30 min</th><th>60 min</th>"
      "<th>longest wait for water</th><th>after minute 3</th><th>first harvest</th><th>tokens / land won</th>"
      "<th>coins / water at the end</th><th>for sale at the end</th></tr>\n{}{}{}</table>\n"
      "<p>A wait for water: a crop asks for water and the counter cannot pay a watering (not counted while the "
      "newcomer looks away).</p>\n<h3>Level by minute</h3>\n<table><tr><th>player</th>{}</tr>\n{}{}{}</table>\n",
      PersonPace::kNoticeMin, PersonPace::kNoticeMax, PersonPace::kTapMin, PersonPace::kTapMax,
      PersonPace::kAwaySeconds, PersonPace::kAwayEvery, PersonPace::kOnTimeSpread, PersonPace::kOnTimeRate,
      PersonPace::kSlipMin, PersonPace::kSlipMax, n.taps, n.looksAway, n.fishingWins, n.fishingRounds, n.mineCoins,
      n.mineLevels, n.boatReadyLongest, n.mineReadyLongest, n.chimeReturns, PersonPace::kChimeHeedRate, n.drags,
      mutedText, paceRow(f.careful), paceRow(f.casual), paceRow(f.newcomer), levelHead, levelRow(f.careful),
      levelRow(f.casual), levelRow(f.newcomer));
  html +=
      "<h3>The newcomer's targets</h3>\n<table><tr><th>target</th><th>figure</th><th>verdict</th><th>rule in the "
      "way</th></tr>\n";
  // Both newcomer sessions go in, since the checks take the muted one as a second, optional input.
  // The text summary and the JSON make the same call, so the three outputs list the same targets.
  for (const TargetCheck& t : newcomerTargets(f.newcomer, &f.newcomerMuted))
    html += fmt::format(
        "<tr><td style=\"text-align:left\">{}</td><td>{}</td><th>{}</th><td style=\"text-align:left\">{}</td></tr>\n",
        t.target, t.figure, t.pass ? "pass" : "fail", t.rule);
  return html + "</table>\n";
}

// Gives one table row, with a cell for each level from 2 to topLevel. The caller must pass the
// same topLevel that it used for the table head: 6 gives five level cells, and another value would
// shift every cell after them. The cell headed "withered" shows the tally's clearings.
std::string summaryRows(const SessionResult& s, int topLevel) {
  std::string cells;
  for (int level = 2; level <= topLevel; ++level) cells += "<td>" + minutesText(s.minutesToLevel(level)) + "</td>";
  const BalancePlayer::Tally& t = s.tally;
  return fmt::format(
      "<tr><th>{}</th>{}<td>{:.0f} s (at {:.1f} min)</td><td>{:.0f} s</td><td>${}</td><td>{}</td><td>{}</td>"
      "<td>{}</td><td>{}</td><td>{} / {} / {}</td><td>{} / {} / {}</td></tr>\n",
      nameOf(s.style), cells, s.longestIdleSeconds, s.longestIdleStartsAt, s.idleSecondsTotal, s.end.coins, s.end.water,
      s.end.level, s.plots, s.wellLevel, t.harvests, t.clearings, t.wellUses, t.animalsBought, t.releases,
      t.missionsClaimed);
}

// The verdict is stored as a boolean here, where the page and the text spell it as a word.
nlohmann::json targetsJson(const SessionResult& s, const SessionResult& muted) {
  nlohmann::json out = nlohmann::json::array();
  for (const TargetCheck& t : newcomerTargets(s, &muted))
    out.push_back({{"target", t.target}, {"figure", t.figure}, {"pass", t.pass}, {"rule", t.rule}});
  return out;
}

// A dash stands for a figure that does not exist: no crop record for that minute, or a session
// that ended before it. A 20-minute session shows a dash under 30 min, which keeps it apart from a
// real "0 of 0".
std::string cropsCell(const SessionResult& s, double minute) {
  const FarmLedger::Crops* c = s.cropsBy(minute);
  if (!c || minute > s.minutes + 1e-9) return "<td>-</td>";
  return fmt::format("<td>{} of {}</td>", c->withered, c->planted);
}

// The minutes 10, 30 and 60 are written out here and again in the table head of paceSection, while
// kCropMinutes feeds only the text summary. A change of checkpoints has to touch all three.
std::string paceRow(const SessionResult& s) {
  std::string offers;
  // The separator goes in front of each offer but the first, recognised by the text still being
  // empty. An offer beyond the player's means is marked "(cannot pay)", and a session with no
  // offers shows "nothing".
  for (const Offer& o : s.offersAtEnd)
    offers +=
        fmt::format("{}{} {}{}", offers.empty() ? "" : "; ", o.what, o.price, o.affordable ? "" : " (cannot pay)");
  // The first harvest is kept in minutes but shown in seconds, so 1.5 becomes "90 s"; a negative
  // value means there was no harvest.
  return fmt::format(
      "<tr><th>{}</th>{}{}{}<td>{:.0f} s (from {:.1f} min)</td><td>{:.0f} s (from {:.1f} min)</td><td>{}</td>"
      "<td>{} / {}</td><td>${} / {}</td><td style=\"text-align:left\">{}</td></tr>\n",
      nameOf(s.style), cropsCell(s, 10), cropsCell(s, 30), cropsCell(s, 60), s.longestWaterWait.seconds,
      s.longestWaterWait.startsAtMinute, s.longestWaterWaitAfter3.seconds, s.longestWaterWaitAfter3.startsAtMinute,
      s.firstHarvestMinute < 0 ? std::string("none") : fmt::format("{:.0f} s", s.firstHarvestMinute * 60), s.tokensWon,
      s.landWon, s.end.coins, s.end.water, offers.empty() ? "nothing" : offers);
}

std::string levelRow(const SessionResult& s) {
  std::string cells;
  for (const double m : kLevelMinutes)
    if (m <= s.minutes + 1e-9) cells += fmt::format("<td>{}</td>", s.levelAt(m));
  return fmt::format("<tr><th>{}</th>{}</tr>\n", nameOf(s.style), cells);
}

}  // namespace

// Gives one long line per player, then a line for the newcomer's own figures, then one line per
// target with PASS or FAIL. The rule in the way is added only when the check names one.
std::string paceSummaryText(const BalanceFigures& f) {
  std::string out;
  for (const SessionResult* s : {&f.careful, &f.casual, &f.newcomer}) {
    out += fmt::format("{} player ({:.1f} s of CPU):", nameOf(s->style), s->machineSeconds);
    // Checkpoints without a record, or past the end of the session, are left out altogether, where
    // the page's table shows a dash.
    for (const double m : kCropMinutes)
      if (const FarmLedger::Crops* c = s->cropsBy(m); c && m <= s->minutes + 1e-9)
        out += fmt::format(" withered {} of {} by minute {:.0f};", c->withered, c->planted, m);
    out += fmt::format(
        " longest wait for water {:.0f} s ({:.0f} s after minute 3); first harvest {}; tokens won {}, "
        "land won {}; level",
        s->longestWaterWait.seconds, s->longestWaterWaitAfter3.seconds,
        s->firstHarvestMinute < 0 ? std::string("none") : fmt::format("{:.0f} s", s->firstHarvestMinute * 60),
        s->tokensWon, s->landWon);
    // Each entry reads level@minute: "4@20" says the player was at level 4 at minute 20.
    for (const double m : kLevelMinutes)
      if (m <= s->minutes + 1e-9) out += fmt::format(" {}@{:.0f}", s->levelAt(m), m);
    out += fmt::format("; end ${} and {} water; for sale:", s->end.coins, s->end.water);
    for (const Offer& o : s->offersAtEnd)
      out += fmt::format(" {} {}{},", o.what, o.price, o.affordable ? "" : " (cannot pay)");
    out += "\n";
  }
  const NewcomerFigures& n = f.newcomer.newcomer;
  out += fmt::format(
      "newcomer: {} taps, {} looks away, fishing {} won of {} rounds played ({} fish tapped; timed taps on the beat "
      "{:.0f} %), mine {} levels played for ${} ({} shots); longest an entry stood ready in view: boat {:.0f} s, mine "
      "{:.0f} s; {} looks away cut short by a call for water, {} tending drags\n",
      n.taps, n.looksAway, n.fishingWins, n.fishingRounds, n.fishTapped, PersonPace::kOnTimeRate * 100, n.mineLevels,
      n.mineCoins, n.mineShots, n.boatReadyLongest, n.mineReadyLongest, n.chimeReturns, n.drags);
  for (const TargetCheck& t : newcomerTargets(f.newcomer, &f.newcomerMuted))
    out += fmt::format("target {}: {} -- {}{}\n", t.pass ? "PASS" : "FAIL", t.target, t.figure,
                       t.rule.empty() ? "" : " [rule: " + t.rule + "]");
  return out;
}

// Plays four sessions in turn with the same length and seed, each in a scratch folder of its own
// so that they do not share files. The two newcomer sessions differ otherwise only in the last
// field, false for the muted one, which is what makes their losses comparable.
BalanceFigures measureBalance(double minutes, std::uint64_t seed, const std::filesystem::path& scratch,
                              const std::filesystem::path& assets) {
  BalanceFigures f;
  f.careful = playSession({Style::Careful, minutes, seed, scratch / "careful", assets});
  f.casual = playSession({Style::Casual, minutes, seed, scratch / "casual", assets});
  f.newcomer = playSession({Style::Newcomer, minutes, seed, scratch / "newcomer", assets});
  f.newcomerMuted = playSession({Style::Newcomer, minutes, seed, scratch / "newcomer-muted", assets, false});
  f.topLevel = 6;  // the last level that opens something
  // The three charted players can raise the top level but not lower it: end levels 3, 4 and 5
  // leave it at 6, while 4, 8 and 5 make it 8. This must be settled before profitTable, which
  // takes it as an argument, and it also sets the number of level columns in the summary.
  for (const SessionResult* s : {&f.careful, &f.casual, &f.newcomer}) f.topLevel = std::max(f.topLevel, s->end.level);
  f.profits = profitTable(f.careful, f.casual, f.topLevel);
  return f;
}

// Holds the same figures as the page plus the raw samples, and is the one output with the muted
// session in full.
std::string figuresJson(const BalanceFigures& f) {
  nlohmann::json profits = nlohmann::json::array();
  for (const ProfitRow& r : f.profits)
    profits.push_back({{"kind", r.kind},
                       {"name", r.name},
                       {"level", r.level},
                       {"carefulPerMinute", r.careful},
                       {"casualPerMinute", r.casual},
                       {"bestCareful", r.bestCareful},
                       {"bestCasual", r.bestCasual},
                       {"casualWithers", r.casualWithers}});
  const nlohmann::json j = {{"longestIdleAllowedSeconds", kLongestIdleAllowedSeconds},
                            {"topLevel", f.topLevel},
                            {"careful", sessionJson(f.careful)},
                            {"casual", sessionJson(f.casual)},
                            {"newcomer", sessionJson(f.newcomer)},
                            {"newcomerMuted", sessionJson(f.newcomerMuted)},
                            {"newcomerTargets", targetsJson(f.newcomer, f.newcomerMuted)},
                            {"profits", profits}};
  // An indent of 1 puts values on lines of their own, which keeps the file readable and easy to
  // compare between runs.
  return j.dump(1);
}

// Writes the charts, the page and the JSON into one folder, and returns true only if every write
// succeeded. The page refers to the charts and the JSON by bare file name, so the folder can be
// moved as a whole.
bool writeReport(const BalanceFigures& f, const std::filesystem::path& folder, const std::filesystem::path& font) {
  std::error_code ec;
  // The error_code form does not throw when the folder cannot be created. The code is not examined
  // here; the writes into the folder then fail and make the result false.
  std::filesystem::create_directories(folder, ec);
  struct Chart {
    const char* file;
    LinePlot plot;
  };
  std::vector<Chart> charts;
  charts.push_back({"coins.png", chart(f, "Coins", "coins", [](const Sample& s) { return s.coins; })});
  charts.push_back({"water.png", chart(f, "Water", "water", [](const Sample& s) { return s.water; })});
  charts.push_back({"coins-start.png", chart(
                                           f, "Coins, the first 10 minutes", "coins",
                                           [](const Sample& s) { return s.coins; }, kStartMinutes)});
  charts.push_back({"water-start.png", chart(
                                           f, "Water, the first 10 minutes", "water",
                                           [](const Sample& s) { return s.water; }, kStartMinutes)});
  charts.push_back(
      {"experience.png", chart(f, "Experience earned", "experience", [](const Sample& s) { return s.experience; })});
  charts.push_back({"level.png", chart(f, "Level", "level", [](const Sample& s) { return s.level; })});
  // Built apart from the other charts because its limit line has to be set before it is moved into
  // the list.
  Chart idle{"idle.png", chart(f, "Nothing useful to do", "seconds of the current stretch",
                               [](const Sample& s) { return s.idleSeconds; })};
  idle.plot.hasLimit = true;
  idle.plot.limit = kLongestIdleAllowedSeconds;
  // The label states the limit in words, while the line's height comes from the constant; change
  // them together.
  idle.plot.limitLabel = "longest stretch allowed (2 min)";
  charts.push_back(std::move(idle));
  bool ok = true;
  // The write stands left of && so that it runs even after an earlier failure. With the operands
  // swapped, the first failed chart would keep the later ones from being written.
  for (const Chart& c : charts) ok = writePlot(c.plot, font, folder / c.file) && ok;

  std::string head;
  // Makes the level columns for the summary's head, counting from 2 to topLevel just as
  // summaryRows does.
  for (int level = 2; level <= f.topLevel; ++level) head += fmt::format("<th>level {}</th>", level);
  // Braces of the style sheet are doubled because fmt reads a single one as a placeholder; "{{"
  // comes out as "{".
  std::string html = fmt::format(
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Granja: balance</title>\n"
      "<style>body{{font-family:sans-serif;margin:2em;max-width:1100px}}table{{border-collapse:collapse;margin:1em 0}}"
      "td,th{{border:1px solid #bbb;padding:3px 8px;text-align:right}}th{{background:#eee}}"
      ".best{{background:#d8f0d0;font-weight:bold}}.withers{{color:#b00}}</style></head><body>\n"
      "<h1>Granja: balance</h1>\n<p>Three seeded games of {:.0f} real minutes each on the real farm (headless, 60 "
      "frames a real second): a careful player who looks every {:.2f} s and a casual one who looks every {:.0f} s, "
      "who both do everything useful at each look and leave the minigames alone, and a newcomer at a person's pace "
      "(below).</p>\n"
      "<h2>Summary</h2>\n<table><tr><th>player</th>{}<th>longest idle</th><th>idle in all</th><th>coins at the "
      "end</th><th>water</th><th>level</th><th>plots</th><th>well</th><th>harvests / withered / "
      "well uses</th><th>animals bought / released / missions</th></tr>\n{}{}{}</table>\n"
      "<p>Idle: a stretch in which a look finds nothing useful to do (no crop or animal asks, nothing to plant "
      "or buy that pays, the well waits). Allowed: {:.0f} s.</p>\n",
      f.careful.minutes, cadenceOf(Style::Careful), cadenceOf(Style::Casual), head, summaryRows(f.careful, f.topLevel),
      summaryRows(f.casual, f.topLevel), summaryRows(f.newcomer, f.topLevel), kLongestIdleAllowedSeconds);
  html += paceSection(f);
  html += "<h2>Over time</h2>\n";
  for (const Chart& c : charts) html += fmt::format("<p><img src=\"{}\" alt=\"{}\"></p>\n", c.file, c.plot.title);
  html +=
      "<h2>Profit per real minute</h2>\n<p>Coins per real minute of the whole farm planted with one crop (bounded "
      "by the plots and by the well's water, with the plots and the well each player had at that level), and of "
      "one pen with one animal. Green: the best of its kind at that level. Red: the casual player's crop withers "
      "before the next look.</p>\n<table><tr><th>kind</th><th>name</th><th>level</th><th>careful</th>"
      "<th>casual</th></tr>\n";
  // Withering takes precedence over being best in the casual column: a crop flagged as both is
  // shown red, not green. The careful column knows only green or plain.
  for (const ProfitRow& r : f.profits)
    html += fmt::format(
        "<tr><td>{}</td><td>{}</td><td>{}</td><td class=\"{}\">{:.0f}</td><td class=\"{}\">{:.0f}</td></tr>\n", r.kind,
        r.name, r.level, r.bestCareful ? "best" : "", r.careful,
        r.casualWithers ? "withers" : (r.bestCasual ? "best" : ""), r.casual);
  html += "</table>\n<p>The same figures: <a href=\"balance.json\">balance.json</a>.</p>\n</body></html>\n";
  // Same order of operands as for the charts, so the JSON is still written when the page could not
  // be.
  ok = writeText(folder / "report.html", html) && ok;
  ok = writeText(folder / "balance.json", figuresJson(f)) && ok;
  return ok;
}

}  // namespace balance

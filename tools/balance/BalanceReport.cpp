/*
 * Turns two simulated play sessions into a report. measureBalance plays the careful session, then
 * the casual one, and hands both to profitTable, so the profit figures rest on the means each
 * player really had. writeReport draws the sampled curves as charts, builds one HTML page around
 * them and writes the JSON beside it. The helpers above those functions each render one piece: a
 * chart, a session as JSON, a summary row. Apart from the files written, nothing is kept between
 * calls, as all figures travel in BalanceFigures.
 */
#include "BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LinePlot.h"
#include "host/Log.h"

namespace balance {
namespace {

// Each player keeps one color on every chart, so the curves can be compared from one picture to
// the next.
constexpr host::Color kCarefulColor{30, 110, 200, 255};
constexpr host::Color kCasualColor{230, 130, 20, 255};

// Minutes of the close-up charts: the start, where a new farm runs short if it ever does.
constexpr double kStartMinutes = 10;

// Builds one chart with a line for each player; field picks the y value out of a sample. The
// default upTo of 1e9 minutes lets every sample through, while kStartMinutes keeps those up to and
// including minute 10.
template <class Field>
LinePlot chart(const BalanceFigures& f, std::string title, std::string yLabel, Field field, double upTo = 1e9) {
  LinePlot p;
  p.title = std::move(title);
  p.xLabel = "real minutes of play";
  p.yLabel = std::move(yLabel);
  for (const SessionResult* s : {&f.careful, &f.casual}) {
    Series line{s->style == Style::Careful ? "careful player" : "casual player",
                s->style == Style::Careful ? kCarefulColor : kCasualColor,
                {}};
    // The samples are stored in time order, so the points come out from left to right without
    // sorting.
    for (const Sample& sample : s->samples)
      if (sample.minute <= upTo) line.points.emplace_back(sample.minute, field(sample));
    p.series.push_back(std::move(line));
  }
  return p;
}

// Negative is the answer of minutesToLevel for a level the session never got to. For example, -1
// gives "not reached" and 12.34 gives "12.3 min".
std::string minutesText(double m) { return m < 0 ? "not reached" : fmt::format("{:.1f} min", m); }

// Both lists start as explicit arrays, so a session without entries still gives [] and not null.
nlohmann::json sessionJson(const SessionResult& s) {
  nlohmann::json levels = nlohmann::json::array();
  for (const MeansAtLevel& l : s.levels)
    levels.push_back({{"level", l.level}, {"minute", l.minute}, {"plots", l.plots}, {"wellLevel", l.wellLevel}});
  // Samples are the bulk of the file, so each is a bare row without keys. The order of its values
  // must match samplesColumns below, which is how a reader knows what each position holds; change
  // the two together.
  nlohmann::json samples = nlohmann::json::array();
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
          {"samplesColumns", {"minute", "coins", "water", "experience", "level", "idleSeconds"}},
          {"samples", samples}};
}

// Binary mode keeps line ends as they are in text on every platform. A missing folder shows up
// here too: the stream fails to open, the error is logged and the result is false.
bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) host::log::error("balance: cannot write " + file.string());
  return static_cast<bool>(out);
}

// One table row for a player. The level cells run from 2 to topLevel, the same range as the header
// in writeReport, or the later columns would shift. Level 1 has no cell because play starts there.
// The arguments after cells follow the placeholders by position, so a new column needs a change in
// the format, the arguments and the header.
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

}  // namespace

// Both sessions get the same seed and length, so they differ by style alone, and each has its own
// scratch subfolder so that neither finds the other's data.
BalanceFigures measureBalance(double minutes, std::uint64_t seed, const std::filesystem::path& scratch,
                              const std::filesystem::path& assets) {
  BalanceFigures f;
  f.careful = playSession({Style::Careful, minutes, seed, scratch / "careful", assets});
  f.casual = playSession({Style::Casual, minutes, seed, scratch / "casual", assets});
  f.topLevel = 6;  // the last level that opens something
  // A player who got further widens the tables: with end levels 8 and 5, topLevel becomes 8; with
  // 4 and 3 it stays 6. This has to come before profitTable, which takes the result.
  for (const SessionResult* s : {&f.careful, &f.casual}) f.topLevel = std::max(f.topLevel, s->end.level);
  f.profits = profitTable(f.careful, f.casual, f.topLevel);
  return f;
}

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
  // The allowed idle time goes in with the figures, so a check can compare longestIdleSeconds with
  // it without a copy of the limit.
  const nlohmann::json j = {{"longestIdleAllowedSeconds", kLongestIdleAllowedSeconds},
                            {"topLevel", f.topLevel},
                            {"careful", sessionJson(f.careful)},
                            {"casual", sessionJson(f.casual)},
                            {"profits", profits}};
  return j.dump(1);
}

// Carries on after a failed file, so one call writes as much as it can and still returns false at
// the end.
bool writeReport(const BalanceFigures& f, const std::filesystem::path& folder, const std::filesystem::path& font) {
  std::error_code ec;
  // The error code overload does not throw. Its result is not looked at, because a folder that
  // could not be made also makes the writes below fail.
  std::filesystem::create_directories(folder, ec);
  // The file name serves twice: as the path of the PNG inside folder and as the relative image
  // link in the page, so the folder can be moved as a whole.
  struct Chart {
    const char* file;
    LinePlot plot;
  };
  std::vector<Chart> charts;
  charts.push_back({"coins.png", chart(f, "Coins", "coins", [](const Sample& s) { return s.coins; })});
  charts.push_back({"water.png", chart(f, "Water", "water", [](const Sample& s) { return s.water; })});
  // The titles of the two close-ups spell out the 10 of kStartMinutes and must change with it.
  charts.push_back({"coins-start.png", chart(
                                           f, "Coins, the first 10 minutes", "coins",
                                           [](const Sample& s) { return s.coins; }, kStartMinutes)});
  charts.push_back({"water-start.png", chart(
                                           f, "Water, the first 10 minutes", "water",
                                           [](const Sample& s) { return s.water; }, kStartMinutes)});
  charts.push_back(
      {"experience.png", chart(f, "Experience earned", "experience", [](const Sample& s) { return s.experience; })});
  charts.push_back({"level.png", chart(f, "Level", "level", [](const Sample& s) { return s.level; })});
  Chart idle{"idle.png", chart(f, "Nothing useful to do", "seconds of the current stretch",
                               [](const Sample& s) { return s.idleSeconds; })};
  // Draws the allowed stretch as a limit on the idle chart. The label states the 120 seconds as 2
  // minutes in words, so it has to follow the constant.
  idle.plot.hasLimit = true;
  idle.plot.limit = kLongestIdleAllowedSeconds;
  idle.plot.limitLabel = "longest stretch allowed (2 min)";
  charts.push_back(std::move(idle));
  bool ok = true;
  // The call stands before && ok on purpose: the other way round, the first failure would skip all
  // the charts after it.
  for (const Chart& c : charts) ok = writePlot(c.plot, font, folder / c.file) && ok;

  std::string head;
  for (int level = 2; level <= f.topLevel; ++level) head += fmt::format("<th>level {}</th>", level);
  // Doubled braces in the style rules are literal braces to fmt; single ones are placeholders.
  std::string html = fmt::format(
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Granja: balance</title>\n"
      "<style>body{{font-family:sans-serif;margin:2em;max-width:1100px}}table{{border-collapse:collapse;margin:1em 0}}"
      "td,th{{border:1px solid #bbb;padding:3px 8px;text-align:right}}th{{background:#eee}}"
      ".best{{background:#d8f0d0;font-weight:bold}}.withers{{color:#b00}}</style></head><body>\n"
      "<h1>Granja: balance</h1>\n<p>Two seeded games of {:.0f} real minutes each on the real farm (headless, 60 "
      "frames a real second): a careful player who looks every {:.2f} s and a casual one who looks every {:.0f} s. "
      "Both do everything useful at each look; neither plays the minigames.</p>\n"
      "<h2>Summary</h2>\n<table><tr><th>player</th>{}<th>longest idle</th><th>idle in all</th><th>coins at the "
      "end</th><th>water</th><th>level</th><th>plots</th><th>well</th><th>harvests / withered / "
      "well uses</th><th>animals bought / released / missions</th></tr>\n{}{}</table>\n"
      "<p>Idle: a stretch in which a look finds nothing useful to do (no crop or animal asks, nothing to plant "
      "or buy that pays, the well waits). Allowed: {:.0f} s.</p>\n",
      f.careful.minutes, cadenceOf(Style::Careful), cadenceOf(Style::Casual), head, summaryRows(f.careful, f.topLevel),
      summaryRows(f.casual, f.topLevel), kLongestIdleAllowedSeconds);
  html += "<h2>Over time</h2>\n";
  for (const Chart& c : charts) html += fmt::format("<p><img src=\"{}\" alt=\"{}\"></p>\n", c.file, c.plot.title);
  html +=
      "<h2>Profit per real minute</h2>\n<p>Coins per real minute of the whole farm planted with one crop (bounded "
      "by the plots and by the well's water, with the plots and the well each player had at that level), and of "
      "one pen with one animal. Green: the best of its kind at that level. Red: the casual player's crop withers "
      "before the next look.</p>\n<table><tr><th>kind</th><th>name</th><th>level</th><th>careful</th>"
      "<th>casual</th></tr>\n";
  // Withering wins over best in the casual column, so a crop that is both shows red. The careful
  // column has no such case.
  for (const ProfitRow& r : f.profits)
    html += fmt::format(
        "<tr><td>{}</td><td>{}</td><td>{}</td><td class=\"{}\">{:.0f}</td><td class=\"{}\">{:.0f}</td></tr>\n", r.kind,
        r.name, r.level, r.bestCareful ? "best" : "", r.careful,
        r.casualWithers ? "withers" : (r.bestCasual ? "best" : ""), r.casual);
  html += "</table>\n<p>The same figures: <a href=\"balance.json\">balance.json</a>.</p>\n</body></html>\n";
  // As with the charts, the write comes first, so both files are tried even after an earlier
  // failure.
  ok = writeText(folder / "report.html", html) && ok;
  ok = writeText(folder / "balance.json", figuresJson(f)) && ok;
  return ok;
}

}  // namespace balance

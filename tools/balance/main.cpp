// make balance: three seeded games on the real farm, a careful player, a casual one and a
// newcomer at a person's pace, an hour of real time each played as fast as the machine runs,
// and the report of what they met.
//   balance [--minutes M] [--seed N] [--out FOLDER] [--assets FOLDER]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "BalanceReport.h"
#include "host/Log.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: balance [--minutes M] [--seed N] [--out FOLDER] [--assets FOLDER]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 60;
  unsigned long long seed = 1;
  std::filesystem::path out = "build/balance", assets = GRANJA_ASSET_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--minutes")
      minutes = std::atof(value.c_str());
    else if (option == "--seed")
      seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (option == "--out")
      out = value;
    else if (option == "--assets")
      assets = value;
    else
      return usage();
  }
  if (argc % 2 == 0 || minutes <= 0) return usage();
  // The game's own lines would drown the report's: only warnings and errors are shown.
  host::log::setSink([](const host::LogLine& line) {
    if (line.level != host::LogLevel::Info)
      std::fprintf(stderr, "%s %s\n", std::string(host::log::prefix(line.level)).c_str(), line.text.c_str());
  });
  try {
    const balance::BalanceFigures f = balance::measureBalance(minutes, seed, out / "scratch", assets);
    if (!balance::writeReport(f, out, assets / "fonts" / "DejaVuSans.ttf")) return 1;
    for (const balance::SessionResult* s : {&f.careful, &f.casual, &f.newcomer}) {
      std::printf("%s player:", balance::nameOf(s->style));
      for (int level = 2; level <= 6; ++level) {
        const double m = s->minutesToLevel(level);
        if (m < 0)
          std::printf(" level %d not reached;", level);
        else
          std::printf(" level %d at %.1f min;", level, m);
      }
      std::printf(" longest idle %.0f s; end: $%d, %d water, level %d\n", s->longestIdleSeconds, s->end.coins,
                  s->end.water, s->end.level);
    }
    std::printf("%s", balance::paceSummaryText(f).c_str());
    std::printf("report: %s\n", (out / "report.html").string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "balance: %s\n", e.what());
    return 1;
  }
}

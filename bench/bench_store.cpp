// The game store's costs, each beside a baseline doing the bare minimum of the same work:
//   - a repository read or save  vs  one raw prepared SQLite select or upsert of the same
//     document on a connection with the same settings (WAL log, exclusive, synchronous=NORMAL);
//   - the seed JSON codec        vs  the same encode, decode and round trip through a
//     well-kept general JSON library (nlohmann-json), which is what the codec replaces.
// At the end the ratio of each to its baseline is printed, from the median of the repetitions
// when there are several (also with --benchmark_report_aggregates_only=true). The log is
// silenced (a no-op sink) so the figures are the store's, not the terminal's.
//
// Run: build/bench/bench_store --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SemillaJson.h"
#include "store/StoreHandle.h"

namespace {

namespace fs = std::filesystem;

// mkdtemp swaps the six trailing X characters for a unique suffix inside the buffer it is given,
// so the pattern must be a writable string ending in XXXXXX; afterwards it holds the path of the
// folder just created. A failure aborts, since no benchmark could run without its folder.
fs::path makeTempFolder(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("granja-bench-") + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The folders live for the whole run and are removed at exit.
struct Folders {
  // The two sides get separate folders so that the exclusive raw connection and the game's own
  // store never open the same database file.
  fs::path game = makeTempFolder("game");
  fs::path raw = makeTempFolder("raw");
  // The error_code overloads keep a failed removal from throwing out of a destructor, which would
  // end the process.
  ~Folders() {
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::remove_all(raw, ec);
  }
};
// Built on first use. rawStore() calls this while building its own static, so the folders are
// complete first and destroyed last: the raw connection is closed before its folder is deleted.
Folders& folders() {
  static Folders f;
  return f;
}

// A raw connection with the game's own settings, on a file of its own.
store::StoreHandle& rawStore() {
  // The settings take the round trip through the connection text, so the baseline runs on what the
  // game's own text parses to. The raw statements name the tables Player and Parcela without
  // creating them, so they must exist once Open returns; otherwise preparing aborts.
  static std::unique_ptr<store::StoreHandle> handle = [] {
    store::ConnectionSettings settings = store::ParseConnectionText(
        store::BuildConnectionText(folders().raw / "GameData.db"));
    return store::StoreHandle::Open(settings);
  }();
  return *handle;
}

// The persistent flag tells SQLite that the statement will be kept and reused. Callers hold the
// result in a function static, so SQL is compiled once and not inside the timed loops, even when
// the library calls a benchmark function several times to settle its iteration count.
sqlite3_stmt* rawStatement(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(rawStore().raw(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) std::abort();
  return s;
}

// Binds, steps and resets one prepared write. SQLITE_STATIC makes SQLite use the caller's bytes
// without copying, so key and doc must stay alive and unchanged until the step is done. Reset
// keeps the old bindings, but both parameters are bound again on the next call.
void rawUpsert(sqlite3_stmt* s, const std::string& key, bool intKey, const std::string& doc) {
  // An integer key arrives as text and is converted here, so "1" is bound as the number 1; text
  // that does not start with a number makes stoll throw.
  if (intKey)
    sqlite3_bind_int64(s, 1, std::stoll(key));
  else
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 2, doc.data(), static_cast<int>(doc.size()), SQLITE_STATIC);
  if (sqlite3_step(s) != SQLITE_DONE) std::abort();
  sqlite3_reset(s);
}

// Returns the first column of the matching row, or an empty string when no row matches.
std::string rawSelect(sqlite3_stmt* s, const std::string& key, bool intKey) {
  if (intKey)
    sqlite3_bind_int64(s, 1, std::stoll(key));
  else
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::string doc;
  // The column's memory belongs to the statement and is valid only until the next step or reset,
  // so the text is copied into doc before the reset below.
  if (sqlite3_step(s) == SQLITE_ROW) doc = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_reset(s);
  return doc;
}

// Each benchmark that uses a repository calls this before its loop. The static initialiser runs
// once, in a fixed order: sink, data folder, then the first repository call, so that call already
// sees the temporary folder and its first-use work stays out of the timings.
void ensureGameStore() {
  static bool ready = [] {
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(folders().game);
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
    return true;
  }();
  (void)ready;
}

// SQLite skips writing a row whose bytes did not change, so every baseline write alternates
// between two documents of the same size, as the repositories' writes change a value each time.
const std::string kPlayerDoc =
    R"({"Id":1,"Agua":200,"Monedas":500,"PiezasDes":1,"Tiempo":43200,"CooldownBarco":300,)"
    R"("CooldownMina":300,"CooldownPozo":0,"Level":1,"Experience":0,"NivelAgua":0,"NivelMina":0,)"
    R"("NivelBarco":0,"UltimaConexion":null,"DiaActualRacha":0})";

// One fixed seed feeds the codec, its baseline and the plot documents, so both sides work on equal
// data. 17.3f has no exact binary form, so the encoders must format a real fraction and not a
// whole number.
Semilla sampleSeed() {
  Semilla s(3, "Default");
  s.Fase = 2;
  s.TiempoPasado = 17.3f;
  s.Regada = true;
  return s;
}

// The very document the plot repository stores, built here by hand for the raw baseline.
std::string plotDoc(const Parcela& p) {
  // ordered_json writes members in the order they are added; the plain json type would sort them
  // by name and give a different document.
  nlohmann::ordered_json j;
  j["PosicionSerializada"] = p.PosicionSerializada;
  j["Desbloqueado"] = p.Desbloqueado;
  j["Libre"] = p.Libre;
  j["MultiplicadorCrecimiento"] = p.MultiplicadorCrecimiento;
  j["TiempoDesbloqueo"] = p.TiempoDesbloqueo;
  j["Construyendo"] = p.Construyendo;
  j["FertilizanteId"] = p.FertilizanteId;
  j["FertilizanteTimeRemain"] = p.FertilizanteTimeRemain;
  // A plot with nothing planted keeps the member and stores null in it.
  j["SemillaPlantadaJson"] = p.SemillaPlantadaJson ? nlohmann::ordered_json(*p.SemillaPlantadaJson) : nullptr;
  return j.dump();
}

// 143 plots are 13 columns by 11 rows, x from -6 to 6 and y from -5 to 5: i = 0 gives (-6,-5) and
// i = 142 gives (6,5). No cell repeats, so each plot has its own key. Odd indices are planted,
// which makes 71 planted plots and 72 empty ones.
std::vector<Parcela> farmGrid() {
  std::vector<Parcela> grid;
  for (int i = 0; i < 143; ++i) {
    Parcela p(CellPos{i % 13 - 6, i / 13 - 5, 0});
    if (i % 2) p.SetSemillaPlantada(sampleSeed());
    grid.push_back(p);
  }
  return grid;
}

// ---- player ----------------------------------------------------------------------------------

void BM_RawUpsertPlayerDoc(benchmark::State& state) {
  static sqlite3_stmt* s = rawStatement(
      "INSERT INTO \"Player\"(_id,doc) VALUES(?1,?2) ON CONFLICT(_id) DO UPDATE SET doc=excluded.doc");
  std::string other = kPlayerDoc;
  // The first "500" in the document is the value of Monedas, so only the coins change, to 501, and
  // the length stays the same.
  other.replace(other.find("500"), 3, "501");
  bool flip = false;
  for (auto _ : state) rawUpsert(s, "1", true, (flip = !flip) ? other : kPlayerDoc);
}
BENCHMARK(BM_RawUpsertPlayerDoc);

void BM_RawSelectPlayerDoc(benchmark::State& state) {
  static sqlite3_stmt* s = rawStatement("SELECT doc FROM \"Player\" WHERE _id=?1");
  static sqlite3_stmt* put = rawStatement("INSERT OR REPLACE INTO \"Player\"(_id,doc) VALUES(?1,?2)");
  // The row is written before timing starts, so the select finds it even when a filter runs this
  // benchmark alone.
  rawUpsert(put, "1", true, kPlayerDoc);
  for (auto _ : state) benchmark::DoNotOptimize(rawSelect(s, "1", true));
}
BENCHMARK(BM_RawSelectPlayerDoc);

void BM_GetOrCreatePlayer(benchmark::State& state) {
  ensureGameStore();
  auto& players = PlayerEntityRepository::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(players.GetOrCreatePlayer());
}
BENCHMARK(BM_GetOrCreatePlayer);

void BM_SavePlayerCoins(benchmark::State& state) {
  ensureGameStore();
  auto& players = PlayerEntityRepository::Instance();
  int coins = 0;
  // The counter grows before each call, so successive saves in the loop carry 1, 2, 3 and never
  // repeat the previous value.
  for (auto _ : state) players.SavePlayerCoins(++coins, PlayerEntityRepository::DefaultPlayerId);
}
BENCHMARK(BM_SavePlayerCoins);

// ---- plots -----------------------------------------------------------------------------------

void BM_RawUpsertPlotDoc(benchmark::State& state) {
  static sqlite3_stmt* s = rawStatement(
      "INSERT INTO \"Parcela\"(_id,doc) VALUES(?1,?2) ON CONFLICT(_id) DO UPDATE SET doc=excluded.doc");
  Parcela p(CellPos{2, 3, 0});
  p.SetSemillaPlantada(sampleSeed());
  // Both documents are serialised before the loop, so the baseline times the binding and the write
  // but no JSON work.
  const std::string doc = plotDoc(p);
  p.FertilizanteId = 1;
  const std::string other = plotDoc(p);
  bool flip = false;
  for (auto _ : state) rawUpsert(s, p.PosicionSerializada, false, (flip = !flip) ? other : doc);
}
BENCHMARK(BM_RawUpsertPlotDoc);

void BM_RawSelectPlotDoc(benchmark::State& state) {
  static sqlite3_stmt* s = rawStatement("SELECT doc FROM \"Parcela\" WHERE _id=?1");
  static sqlite3_stmt* put = rawStatement("INSERT OR REPLACE INTO \"Parcela\"(_id,doc) VALUES(?1,?2)");
  Parcela p(CellPos{2, 3, 0});
  p.SetSemillaPlantada(sampleSeed());
  // The row is stored under the same key text that the loop looks up, so the select times a hit.
  rawUpsert(put, "2,3,0", false, plotDoc(p));
  for (auto _ : state) benchmark::DoNotOptimize(rawSelect(s, "2,3,0", false));
}
BENCHMARK(BM_RawSelectPlotDoc);

void BM_GetParcela(benchmark::State& state) {
  ensureGameStore();
  auto& plots = ParcelaRepository::Instance();
  Parcela p(CellPos{2, 3, 0});
  p.SetSemillaPlantada(sampleSeed());
  // Saved first so that the timed reads find a planted plot, at the same cell as the raw baseline.
  plots.SaveParcela(p);
  for (auto _ : state) benchmark::DoNotOptimize(plots.GetParcela(CellPos{2, 3, 0}));
}
BENCHMARK(BM_GetParcela);

void BM_SaveParcela(benchmark::State& state) {
  ensureGameStore();
  auto& plots = ParcelaRepository::Instance();
  Parcela p(CellPos{2, 3, 0});
  p.SetSemillaPlantada(sampleSeed());
  for (auto _ : state) {
    // Toggles the lowest bit (0, 1, 0, ...), so each save differs from the one before it.
    p.FertilizanteId ^= 1;
    plots.SaveParcela(p);
  }
}
BENCHMARK(BM_SaveParcela);

void BM_RawUpsert143PlotDocsInOneTransaction(benchmark::State& state) {
  static sqlite3_stmt* s = rawStatement(
      "INSERT INTO \"Parcela\"(_id,doc) VALUES(?1,?2) ON CONFLICT(_id) DO UPDATE SET doc=excluded.doc");
  // Two full sets of 143 rows: docs[0] as the grid is built, docs[1] with the fertiliser id set to
  // 1. The loop swaps whole sets.
  std::vector<std::pair<std::string, std::string>> docs[2];
  for (Parcela& p : farmGrid()) {
    docs[0].emplace_back(p.PosicionSerializada, plotDoc(p));
    p.FertilizanteId = 1;
    docs[1].emplace_back(p.PosicionSerializada, plotDoc(p));
  }
  int flip = 0;
  for (auto _ : state) {
    // One transaction means one commit for the whole grid in place of 143 separate ones. BEGIN and
    // COMMIT are part of the measured time.
    rawStore().Execute("BEGIN");
    // The range expression is evaluated once per pass, not once per row, so flip changes between
    // transactions and all rows of a pass come from one set: docs[1], then docs[0], and so on.
    for (const auto& [key, doc] : docs[flip ^= 1]) rawUpsert(s, key, false, doc);
    rawStore().Execute("COMMIT");
  }
}
BENCHMARK(BM_RawUpsert143PlotDocsInOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_SaveParcelas143(benchmark::State& state) {
  ensureGameStore();
  auto& plots = ParcelaRepository::Instance();
  std::vector<Parcela> grid = farmGrid();
  for (auto _ : state) {
    for (Parcela& p : grid) p.FertilizanteId ^= 1;  // every plot changes, as in a growth save
    plots.SaveParcelas(grid);
  }
}
BENCHMARK(BM_SaveParcelas143)->Unit(benchmark::kMicrosecond);

// ---- seed codec ------------------------------------------------------------------------------

void BM_SeedEncode(benchmark::State& state) {
  Semilla seed = sampleSeed();
  // Declared outside the loop so the buffer's capacity can be reused from one pass to the next;
  // BM_SeedEncodeDecode takes a new text from Encode on each pass instead.
  std::string text;
  for (auto _ : state) {
    SemillaJson::EncodeInto(seed, text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SeedEncode);

void BM_SeedDecode(benchmark::State& state) {
  const std::string text = SemillaJson::Encode(sampleSeed());
  for (auto _ : state) benchmark::DoNotOptimize(SemillaJson::Decode(text));
}
BENCHMARK(BM_SeedDecode);

void BM_SeedEncodeDecode(benchmark::State& state) {
  Semilla seed = sampleSeed();
  for (auto _ : state) benchmark::DoNotOptimize(SemillaJson::Decode(SemillaJson::Encode(seed)));
}
BENCHMARK(BM_SeedEncodeDecode);

// The baseline: the same work through a general JSON library, as the codec would otherwise be
// written (member by member from the struct, and back with the library's own type checks).
nlohmann::ordered_json seedToGeneralJson(const Semilla& s) {
  // Each inner pair starts with a string, which is what makes the library read the nested braces
  // as an object and not as an array of arrays. Tipo is dereferenced, so the seed must have one.
  return {{"ID", s.ID}, {"Tipo", *s.Tipo}, {"Fase", s.Fase}, {"Marchito", s.Marchito},
          {"TiempoPasado", s.TiempoPasado}, {"Regada", s.Regada},
          {"SeñalAguaActiva", s.SeñalAguaActiva}, {"SeñalCosecharActiva", s.SeñalCosecharActiva},
          {"ExperienciaPorCosecha", s.ExperienciaPorCosecha}};
}

// Malformed text, a missing member or a value of an incompatible type ends in an exception from
// the library. Members are found by name, so their order in the text does not matter.
Semilla seedFromGeneralJson(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text);
  Semilla out;
  out.ID = j.at("ID").get<std::int32_t>();
  out.Tipo = j.at("Tipo").get<std::string>();
  out.Fase = j.at("Fase").get<std::int32_t>();
  out.Marchito = j.at("Marchito").get<bool>();
  out.TiempoPasado = j.at("TiempoPasado").get<float>();
  out.Regada = j.at("Regada").get<bool>();
  out.SeñalAguaActiva = j.at("SeñalAguaActiva").get<bool>();
  out.SeñalCosecharActiva = j.at("SeñalCosecharActiva").get<bool>();
  out.ExperienciaPorCosecha = j.at("ExperienciaPorCosecha").get<std::int32_t>();
  return out;
}

void BM_SeedEncodeGeneralJson(benchmark::State& state) {
  const Semilla seed = sampleSeed();
  for (auto _ : state) benchmark::DoNotOptimize(seedToGeneralJson(seed).dump());
}
BENCHMARK(BM_SeedEncodeGeneralJson);

void BM_SeedDecodeGeneralJson(benchmark::State& state) {
  // The input comes from the store's own encoder, so both decoders read the same bytes.
  const std::string text = SemillaJson::Encode(sampleSeed());
  for (auto _ : state) benchmark::DoNotOptimize(seedFromGeneralJson(text));
}
BENCHMARK(BM_SeedDecodeGeneralJson);

void BM_SeedEncodeDecodeGeneralJson(benchmark::State& state) {
  const Semilla seed = sampleSeed();
  for (auto _ : state) benchmark::DoNotOptimize(seedFromGeneralJson(seedToGeneralJson(seed).dump()));
}
BENCHMARK(BM_SeedEncodeDecodeGeneralJson);

// ---- ratios ----------------------------------------------------------------------------------

// Keeps the time of every benchmark as it is reported: the median aggregate when repetitions
// ran (it is all there is with --benchmark_report_aggregates_only=true), else the median of the
// single runs seen.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Records each result in nanoseconds, then hands the runs on to the console reporter so the
  // usual table is still printed. run_name carries no aggregate suffix, so a benchmark's median
  // and its single runs are filed under the same key.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The adjusted time is per iteration and in the benchmark's own unit, so 850 from a
      // microsecond benchmark becomes 850000. Without this, pairs with different units could not
      // be compared.
      const double nanos = run.GetAdjustedRealTime() * multiplier(run.time_unit);
      // Other aggregates, such as the mean and the standard deviation, match neither branch and
      // are left out.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.str()] = nanos;
      else if (run.run_type == Run::RT_Iteration)
        samples_[run.run_name.str()].push_back(nanos);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    struct Pair {
      const char* measured;
      const char* baseline;
      const char* target;
    };
    // Names must match the registered benchmarks exactly: a renamed one is not found and its row
    // disappears without a message. The target is only printed beside the ratio; nothing compares
    // it with the result.
    const Pair pairs[] = {
        {"BM_GetOrCreatePlayer", "BM_RawSelectPlayerDoc", ""},
        {"BM_SavePlayerCoins", "BM_RawUpsertPlayerDoc", "<= 2.5x"},
        {"BM_GetParcela", "BM_RawSelectPlotDoc", ""},
        {"BM_SaveParcela", "BM_RawUpsertPlotDoc", ""},
        {"BM_SaveParcelas143", "BM_RawUpsert143PlotDocsInOneTransaction", "< 5 ms"},
        {"BM_SeedEncode", "BM_SeedEncodeGeneralJson", ""},
        {"BM_SeedDecode", "BM_SeedDecodeGeneralJson", ""},
        {"BM_SeedEncodeDecode", "BM_SeedEncodeDecodeGeneralJson", "< 1 us"},
    };
    std::printf("\n%-32s %12s   %-40s %12s %8s  %s\n", "operation", "time", "baseline", "baseline", "ratio", "target");
    for (const Pair& p : pairs) {
      const std::optional<double> m = timeOf(p.measured), b = timeOf(p.baseline);
      // A pair with either side missing, for instance because a filter excluded it, is left out of
      // the table.
      if (!m || !b) continue;
      // Stored nanoseconds are shown as microseconds: 3000 against 2000 prints 3.000 us, 2.000 us
      // and 1.50x. The number widths plus their unit add up to the widths of the header's columns.
      std::printf("%-32s %9.3f us   %-40s %9.3f us %7.2fx  %s\n", p.measured, *m / 1000.0, p.baseline, *b / 1000.0,
                  *m / *b, p.target);
    }
  }

 private:
  std::optional<double> timeOf(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    auto s = samples_.find(name);
    if (s == samples_.end() || s->second.empty()) return std::nullopt;
    // The samples are sorted in a copy, because this method is const and the map keeps them in
    // arrival order.
    std::vector<double> sorted = s->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // With five samples this takes index 2; with four, such as 10, 20, 30 and 50, it averages
    // indices 1 and 2 and gives 25. The empty case has already returned, so n / 2 - 1 cannot wrap
    // around.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  // Nanoseconds per unit; nanoseconds themselves fall to the default.
  static double multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
};

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes the flags it knows out of argv, so whatever is left is unknown and ends the
  // program with status 1 before anything runs.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The reporter's maps are filled while the benchmarks run, so the ratios can only be printed
  // afterwards.
  reporter.PrintRatios();
  benchmark::Shutdown();
  // The game store is closed before main returns, because the static Folders object deletes its
  // folder during exit.
  DBConnection::CloseStore();
  return 0;
}

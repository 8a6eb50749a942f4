// An hour of play on the real farm, frame by frame: the careful balance player (tools/balance)
// plants, waters, harvests, buys land and animals for 60 real minutes at 60 frames a second,
// headless and as fast as the machine runs. Every frame's time is taken (from the platform
// handing the frame over to the frame's end), and the run prints one line:
//   frame times: p50 X us, p99 Y us, max Z us, frames over 8 ms N
// twice: logic only (nothing drawn, as the headless driver) and with drawing (the software
// renderer draws every frame the engine draws, as a window without a GPU; frames equal to
// the last one drawn are skipped as in the window). Between frames the store's worker is
// given the rest of the 1/60 s, as a window's wait for its next frame gives it (FrameTimes). The logic-only hour also
// prints what the store wrote to disk:
//   disk writes in an hour: X MB (GameData.db Y MB, GameData-log.db Z MB of log frames)
// Targets: the slowest logic frame under 4 ms, no frame over 8 ms.
//
// Run: build/bench/bench_played_hour   (PLAYED_HOUR_MINUTES=M plays M minutes instead)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BalanceSession.h"
#include "host/Log.h"
#include "layout/Scenes.h"
#include "store/LogMerger.h"
#include "support/LayoutFarm.h"

namespace {

namespace fs = std::filesystem;

// Frames here run back to back, where a window waits for the next of 60 a second; the store's
// worker (LogMerger) merges its log in that wait. So after each frame the worker is waited
// for: what it takes beyond the rest of the 1/60 s is counted into the next frame, which in
// a window would have waited that long for the connection.
class FrameTimes final : public host::sdl::HeadlessPlatform::FrameObserver {
 public:
  FrameTimes() { micros_.reserve(60 * 60 * 60 + 1000); }
  void frameEnded(std::chrono::steady_clock::duration took, bool drawn) override {
    const double frame = std::chrono::duration<double, std::micro>(took).count() + carried_;
    micros_.push_back(frame);
    if (drawn) ++drawn_;
    const auto waitFrom = std::chrono::steady_clock::now();
    store::LogMerger::WaitUntilIdle();
    const double waited =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - waitFrom).count();
    carried_ = std::max(0.0, waited - (1e6 / 60 - frame));
  }
  std::vector<double> sorted() const {
    std::vector<double> s = micros_;
    std::sort(s.begin(), s.end());
    return s;
  }
  std::int64_t drawn() const { return drawn_; }

 private:
  std::vector<double> micros_;
  std::int64_t drawn_ = 0;
  double carried_ = 0;
};

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

// What the kernel counted for this process: bytes sent to storage, and those cancelled again
// because the file was truncated or deleted before they were written back.
struct DiskCounters {
  double written = 0;
  double cancelled = 0;
  static DiskCounters now() {
    DiskCounters c;
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
      if (name == "write_bytes:") c.written = value;
      if (name == "cancelled_write_bytes:") c.cancelled = value;
    }
    return c;
  }
};

double minutesToPlay() {
  const char* text = std::getenv("PLAYED_HOUR_MINUTES");
  const double minutes = text ? std::atof(text) : 60;
  return minutes > 0 ? minutes : 60;
}

void PlayedHour(benchmark::State& state, bool drawn) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path scratch = bench_support::scratchFolder("played-hour", drawn ? "drawn" : "logic");
  FrameTimes times;
  balance::SessionOptions options;
  options.style = balance::Style::Careful;
  options.minutes = minutesToPlay();
  options.seed = 1;
  options.dataFolder = scratch / "data";
  options.assets = layout::assetFolder();
  options.drawn = drawn;
  options.frameObserver = &times;
  const DiskCounters before = DiskCounters::now();
  for (auto _ : state) {
    try {
      balance::playSession(options);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  const DiskCounters after = DiskCounters::now();
  const std::vector<double> sorted = times.sorted();
  if (sorted.empty()) {
    state.SkipWithError("no frame ran");
    return;
  }
  const auto over8ms = std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > 8000; });
  std::printf(
      "%s, %.0f minutes, %zu frames (%lld drawn): frame times: p50 %.0f us, p99 %.0f us, max %.0f us, "
      "frames over 8 ms %lld\n",
      drawn ? "with drawing" : "logic only", options.minutes, sorted.size(), static_cast<long long>(times.drawn()),
      percentile(sorted, 0.5), percentile(sorted, 0.99), sorted.back(), static_cast<long long>(over8ms));
  state.counters["p50_us"] = percentile(sorted, 0.5);
  state.counters["p99_us"] = percentile(sorted, 0.99);
  state.counters["max_us"] = sorted.back();
  state.counters["over8ms"] = static_cast<double>(over8ms);
  if (!drawn) {
    const double perHour = 60 / options.minutes / 1e6;
    const double kept = (after.written - before.written) - (after.cancelled - before.cancelled);
    std::printf(
        "disk writes in an hour: %.1f MB sent to the disk (%.1f MB more written and cancelled by "
        "truncating the log before it reached the disk)\n",
        kept * perHour, (after.cancelled - before.cancelled) * perHour);
    state.counters["diskMB_hour"] = kept * perHour;
  }
  std::error_code ec;
  fs::remove_all(scratch.parent_path(), ec);
}
BENCHMARK_CAPTURE(PlayedHour, logic, false)->Name("PlayedHour/logic")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayedHour, drawn, true)->Name("PlayedHour/drawn")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

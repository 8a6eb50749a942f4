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
// The drawn hour then tells what made its slow frames slow (over 4 ms, and over 8 ms), a count
// per cause, and the slowest three of each cause with what they drew:
//   frames over 8 ms: N: logic A, machine (fast when redrawn) B, ...
//   frame F (minute M), X us: cause; store, logic, drawing (redrawn, text, scaling), commands,
//   texts rendered, textures made, sprites scaled, pixels filled and copied
// A slow drawn frame is drawn again at once from the same list (HeadlessPlatform::FrameReport),
// so that a frame slow because the machine was busy tells itself from one slow by its work.
// Pin it for figures that are not the machine's load: taskset -c 10-13 build/bench/...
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
// A slow drawn frame is drawn again at once (FrameReport::redrawn), to tell its causes apart.
constexpr double kSlowMicros = 4000;
constexpr double kTargetMicros = 8000;

double microsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// One frame's time and what the renderer did in it.
struct FrameRecord {
  double micros = 0;   // the frame, with what the store's worker made it wait
  double carried = 0;  // of which the worker's wait
  host::sdl::HeadlessPlatform::FrameReport report;
};

class FrameTimes final : public host::sdl::HeadlessPlatform::FrameObserver {
 public:
  FrameTimes() { frames_.reserve(60 * 60 * 60 + 1000); }
  void frameEnded(const host::sdl::HeadlessPlatform::FrameReport& report) override {
    const double frame = microsOf(report.took) + carried_;
    frames_.push_back(FrameRecord{frame, carried_, report});
    if (report.drawn) ++drawn_;
    const auto waitFrom = std::chrono::steady_clock::now();
    store::LogMerger::WaitUntilIdle();
    const double waited = microsOf(std::chrono::steady_clock::now() - waitFrom);
    carried_ = std::max(0.0, waited - (1e6 / 60 - frame));
  }
  std::chrono::steady_clock::duration redrawSlowerThan() const override {
    return std::chrono::microseconds(static_cast<long long>(kSlowMicros));
  }
  std::vector<double> sorted() const {
    std::vector<double> s;
    s.reserve(frames_.size());
    for (const FrameRecord& f : frames_) s.push_back(f.micros);
    std::sort(s.begin(), s.end());
    return s;
  }
  const std::vector<FrameRecord>& frames() const { return frames_; }
  std::int64_t drawn() const { return drawn_; }

 private:
  std::vector<FrameRecord> frames_;
  std::int64_t drawn_ = 0;
  double carried_ = 0;
};

// What made a slow frame slow: the store's worker (its wait carried into the frame), pictures
// uploaded or else the rest of the game's logic, when they outweigh drawing; otherwise what
// the first drawing took beyond the same list drawn again at once: glyphs rasterised anew or
// sprites scaled into copies when they took most of it, the machine when the redrawing is
// fast anyway, and the drawing itself (its pixels) when it is as slow again.
enum class Cause { Store, Textures, Logic, Text, Scaling, Machine, Drawing, Count };
constexpr const char* kCauseNames[] = {"the store's worker",
                                       "textures made",
                                       "logic",
                                       "text rasterised anew",
                                       "sprites scaled",
                                       "machine (fast when redrawn)",
                                       "drawing itself (as slow redrawn)"};

Cause causeOf(const FrameRecord& f) {
  const auto& w = f.report.work;
  const double drawing = microsOf(w.drawing), uploading = microsOf(w.uploading);
  const double logic = f.micros - f.carried - drawing;
  if (f.carried > std::max(logic, drawing)) return Cause::Store;
  if (logic > drawing) return uploading * 2 > logic ? Cause::Textures : Cause::Logic;
  const double beyondRedrawn = drawing - microsOf(f.report.redrawn);
  if (beyondRedrawn * 2 < drawing) return Cause::Drawing;
  const double text = microsOf(w.textTime), scaling = microsOf(w.scalingTime);
  if (text * 2 > beyondRedrawn) return Cause::Text;
  if (scaling * 2 > beyondRedrawn) return Cause::Scaling;
  return Cause::Machine;
}

// The slow frames by cause, and the slowest few with what they drew.
void reportSlowFrames(const FrameTimes& times) {
  std::vector<const FrameRecord*> slow;
  for (const FrameRecord& f : times.frames())
    if (f.micros > kSlowMicros) slow.push_back(&f);
  std::sort(slow.begin(), slow.end(), [](auto* a, auto* b) { return a->micros > b->micros; });
  for (double limit : {kSlowMicros, kTargetMicros}) {
    long long counts[static_cast<int>(Cause::Count)] = {};
    long long total = 0;
    for (const FrameRecord* f : slow) {
      if (f->micros <= limit) continue;
      ++counts[static_cast<int>(causeOf(*f))];
      ++total;
    }
    std::printf("frames over %.0f ms: %lld:", limit / 1000, total);
    for (int c = 0; c < static_cast<int>(Cause::Count); ++c)
      if (counts[c]) std::printf(" %s %lld,", kCauseNames[c], counts[c]);
    std::printf("\n");
  }
  // The slowest three of each cause.
  int shown[static_cast<int>(Cause::Count)] = {};
  for (const FrameRecord* slowFrame : slow) {
    const FrameRecord& f = *slowFrame;
    if (shown[static_cast<int>(causeOf(f))]++ >= 3) continue;
    const auto& w = f.report.work;
    const double drawing = microsOf(w.drawing);
    std::printf(
        "  frame %zu (minute %.1f), %.0f us: %s; store %.0f us, logic %.0f us (uploading %.0f us), "
        "drawing %.0f us (redrawn %.0f us, text %.0f us, scaling %.0f us), %u commands, %u texts rendered "
        "(%.0f kpx), %u textures made (%.0f kpx), %u sprites scaled (%.0f kpx), filled %.2f Mpx, copied "
        "%.2f Mpx\n",
        static_cast<std::size_t>(&f - times.frames().data()), static_cast<double>(&f - times.frames().data()) / 3600,
        f.micros, kCauseNames[static_cast<int>(causeOf(f))], f.carried, f.micros - f.carried - drawing,
        microsOf(w.uploading), drawing, microsOf(f.report.redrawn), microsOf(w.textTime), microsOf(w.scalingTime),
        w.commands, w.textsRendered, static_cast<double>(w.textPixels) / 1e3, w.texturesMade,
        static_cast<double>(w.texturePixels) / 1e3, w.scaledCopiesMade, static_cast<double>(w.scaledPixels) / 1e3,
        static_cast<double>(w.filledPixels) / 1e6, static_cast<double>(w.copiedPixels) / 1e6);
  }
}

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
  if (drawn) reportSlowFrames(times);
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

// What recording a game costs the frame (granja --record): RecordingWriter::frame, the frame
// thread's whole share, with the writer thread putting the blocks on disk beside it, for three
// kinds of play. Counters: heap allocations per frame in the timed loop (the writer thread's
// included), and the size of a 10-minute recording at 60 frames a second, the save copy of a
// fresh farm (20 KiB) included.
//   quiet      frames with no input (the farm growing)
//   tapping    a tap (down, up three frames later) every second: steady play
//   dragging   a finger moving in every frame: the worst case for size
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "host/Log.h"
#include "host/record/RecordingWriter.h"
#include "support/CountingAllocator.h"

namespace {

namespace fs = std::filesystem;
using host::FrameInput;
using host::PointerEvent;
using host::record::RecordingWriter;

enum class Play { Quiet, Tapping, Dragging };

// The input of frame `i` of a kind of play.
void inputOf(Play play, long i, FrameInput& in) {
  in.clear();
  in.screen = {1280, 720};
  const float x = 300.5f + static_cast<float>(i % 500), y = 200.25f + static_cast<float>(i % 300);
  if (play == Play::Tapping && i % 60 == 0) in.pointers.push_back({0, PointerEvent::Type::Down, x, y});
  if (play == Play::Tapping && i % 60 == 3) in.pointers.push_back({0, PointerEvent::Type::Up, x, y});
  if (play == Play::Dragging) in.pointers.push_back({0, PointerEvent::Type::Move, x, y});
}

void BM_RecordFrame(benchmark::State& state) {
  const host::log::Sink before = host::log::setSink([](const host::LogLine&) {});  // "Grabación guardada" per run
  const Play play = static_cast<Play>(state.range(0));
  const fs::path file = fs::temp_directory_path() / ("granja-bench-" + std::to_string(state.range(0)) + ".rec");
  RecordingWriter::Start start;
  start.file = file;
  start.header.version = "bench";
  start.header.size = {1280, 720};
  start.files.push_back({"GameData.db", std::string(20480, '\x5a')});
  std::string error;
  auto writer = RecordingWriter::open(std::move(start), error);
  if (!writer) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::error_code ec;
  const auto headerBytes = static_cast<double>(fs::file_size(file, ec));
  FrameInput in;
  in.pointers.reserve(8);
  long i = 0;
  // A few blocks first: the buffers the two threads pass back and forth exist from then on.
  for (; i < 200; ++i) {
    inputOf(play, i, in);
    writer->frame(16667, in);
  }
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  const long timedFrom = i;
  for (auto _ : state) {
    inputOf(play, i, in);
    writer->frame(16000 + (i * 7919) % 1400, in);  // real steps differ frame to frame
    ++i;
  }
  testing_support::countingAllocations = false;
  const double timed = static_cast<double>(i - timedFrom);
  state.counters["allocs_per_frame"] = static_cast<double>(testing_support::allocationCount.load()) / timed;
  writer->finish(std::nullopt);
  const double bodyPerFrame = (static_cast<double>(fs::file_size(file, ec)) - headerBytes) / static_cast<double>(i);
  state.counters["MB_per_10_min"] = (headerBytes + bodyPerFrame * 60 * 600) / 1e6;
  writer.reset();
  fs::remove(file, ec);
  host::log::setSink(before);
}
BENCHMARK(BM_RecordFrame)->ArgName("quiet0_tapping1_dragging2")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();

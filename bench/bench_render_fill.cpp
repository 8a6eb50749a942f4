// Translucent rectangles over the whole 1280x720 frame with SDL's software renderer, as the
// farm draws them: a weather veil, a screen's dimming backdrop, both at once.
//   Veil/sdl/N    N veils blended by SDL itself (its fill is taken for a rectangle whose
//                 edges are not on whole pixels, so half a pixel off sends it there)
//   Veil/own/N    the same on whole pixels, blended by the renderer's own fill
//   Veil/none     the frame's clear alone, what either costs on top of
// Run: build/bench/bench_render_fill
#include <benchmark/benchmark.h>

#include "host/backend/SdlRenderer.h"

namespace {

using host::Color;

void Veil(benchmark::State& state, bool own) {
  auto renderer = host::sdl::SdlRenderer::createOffscreen({1280, 720});
  if (!renderer) {
    state.SkipWithError("the offscreen renderer could not start");
    return;
  }
  host::DrawList list;
  const Color veils[] = {{238, 122, 30, 56}, {18, 28, 16, 110}};
  for (int i = 0; i < state.range(0); ++i) {
    host::DrawCommand c;
    c.kind = host::DrawKind::Rect;
    c.dst = own ? host::RectF{0, 0, 1280, 720} : host::RectF{0.5f, 0, 1280, 720};
    c.color = veils[i % 2];
    list.push(c);
  }
  for (auto _ : state) renderer->render(list, Color{30, 60, 30, 255});
  state.counters["Mpx_per_s"] = benchmark::Counter(
      1280.0 * 720 * static_cast<double>(state.range(0)) / 1e6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Veil, sdl, false)->Name("Veil/sdl")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Veil, own, true)->Name("Veil/own")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Veil, none, true)->Name("Veil/none")->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Frame cost of the software renderer at 1280x720, the one the headless driver (and a window
// without a GPU) draws with: 143 isometric map cells of 64x32 pixels, 300 sprites and 30 text
// labels, about what the farm shows at once. The goal is under 8 ms a frame.
//   RenderFrame/warm     labels unchanged since the last frame (the usual case)
//   RenderFrame/warmZoomed   the same with the camera zoomed in (every map cell and sprite
//                        scaled by 1.5, the software renderer's slower path)
//   RenderFrame/cold     every label rendered again (first frame, or after clearTextCache)
//   RenderFrame/oneLabelChanging   one label's text changes every frame (a counter ticking)
//   ReadPixels           reading the frame back for a screenshot
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/backend/SdlRenderer.h"

namespace {

using host::Color;
using host::DrawCommand;
using host::DrawKind;
using host::Image;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Three 64x32 diamond tiles side by side: grass, soil, water.
Image tileAtlas() {
  Image image(192, 32);
  const Color fills[] = {{90, 170, 70, 255}, {140, 95, 60, 255}, {70, 120, 200, 255}};
  for (int t = 0; t < 3; ++t)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        const float dx = std::abs(x - 31.5f) / 32, dy = std::abs(y - 15.5f) / 16;
        if (dx + dy > 1) continue;
        Color c = fills[t];
        if (dx + dy > 0.9f) c = {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                                 static_cast<std::uint8_t>(c.b / 2), 255};
        image.set(t * 64 + x, y, c);
      }
  return image;
}

// Sixteen 32x32 sprites with soft edges, in a 128x128 sheet.
Image spriteSheet() {
  Image image(128, 128);
  for (int s = 0; s < 16; ++s)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float r = std::hypot(x - 15.5f, y - 15.5f);
        if (r > 15) continue;
        const auto alpha = static_cast<std::uint8_t>(r > 13 ? 120 : 255);
        image.set((s % 4) * 32 + x, (s / 4) * 32 + y,
                  Color{static_cast<std::uint8_t>(40 + s * 13), static_cast<std::uint8_t>(200 - s * 9),
                        static_cast<std::uint8_t>(60 + (s * 37) % 150), alpha});
      }
  return image;
}

class FarmFrame {
 public:
  explicit FarmFrame(float zoom) : zoom_(zoom), renderer_(host::sdl::SdlRenderer::createOffscreen({1280, 720})) {
    if (!renderer_) return;
    tiles_ = renderer_->createTexture(tileAtlas(), "tiles");
    sprites_ = renderer_->createTexture(spriteSheet(), "sprites");
    font_ = renderer_->loadFont(kFont);
    labels_ = {"Nivel 7", "1250", "¡Cosecha lista!", "Año 2, día 14", "Trigo ×3", "Mañana",
               "Riego 35", "Corral", "Mercado", "¿Vender?", "Maíz", "Zanahoria", "Granero",
               "Pozo", "Semillas", "Abono", "Ovejas 4", "Gallinas 6", "Vacas 2", "Pesca",
               "Mina", "Tienda", "Ajustes", "Salir", "Recompensa", "Día 3", "08:45", "+25",
               "-10", "Experiencia 340/500"};
    labels_.reserve(labels_.size() + 1);
    build();
  }
  bool ready() const { return renderer_ && tiles_ && sprites_ && font_; }
  host::sdl::SdlRenderer& renderer() { return *renderer_; }
  void draw() { renderer_->render(list_, Color{30, 60, 30, 255}); }
  /// Changes the text of the first label, as a ticking counter would.
  void tick(int n) {
    labels_[1] = std::to_string(1250 + n % 1000);
  }

 private:
  void build() {
    std::mt19937 random(7);
    // 143 map cells, 13 by 11, back to front.
    for (int cy = 0; cy < 11; ++cy)
      for (int cx = 0; cx < 13; ++cx) {
        DrawCommand c;
        c.kind = DrawKind::Sprite;
        c.texture = tiles_;
        c.src = {static_cast<int>(random() % 3) * 64, 0, 64, 32};
        c.dst = {640.0f + ((cx - cy) * 32.0f - 32) * zoom_, 360.0f + ((cx + cy - 10) * 16.0f - 16) * zoom_,
                 64 * zoom_, 32 * zoom_};
        list_.push(c);
      }
    // 300 sprites: some scaled, mirrored, tinted or faded.
    for (int i = 0; i < 300; ++i) {
      DrawCommand c;
      c.kind = DrawKind::Sprite;
      c.texture = sprites_;
      const int s = static_cast<int>(random() % 16);
      c.src = {(s % 4) * 32, (s / 4) * 32, 32, 32};
      const float scale = (i % 5 == 0 ? 2.0f : i % 3 == 0 ? 1.5f : 1.0f) * zoom_;
      c.dst = {static_cast<float>(random() % 1240), static_cast<float>(random() % 680), 32 * scale,
               32 * scale};
      c.flipX = i % 3 == 1;
      if (i % 7 == 0) c.color = Color{255, 220, 180, 200};
      list_.push(c);
    }
    // 30 labels of assorted sizes and alignments.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      DrawCommand c;
      c.kind = DrawKind::Text;
      c.font = font_;
      c.pixelSize = 16 + static_cast<int>(i % 5) * 4;
      c.text = &labels_[i];
      c.dst = {static_cast<float>((i % 6) * 210), static_cast<float>(20 + (i / 6) * 140), 200, 40};
      c.align = static_cast<host::TextAlign>(i % 3);
      c.color = i % 4 == 0 ? Color{255, 230, 90, 255} : Color{255, 255, 255, 255};
      list_.push(c);
    }
  }

  float zoom_;
  std::unique_ptr<host::sdl::SdlRenderer> renderer_;
  host::TextureId tiles_ = host::kNoTexture, sprites_ = host::kNoTexture;
  host::FontId font_ = host::kNoFont;
  std::vector<std::string> labels_;
  host::DrawList list_;
};

FarmFrame& frame(float zoom = 1.0f) {
  static FarmFrame plain(1.0f);
  static FarmFrame zoomed(1.5f);
  return zoom == 1.0f ? plain : zoomed;
}

bool ready(benchmark::State& state) {
  if (frame().ready() && frame(1.5f).ready()) return true;
  state.SkipWithError("the offscreen renderer, its pictures or DejaVu Sans are missing");
  return false;
}

void RenderFrameWarm(benchmark::State& state) {
  if (!ready(state)) return;
  frame().draw();
  for (auto _ : state) frame().draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void RenderFrameWarmZoomed(benchmark::State& state) {
  if (!ready(state)) return;
  frame(1.5f).draw();
  for (auto _ : state) frame(1.5f).draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void RenderFrameCold(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    frame().renderer().clearTextCache();
    state.ResumeTiming();
    frame().draw();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void RenderFrameOneLabelChanging(benchmark::State& state) {
  if (!ready(state)) return;
  int n = 0;
  for (auto _ : state) {
    frame().tick(++n);
    frame().draw();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void ReadPixels(benchmark::State& state) {
  if (!ready(state)) return;
  frame().draw();
  Image out;
  for (auto _ : state) benchmark::DoNotOptimize(frame().renderer().readPixels(out));
}

BENCHMARK(RenderFrameWarm)->Name("RenderFrame/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrameWarmZoomed)->Name("RenderFrame/warmZoomed")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrameCold)->Name("RenderFrame/cold")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrameOneLabelChanging)->Name("RenderFrame/oneLabelChanging")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

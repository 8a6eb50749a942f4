/*
 * Draws a line chart pixel by pixel into an image in memory and can save it as PNG. drawPlot first
 * fits the axis ranges to the data, then builds two functions from data values to pixels, and the
 * grid, the limit and the series are all placed through them on one Canvas. Later strokes cover
 * earlier ones, so the grid goes down first and the series come after the limit. SDL_ttf only
 * renders text; lines and rectangles are plain pixel writes.
 */
#include "LinePlot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "host/backend/ImageFiles.h"

namespace balance {
namespace {

constexpr host::Color kBackground{255, 255, 255, 255};
constexpr host::Color kInk{40, 40, 40, 255};
constexpr host::Color kGrid{225, 225, 225, 255};
constexpr host::Color kLimit{200, 40, 40, 255};

// Holds the picture and the two open font sizes while a chart is drawn. It can't be copied,
// because two copies would close the same fonts twice.
class Canvas {
 public:
  Canvas(int w, int h, const std::filesystem::path& font) : image_(w, h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image_.set(x, y, kBackground);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error("SDL_ttf could not start");
    ownsTtf_ = true;
    font_ = TTF_OpenFont(font.string().c_str(), 14);
    title_ = TTF_OpenFont(font.string().c_str(), 18);
    if (!font_ || !title_) throw std::runtime_error("cannot open the font " + font.string());
  }
  ~Canvas() {
    // The fonts must be closed before TTF_Quit shuts the library down.
    if (font_) TTF_CloseFont(font_);
    if (title_) TTF_CloseFont(title_);
    if (ownsTtf_) TTF_Quit();
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  host::Image& image() { return image_; }

  void dot(int x, int y, host::Color c) {
    // Clips to the picture, so rectangles and thick lines may run past its edge without writing
    // outside the pixels.
    if (x >= 0 && y >= 0 && x < image_.width && y < image_.height) image_.set(x, y, c);
  }
  void rect(int x0, int y0, int x1, int y1, host::Color c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) dot(x, y, c);
  }
  // A line `thick` pixels wide; every `dash` pixels on, `dash` off when dash > 0.
  void line(double x0, double y0, double x1, double y1, host::Color c, int thick = 1, int dash = 0) {
    // One step per pixel along the longer axis leaves no gaps at any slope; at least one step
    // keeps a zero-length line from dividing by zero below.
    const double len = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int steps = std::max(1, static_cast<int>(std::ceil(len)));
    for (int i = 0; i <= steps; ++i) {
      // With dash 6, steps 0 to 5 are drawn, 6 to 11 skipped, and so on.
      if (dash > 0 && (i / dash) % 2 == 1) continue;
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      // Thickness 1 covers offset 0 only, 2 covers 0 to 1 and 3 covers -1 to 1, so an even width
      // leans right and down.
      for (int dy = -(thick - 1) / 2; dy <= thick / 2; ++dy)
        for (int dx = -(thick - 1) / 2; dx <= thick / 2; ++dx) dot(x + dx, y + dy, c);
    }
  }
  // Text with its top-left corner at (x, y); align 0 left, 1 centre, 2 right. Returns its width.
  int text(const std::string& s, int x, int y, host::Color c, int align = 0, bool big = false, bool vertical = false) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(big ? title_ : font_, s.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!raw) return 0;
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the p[0] to
    // p[3] reads below rely on.
    SDL_Surface* s32 = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s32) return 0;
    // Turned text swaps its sides, so alignment and the returned width use the glyphs' height.
    const int w = vertical ? s32->h : s32->w, h = vertical ? s32->w : s32->h;
    if (align == 1) x -= w / 2;
    if (align == 2) x -= w;
    for (int sy = 0; sy < s32->h; ++sy)
      for (int sx = 0; sx < s32->w; ++sx) {
        const auto* p = static_cast<const std::uint8_t*>(s32->pixels) + sy * s32->pitch + sx * 4;
        if (p[3] == 0) continue;
        // Turned a quarter left for the vertical axis name: reads from the bottom up.
        const int px = vertical ? x + sy : x + sx;
        const int py = vertical ? y + (s32->w - 1 - sx) : y + sy;
        if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) continue;
        const host::Color under = image_.at(px, py);
        auto mix = [&](std::uint8_t a, std::uint8_t b) {
          // Weighs text against background by the text's alpha: ink 40 over white 255 at alpha 128
          // gives (40 * 128 + 255 * 127) / 255 = 147.
          return static_cast<std::uint8_t>((a * p[3] + b * (255 - p[3])) / 255);
        };
        image_.set(px, py, {mix(p[0], under.r), mix(p[1], under.g), mix(p[2], under.b), 255});
      }
    (void)h;
    SDL_FreeSurface(s32);
    return w;
  }

 private:
  host::Image image_;
  TTF_Font* font_ = nullptr;
  TTF_Font* title_ = nullptr;
  bool ownsTtf_ = false;
};

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `span`.
double niceStep(double span, int ticks) {
  // A zero span has no logarithm to take.
  if (span <= 0) return 1;
  const double raw = span / ticks;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first round step not below the raw one, so there are seldom more ticks than asked:
  // span 60 with 8 ticks gives raw 7.5, p 1 and step 10.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

std::string number(double v) {
  if (std::abs(v) < 1e-9) v = 0;  // never "-0"
  char buf[32];
  // From 10000 up the label is in whole thousands, so 12000 reads "12k" and fits the left margin.
  if (std::abs(v) >= 10000)
    std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

host::Image drawPlot(const LinePlot& plot, const std::filesystem::path& font) {
  Canvas c(plot.width, plot.height, font);
  const int left = 78, right = plot.width - 190, top = 44, bottom = plot.height - 52;

  // Starting from 0 and 1 keeps zero on both axes and the spans above zero, even with no points.
  double xMax = 1, yMin = 0, yMax = 1;
  for (const Series& s : plot.series)
    for (const auto& [x, y] : s.points) {
      xMax = std::max(xMax, x);
      yMin = std::min(yMin, y);
      yMax = std::max(yMax, y);
    }
  // Leaves headroom above the limit for its label, which sits over the line.
  if (plot.hasLimit) yMax = std::max(yMax, plot.limit * 1.15);
  const double xStep = niceStep(xMax, 8), yStep = niceStep(yMax - yMin, 6);
  xMax = std::ceil(xMax / xStep) * xStep;
  yMax = std::ceil(yMax / yStep) * yStep;
  // A dip just under zero (water spent to -5) gets a sliver of room, not a whole tick of it.
  yMin = yMin < 0 && -yMin < yStep / 4 ? -yStep / 20 - (-yMin) : std::floor(yMin / yStep) * yStep;
  auto px = [&](double x) { return left + (right - left) * x / xMax; };
  // Flipped, since pixel rows grow downwards while values grow upwards.
  auto py = [&](double y) { return bottom - (bottom - top) * (y - yMin) / (yMax - yMin); };

  c.text(plot.title, (left + right) / 2, 10, kInk, 1, true);
  // The small slack keeps the last tick when repeated adding overshoots xMax by a rounding error.
  for (double x = 0; x <= xMax + 1e-9; x += xStep) {
    c.line(px(x), top, px(x), bottom, kGrid);
    c.line(px(x), bottom, px(x), bottom + 5, kInk);
    c.text(number(x), static_cast<int>(px(x)), bottom + 8, kInk, 1);
  }
  // Starts at the first multiple of the step inside the range: a yMin of -10 with step 100 begins
  // at 0.
  for (double y = std::ceil(yMin / yStep - 1e-9) * yStep; y <= yMax + 1e-9; y += yStep) {
    c.line(left, py(y), right, py(y), kGrid);
    c.line(left - 5, py(y), left, py(y), kInk);
    c.text(number(y), left - 8, static_cast<int>(py(y)) - 8, kInk, 2);
  }
  c.line(left, top, left, bottom, kInk, 2);
  c.line(left, bottom, right, bottom, kInk, 2);
  c.text(plot.xLabel, (left + right) / 2, bottom + 28, kInk, 1);
  c.text(plot.yLabel, 8, (top + bottom) / 2 - 60, kInk, 0, false, true);

  if (plot.hasLimit) {
    c.line(left, py(plot.limit), right, py(plot.limit), kLimit, 1, 6);
    c.text(plot.limitLabel, right - 4, static_cast<int>(py(plot.limit)) - 19, kLimit, 2);
  }
  for (const Series& s : plot.series)
    for (std::size_t i = 1; i < s.points.size(); ++i)
      c.line(px(s.points[i - 1].first), py(s.points[i - 1].second), px(s.points[i].first), py(s.points[i].second),
             s.color, 2);

  // The legend, beside the chart.
  int ly = top + 4;
  for (const Series& s : plot.series) {
    c.rect(right + 18, ly + 6, right + 42, ly + 9, s.color);
    c.text(s.name, right + 50, ly, kInk);
    ly += 24;
  }
  if (plot.hasLimit) {
    c.line(right + 18, ly + 8, right + 42, ly + 8, kLimit, 1, 4);
    c.text("limit", right + 50, ly, kInk);
  }
  return std::move(c.image());
}

bool writePlot(const LinePlot& plot, const std::filesystem::path& font, const std::filesystem::path& png) {
  // A font that can't be opened still throws here; false comes only from the saving.
  return host::sdl::saveImagePng(drawPlot(plot, font), png);
}

}  // namespace balance

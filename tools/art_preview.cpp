// art_preview: contact sheets of the farm's pixel art and WAV copies of its synthesised sounds.
//
//   art_preview [--art DIR] [--out DIR] [--scale N] [--sounds] [--no-sheets]
//
// Writes OUT/sheet_<file>.png for every art file (each picture scaled N times, 4 by default,
// on a checker that shows transparency, named underneath), OUT/scene.png (a corner of the farm
// put together from the pictures, as the game would draw it) and, with --sounds, OUT/<name>.wav
// for every sound with its length and levels printed. Problems with the art are printed as the
// game would log them; the exit code is 1 when there were any.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/render/PixelArt.h"
#include "layout/art/ArtCatalog.h"
#include "layout/sounds/FarmSounds.h"

namespace fs = std::filesystem;

namespace {

// Turns the farm's pixel art and synthesised sounds into files a person can look at and listen to.
// main parses the options and loads the art twice: as a library of single pictures, which
// writeSheets lays out by source file, and as a catalog with one atlas, from which SceneCanvas
// draws by name for writeScene. Surfaces made by view only borrow their pixels, so the library and
// the catalog have to outlive the drawing. Sounds go their own way, with no art or fonts: each
// score is rendered, measured and written as a WAV.
struct Options {
  fs::path art = layout::ArtCatalog::defaultFolder();
  fs::path out = "/tmp/granja-art";
  int scale = 4;
  bool sounds = false;
  bool sheets = true;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// New pixels are all zero, which is transparent black in this format, so the sheets and the scene
// fill their background first. The deleter is a plain function pointer, so it has to be passed
// along with each surface.
SurfacePtr makeSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
}

/// A surface viewing the image's bytes (the image must outlive it).
SurfacePtr view(const host::Image& image) {
  // SDL asks for a writable pointer, hence the cast; the surface is used only as a blit source, so
  // the image's bytes stay as they were. The rows are packed, four bytes a pixel, with no padding.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                  image.width, image.height, 32, image.width * 4,
                                                  SDL_PIXELFORMAT_RGBA32),
               SDL_FreeSurface);
  if (s) SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

// The cell size must be above zero, or the loops would never advance; the clamp on --scale keeps
// it at 2 or more.
void checker(SDL_Surface* s, SDL_Rect area, int cell) {
  const Uint32 a = SDL_MapRGBA(s->format, 0xb8, 0xc4, 0xb0, 255);
  const Uint32 b = SDL_MapRGBA(s->format, 0xa4, 0xb2, 0x9c, 255);
  for (int y = 0; y < area.h; y += cell)
    for (int x = 0; x < area.w; x += cell) {
      // Squares at the right and bottom edges are cut to the area: 20 pixels across with cells of
      // 8 gives squares of 8, 8 and 4.
      SDL_Rect r{area.x + x, area.y + y, std::min(cell, area.w - x), std::min(cell, area.h - y)};
      SDL_FillRect(s, &r, ((x / cell + y / cell) % 2) ? a : b);
    }
}

/// Copies `src` (a region of `from`) onto `to` at (x, y), `scale` times larger, blending alpha.
void blitScaled(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, int x, int y, int scale) {
  // The scale is a whole number, so each art pixel becomes an equal square block. SDL may write
  // the clipped rectangle back into dst, which is why it is a local.
  SDL_Rect dst{x, y, src.w * scale, src.h * scale};
  SDL_BlitScaled(from, &src, to, &dst);
}

void drawText(SDL_Surface* to, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color color, bool centre = false) {
  // A null font turns text off, so the pictures are still written when the fonts could not be
  // opened.
  if (font == nullptr || text.empty()) return;
  SurfacePtr label(TTF_RenderUTF8_Blended(font, text.c_str(), color), SDL_FreeSurface);
  if (!label) return;
  // With centre set, x is the middle of the text instead of its left edge; y is the top in both
  // cases.
  SDL_Rect dst{centre ? x - label->w / 2 : x, y, label->w, label->h};
  SDL_BlitSurface(label.get(), nullptr, to, &dst);
}

bool save(SDL_Surface* s, const fs::path& file) {
  if (IMG_SavePNG(s, file.string().c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", file.string().c_str(), s->w, s->h);
  return true;
}

/// One sheet per art file: its pictures in the order they are written.
void writeSheets(const host::PixelArtLibrary& library, const Options& o, TTF_Font* font) {
  std::map<std::string, std::vector<const host::PixelPicture*>> byFile;
  // The loop has to bind by reference: the stored pointers lead into the library itself, and
  // pointers to a copy would dangle.
  for (const auto& [name, picture] : library.pictures) byFile[picture.source].push_back(&picture);
  for (auto& [file, pictures] : byFile) {
    std::sort(pictures.begin(), pictures.end(),
              [](auto* a, auto* b) { return a->line < b->line; });
    const int margin = 12, labelHeight = 18, maxWidth = 1600;
    // Lay the cells out in rows.
    struct Cell { const host::PixelPicture* p; int x, y, w, h; };
    // The layout is worked out before anything is drawn, because the sheet's size is known only
    // once the last row is placed.
    std::vector<Cell> cells;
    int x = margin, y = margin + 28, rowHeight = 0, width = 0;
    for (const auto* p : pictures) {
      // A cell is at least 90 wide to leave room for the name: a 16x20 picture at scale 4 is 64x80
      // and gets a cell of 90x98.
      const int w = std::max(p->image.width * o.scale, 90), h = p->image.height * o.scale + labelHeight;
      // The second condition keeps a picture wider than the limit on the row it would start
      // anyway; without it the row would move down and leave an empty strip. Such a picture makes
      // the sheet wider than maxWidth.
      if (x + w + margin > maxWidth && x > margin) {
        x = margin;
        y += rowHeight + margin;
        rowHeight = 0;
      }
      cells.push_back({p, x, y, w, h});
      x += w + margin;
      // x already counts the margin after the cell, so the widest row brings its right margin with
      // it.
      width = std::max(width, x);
      rowHeight = std::max(rowHeight, h);
    }
    SurfacePtr sheet = makeSurface(std::max(width, 400), y + rowHeight + margin);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0x3a, 0x40, 0x38, 255));
    drawText(sheet.get(), font, fs::path(file).filename().string(), margin, 6, {255, 255, 255, 255});
    for (const Cell& c : cells) {
      const int iw = c.p->image.width * o.scale, ih = c.p->image.height * o.scale;
      // A 64-pixel picture in a 90-pixel cell starts 13 pixels in.
      const int ix = c.x + (c.w - iw) / 2;
      checker(sheet.get(), SDL_Rect{ix, c.y, iw, ih}, 2 * o.scale);
      SurfacePtr img = view(c.p->image);
      blitScaled(img.get(), SDL_Rect{0, 0, c.p->image.width, c.p->image.height}, sheet.get(), ix,
                 c.y, o.scale);
      // the pivot, as a small cross
      const Uint32 red = SDL_MapRGBA(sheet->format, 255, 40, 40, 255);
      // The arms are 9 sheet pixels long at every scale and cross at the top left corner of the
      // pivot's enlarged pixel: a pivot of 8 at scale 4 lies 32 pixels in, with the arm covering
      // 28 to 36.
      SDL_Rect h{ix + c.p->pivotX * o.scale - 4, c.y + c.p->pivotY * o.scale, 9, 1};
      SDL_Rect v{ix + c.p->pivotX * o.scale, c.y + c.p->pivotY * o.scale - 4, 1, 9};
      SDL_FillRect(sheet.get(), &h, red);
      SDL_FillRect(sheet.get(), &v, red);
      drawText(sheet.get(), font, c.p->name, c.x + c.w / 2, c.y + ih + 1, {230, 230, 230, 255}, true);
    }
    save(sheet.get(), o.out / ("sheet_" + fs::path(file).stem().string() + ".png"));
  }
}

/// Draws catalog pictures by pivot onto a 1:1 canvas; the canvas is scaled up at the end.
class SceneCanvas {
 public:
  // The atlas surface is a view of the catalog's pixels and art_ is a reference, so the catalog
  // must outlive the canvas.
  SceneCanvas(const layout::ArtCatalog& art, int w, int h)
      : art_(art), surface_(makeSurface(w, h)), atlas_(view(art.atlas())) {}
  SDL_Surface* surface() { return surface_.get(); }
  // Places the picture so that its pivot lands on (x, y): with a pivot of (32, 16), drawing at
  // (330, 300) puts the top left corner at (298, 284). A name the catalog lacks draws nothing.
  void put(const std::string& name, int x, int y, int scale = 1) {
    const layout::ArtPicture* p = art_.find(name);
    if (p == nullptr) return;
    SDL_Rect src{p->region.x, p->region.y, p->region.w, p->region.h};
    blitScaled(atlas_.get(), src, surface_.get(), x - p->pivotX * scale, y - p->pivotY * scale, scale);
  }
  /// Nine-slice: corners kept, edges and centre stretched, `border` pixels wide.
  void panel(const std::string& name, SDL_Rect r, int border) {
    const layout::ArtPicture* p = art_.find(name);
    if (p == nullptr) return;
    // Cut positions in the picture and in the target. A picture 24 wide with a border of 8 is cut
    // at 0, 8, 16 and 24; on a panel 110 wide these go to 0, 8, 102 and 110, so the middle 8
    // pixels stretch over 94. Both sizes must be at least twice the border, or the middle slice
    // would have a negative length.
    const int sx[4] = {0, border, p->region.w - border, p->region.w};
    const int dx[4] = {0, border, r.w - border, r.w};
    const int sy[4] = {0, border, p->region.h - border, p->region.h};
    const int dy[4] = {0, border, r.h - border, r.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect src{p->region.x + sx[i], p->region.y + sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        SDL_Rect dst{r.x + dx[i], r.y + dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        SDL_BlitScaled(atlas_.get(), &src, surface_.get(), &dst);
      }
  }

 private:
  const layout::ArtCatalog& art_;
  SurfacePtr surface_;
  SurfacePtr atlas_;
};

// Later drawing covers earlier, so the order is ground, selection, crops, signs and then the HUD.
void writeScene(const layout::ArtCatalog& art, const Options& o, TTF_Font* font, TTF_Font* small) {
  const int W = 720, H = 405;  // a 16:9 phone screen at 1:1
  SceneCanvas scene(art, W, H);
  SDL_Surface* s = scene.surface();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0x6f, 0xc2, 0x5a, 255));

  // The map: cell (x, y) has its centre at ((x - y) * 32, -(x + y) * 16) from the origin.
  const int ox = 330, oy = 300;
  const char* kCrops[] = {"zanahoria", "trigo", "tomate", "maiz", "calabaza", "fresa"};
  struct Cell { int x, y; std::string ground, crop, over; };
  std::vector<Cell> cells;
  for (int x = -4; x <= 5; ++x)
    for (int y = -4; y <= 5; ++y) {
      Cell c{x, y, "suelo_hierba", "", ""};
      // The remainder can be negative for cells left of or below the origin, but a test against
      // zero holds for either sign.
      if ((x * 7 + y * 3) % 5 == 0) c.ground = "suelo_hierba_flores";
      if (x >= 0 && x <= 3 && y >= 0 && y <= 3) {
        c.ground = "suelo_tierra";
        // Mixes crops and phases over the 4x4 field. Cell (1, 0) gives crop 1 and phase 1, so
        // "trigo_2"; cell (3, 1) gives phase 4, which leaves bare soil.
        const int crop = (x + 4 * y) % 6, phase = (x + y) % 5;
        if (phase < 4) c.crop = std::string(kCrops[crop]) + "_" + std::to_string(phase + 1);
        // Replaces the phase picture chosen just above; the withered sign further down is placed
        // over this same cell.
        if (x == 3 && y == 0) c.crop = std::string(kCrops[crop]) + "_marchito";
      }
      if (x >= 4 && y >= 0 && y <= 3) c.ground = "suelo_bloqueado";
      if (x >= 0 && x <= 1 && y >= 4) c.ground = "suelo_obra";
      cells.push_back(c);
    }
  // Far cells go first: a larger x + y is higher on the screen, so (3, 3) at height 204 is drawn
  // before (0, 0) at height 300 and nearer pictures overlap it. Ties go from left to right.
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.x + a.y != b.x + b.y ? a.x + a.y > b.x + b.y : a.x < b.x;
  });
  // Cell (2, 1) lands at 330 + 32 = 362 across and 300 - 48 = 252 down.
  const auto at = [&](int x, int y) { return SDL_Point{ox + (x - y) * 32, oy - (x + y) * 16}; };
  for (const Cell& c : cells) {
    const SDL_Point p = at(c.x, c.y);
    scene.put(c.ground, p.x, p.y);
  }
  scene.put("suelo_seleccion", at(1, 1).x, at(1, 1).y);
  // Crops get a pass of their own after all the ground; in a single pass the ground of a nearer
  // cell could cover part of a crop behind it.
  for (const Cell& c : cells) {
    const SDL_Point p = at(c.x, c.y);
    if (!c.crop.empty()) scene.put(c.crop, p.x, p.y);
  }
  // Effects and signs go over everything on the map.
  scene.put("fertilizante1_1", at(0, 2).x, at(0, 2).y);
  scene.put("fertilizante2_2", at(2, 1).x, at(2, 1).y);
  scene.put("senal_agua", at(0, 0).x, at(0, 0).y - 40);
  scene.put("senal_cosecha", at(3, 3).x, at(3, 3).y - 40);
  scene.put("senal_marchito", at(3, 0).x, at(3, 0).y - 40);
  for (int i = 0; i < 6; ++i) scene.put("moneda_" + std::to_string(i), 420 + i * 30, 360);

  // The HUD along the top.
  const SDL_Color ink{0x2b, 0x1d, 0x14, 255};
  // Panels are placed by their top left corner, but icons by their pivot, so the two kinds of
  // coordinates cannot be swapped.
  scene.panel("ui_contador", SDL_Rect{10, 8, 110, 30}, 8);
  scene.put("icono_moneda", 24, 23);
  drawText(s, font, "$1250", 44, 13, ink);
  scene.panel("ui_contador", SDL_Rect{128, 8, 100, 30}, 8);
  scene.put("icono_agua", 142, 23);
  drawText(s, font, "200", 162, 13, ink);
  scene.put("ui_barra_marco", 330, 23);
  scene.panel("ui_barra_relleno", SDL_Rect{330 - 60 + 4, 23 - 4, 70, 8}, 2);
  scene.put("icono_nivel", 268, 23);
  drawText(s, small, "3", 268, 15, {255, 255, 255, 255}, true);
  scene.put("icono_xp", 400, 23);
  drawText(s, small, "XP: 20/146", 418, 16, {255, 255, 255, 255});
  scene.put("icono_pausa", 700, 24);

  // The plant-or-fertilize panel on the right, with the seed picker row under it.
  scene.panel("ui_panel", SDL_Rect{520, 60, 190, 120}, 12);
  drawText(s, font, "¿Qué hacemos?", 615, 72, ink, true);
  scene.panel("ui_boton", SDL_Rect{536, 100, 74, 50}, 8);
  scene.put("icono_semilla", 573, 124);
  scene.panel("ui_boton_pulsado", SDL_Rect{620, 100, 74, 50}, 8);
  scene.put("icono_fertilizante_1", 657, 126);
  scene.put("icono_cerrar", 704, 66);
  int bx = 476;
  for (const char* crop : kCrops) {
    scene.panel("ui_boton", SDL_Rect{bx, 190, 40, 40}, 8);
    scene.put(std::string("semilla_") + crop, bx + 20, 210);
    bx += 40;
  }
  scene.panel("ui_boton", SDL_Rect{bx, 190, 40, 40}, 8);
  scene.put("semilla_bloqueada", bx + 20, 210);
  scene.put("ui_banner_nivel", 120, 90);
  drawText(s, font, "¡Has subido al nivel 3!", 120, 80, {255, 255, 255, 255}, true);

  // Doubling comes last so that text and art grow together, to 1440x810. The --scale option
  // affects only the sheets.
  SurfacePtr big = makeSurface(W * 2, H * 2);
  SDL_BlitScaled(s, nullptr, big.get(), nullptr);
  save(big.get(), o.out / "scene.png");
}

// Numbers and samples are written in the machine's own byte order, which matches the WAV format on
// little-endian machines.
void writeWav(const host::PcmClip& clip, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
  // The format chunk's body is 16 bytes long, and format 1 means uncompressed PCM.
  out.write("fmt ", 4); u32(16); u16(1); u16(static_cast<std::uint16_t>(clip.channels));
  u32(static_cast<std::uint32_t>(clip.sampleRate));
  // Bytes per second: mono at 44100 Hz with 16-bit samples gives 88200.
  u32(static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
  u16(static_cast<std::uint16_t>(clip.channels * 2)); u16(16);
  out.write("data", 4); u32(bytes);
  out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
}

void writeSounds(const Options& o) {
  std::printf("%-16s %8s %10s %10s %8s\n", "sound", "seconds", "peak dBFS", "rms dBFS", "clipped");
  for (const host::SynthScore& score : layout::sounds::allSounds()) {
    const host::PcmClip clip = score.render();
    int peak = 0, clipped = 0;
    double sum = 0;
    for (std::int16_t v : clip.samples) {
      // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(int(v)));
      // Counts samples sitting at either limit of the 16-bit range, whether or not the sound was
      // cut there.
      clipped += (v == 32767 || v == -32768) ? 1 : 0;
      sum += double(v) * v;
    }
    // An empty clip would otherwise divide zero by zero.
    const double rms = clip.samples.empty() ? 0 : std::sqrt(sum / clip.samples.size());
    // Full scale is 0 dB and half of it about -6. Silence has no logarithm, so it is shown as
    // -120.
    const auto db = [](double v) { return v > 0 ? 20 * std::log10(v / 32767.0) : -120.0; };
    std::printf("%-16s %8.2f %10.1f %10.1f %8d\n", clip.name.c_str(), clip.seconds(), db(peak),
                db(rms), clipped);
    writeWav(clip, o.out / (clip.name + ".wav"));
  }
}

// Returns false on an unknown option or a missing value; options read before that stay changed in
// o. A --scale that is not a number reads as 0 and is clamped to 1.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i past the value so the loop does not read it as an option; gives null when the option
    // is the last argument.
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--art") { const char* v = value(); if (!v) return false; o.art = v; }
    else if (a == "--out") { const char* v = value(); if (!v) return false; o.out = v; }
    else if (a == "--scale") { const char* v = value(); if (!v) return false; o.scale = std::clamp(std::atoi(v), 1, 16); }
    else if (a == "--sounds") o.sounds = true;
    else if (a == "--no-sheets") o.sheets = false;
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: art_preview [--art DIR] [--out DIR] [--scale N] [--sounds] [--no-sheets]\n");
    return 2;
  }
  // With an error code, a folder that cannot be made does not throw; for the pictures it then
  // shows up in save's messages.
  std::error_code ec;
  fs::create_directories(o.out, ec);
  int problems = 0;
  if (o.sheets) {
    // Not fatal: without the library the fonts open as null and drawText skips its text.
    if (TTF_Init() != 0) std::fprintf(stderr, "no fonts: %s\n", TTF_GetError());
    const fs::path fonts = fs::path(GRANJA_ASSET_DIR) / "fonts";
    TTF_Font* font = TTF_OpenFont((fonts / "DejaVuSans-Bold.ttf").string().c_str(), 12);
    TTF_Font* small = TTF_OpenFont((fonts / "DejaVuSans-Bold.ttf").string().c_str(), 10);
    const host::PixelArtLibrary library = host::loadPixelArtLibrary(o.art);
    writeSheets(library, o, font);
    layout::ArtCatalog catalog;
    problems += static_cast<int>(catalog.load(o.art));  // logs each problem to stderr
    writeScene(catalog, o, font, small);
    // The fonts have to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    if (small) TTF_CloseFont(small);
    TTF_Quit();
  }
  if (o.sounds) writeSounds(o);
  // Only the catalog's load adds to the count, so a run with --no-sheets, which loads no art,
  // returns 0.
  return problems == 0 ? 0 : 1;
}

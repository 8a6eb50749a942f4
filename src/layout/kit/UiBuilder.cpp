#include "layout/kit/UiBuilder.h"

#include <algorithm>

#include "host/audio/SoundSource.h"
#include "host/render/Renderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/UiScale.h"
#include "layout/Scenes.h"
#include "layout/kit/FitInCanvas.h"
#include "layout/kit/NineSliceImage.h"

namespace layout::farm {
namespace {

void placeRect(host::GameObject& o, const Place& p) {
  o.ensureComponent<host::RectLayout>().place(p.anchor, p.pivot, p.position, p.size);
}

// Bytes of the UTF-8 character starting at text[i].
std::size_t charLength(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, text.size() - i);
}

// Where the edge of each framed picture of interfaz.px ends, in the pixels NineSliceImage counts
// (two per character of the drawing): the button's outline at its sides and top and its darker
// lip below; the counter pill's outline above, its rounded ends and its underside below. Their
// nine-slice borders are wider, as they also keep face rows as drawn. Other pictures' edges are
// their borders.
NineSliceImage::Rim rimOf(std::string_view art) {
  if (art == "ui_boton" || art == "ui_boton_pulsado") return {2, 4, 2, 6};
  if (art == "ui_contador") return {4, 2, 4, 6};
  return {};
}

}  // namespace

float UiBuilder::readableSize(float size) { return std::max(size, host::UiScale::kSmallestText); }

UiBuilder::UiBuilder(const SceneAssets& assets, host::Renderer& renderer, host::Handle<host::SoundSource> click)
    : assets_(assets), renderer_(renderer), click_(std::move(click)) {}

host::GameObject& UiBuilder::group(host::GameObject& parent, std::string name, const Place& place) const {
  host::GameObject& o = parent.addChild(std::move(name));
  placeRect(o, place);
  return o;
}

host::Label& UiBuilder::label(host::GameObject& parent, std::string name, std::string_view text, float size,
                              const Place& place, host::TextAlign align, bool regular, host::Color color) const {
  host::GameObject& o = parent.addChild(std::move(name));
  auto& l = o.addComponent<host::Label>(std::string(text));
  l.font = regular ? assets_.font : assets_.boldFont;
  if (l.font == host::kNoFont) l.font = regular ? assets_.boldFont : assets_.font;
  l.fontSize = readableSize(size);
  l.color = color;
  l.align = align;
  placeRect(o, place);
  return l;
}

host::ImageWidget& UiBuilder::picture(host::GameObject& parent, std::string name, std::string_view art,
                                      const Place& place) const {
  host::GameObject& o = parent.addChild(std::move(name));
  auto& image = o.addComponent<host::ImageWidget>(assets_.sprite(art));
  image.raycastTarget = false;
  placeRect(o, place);
  return image;
}

NineSliceImage& UiBuilder::frame(host::GameObject& o, std::string_view art, int border) const {
  NineSliceImage& image = o.addComponent<NineSliceImage>(assets_.sprite(art), border, kPixel);
  image.rim = rimOf(art);
  return image;
}

host::GameObject& UiBuilder::panel(host::GameObject& parent, std::string name, const Place& place) const {
  host::GameObject& o = parent.addChild(std::move(name));
  frame(o, "ui_panel", 12);
  placeRect(o, place);
  o.addComponent<FitInCanvas>().topReserve = kCountersBand;
  return o;
}

host::Button& UiBuilder::textButton(host::GameObject& parent, std::string name, std::string_view text,
                                    const Place& place, std::function<void()> fn, float textSize) const {
  host::GameObject& o = parent.addChild(name);
  frame(o, "ui_boton", 8);
  placeRect(o, place);
  auto& button = o.addComponent<host::Button>();
  // The text is centred on the face, above the darker lip.
  const NineSliceImage::Rim rim = rimOf("ui_boton");
  label(o, "Texto" + name, text, textSize,
        Place{{0, 0},
              {0, 0},
              {rim.left * kPixel, rim.bottom * kPixel},
              {place.size.x - (rim.left + rim.right) * kPixel, place.size.y - (rim.top + rim.bottom) * kPixel}});
  onClick(button, std::move(fn));
  return button;
}

host::Button& UiBuilder::pictureButton(host::GameObject& parent, std::string name, std::string_view icon,
                                       float iconSize, const Place& place, std::function<void()> fn) const {
  host::GameObject& o = parent.addChild(name);
  frame(o, "ui_boton", 8);
  placeRect(o, place);
  auto& button = o.addComponent<host::Button>();
  picture(o, "Imagen" + name, icon, Place{{0.5f, 1}, {0.5f, 1}, {0, -10}, {iconSize, iconSize}});
  onClick(button, std::move(fn));
  return button;
}

host::Button& UiBuilder::iconButton(host::GameObject& parent, std::string name, std::string_view icon,
                                    const Place& place, std::function<void()> fn) const {
  host::GameObject& o = parent.addChild(std::move(name));
  o.addComponent<host::ImageWidget>(assets_.sprite(icon));
  placeRect(o, place);
  auto& button = o.addComponent<host::Button>();
  onClick(button, std::move(fn));
  return button;
}

void UiBuilder::onClick(host::Button& button, std::function<void()> fn) const {
  host::Handle<host::SoundSource> click = click_;
  button.onClick.add([click] {
    if (host::SoundSource* s = click.get(); s && s->clip) s->playOneShot(s->clip);
  });
  if (fn) button.onClick.add(std::move(fn));
}

std::string UiBuilder::wrap(std::string_view text, float size, float width, bool regular) const {
  // Line breaks of the text itself stay; each paragraph is wrapped on its own.
  if (const std::size_t br = text.find('\n'); br != std::string_view::npos)
    return wrap(text.substr(0, br), size, width, regular) + "\n" + wrap(text.substr(br + 1), size, width, regular);
  host::FontId font = regular ? assets_.font : assets_.boldFont;
  if (font == host::kNoFont) font = regular ? assets_.boldFont : assets_.font;
  const int px = static_cast<int>(readableSize(size) + 0.5f);
  auto fits = [&](const std::string& line) { return renderer_.measureText(font, px, line) <= width; };
  std::string out, line;
  auto endLine = [&] {
    if (line.empty()) return;
    out += line + "\n";
    line.clear();
  };
  // Appends `piece` to the line (after `glue`), starting a new line when it does not fit.
  auto place = [&](const std::string& piece, const char* glue) {
    const std::string joined = line.empty() ? piece : line + glue + piece;
    if (fits(joined)) {
      line = joined;
      return true;
    }
    if (fits(piece)) {
      endLine();
      line = piece;
      return true;
    }
    return false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(i, end - i));
    i = end < text.size() ? end + 1 : end;
    if (place(word, " ")) continue;
    // A word wider than a line (a folder path, a file name) is broken after its slashes and
    // dashes, and where even such a piece is too wide, between two characters.
    const char* glue = " ";
    std::size_t from = 0;
    while (from < word.size()) {
      std::size_t cut = word.find_first_of("/-", from + 1);
      cut = cut == std::string::npos ? word.size() : cut + 1;
      const std::string piece = word.substr(from, cut - from);
      from = cut;
      if (place(piece, glue)) {
        glue = "";
        continue;
      }
      endLine();
      for (std::size_t k = 0; k < piece.size();) {
        const std::size_t n = charLength(piece, k);
        const std::string longer = line + piece.substr(k, n);
        if (!line.empty() && !fits(longer)) {
          endLine();
          continue;
        }
        line = longer;
        k += n;
      }
      glue = "";
    }
  }
  return out + line;
}

}  // namespace layout::farm

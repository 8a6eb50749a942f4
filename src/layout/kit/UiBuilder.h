#pragma once
// The farm screens' building blocks, so every panel, button and text of the HUD and the
// screens looks alike: the art's frames drawn nine-slice at 2 screen pixels per art pixel, the
// DejaVu fonts, the dark-brown text of the art's outline colour, and a click on every button.
#include <functional>
#include <string>
#include <string_view>

#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
class GameObject;
class ImageWidget;
class Label;
class Renderer;
class SoundSource;
}  // namespace host

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class NineSliceImage;

/// Where a widget goes in its parent: anchor and pivot (0..1), position from the anchor to the
/// pivot and size, in canvas units (1280 x 720 reference, y up).
struct Place {
  host::Vec2 anchor{0.5f, 0.5f};
  host::Vec2 pivot{0.5f, 0.5f};
  host::Vec2 position{0, 0};
  host::Vec2 size{100, 100};
};

/// A place centred on the parent's point `anchor`, moved by `position`.
inline Place at(host::Vec2 anchor, host::Vec2 position, host::Vec2 size) { return Place{anchor, anchor, position, size}; }

class UiBuilder {
 public:
  /// The art's outline brown, for text on paper and buttons.
  static constexpr host::Color kInk{43, 29, 20, 255};
  /// The art's paper, for text on dark backgrounds.
  static constexpr host::Color kPaper{251, 241, 218, 255};
  /// The band along the top of a screen canvas that the HUD's coin, water and level counters
  /// hold (their icons stand 72 units down): panels stay below it.
  static constexpr float kCountersBand = 76;
  /// Screen pixels per art pixel for frames, buttons and icons.
  static constexpr float kPixel = 2;

  UiBuilder(const SceneAssets& assets, host::Renderer& renderer, host::Handle<host::SoundSource> click);

  /// An empty widget object (a rectangle only) at `place`.
  host::GameObject& group(host::GameObject& parent, std::string name, const Place& place) const;
  /// The size a text of `size` is drawn at: never below the smallest readable size
  /// (host::UiScale::kSmallestText), which the player's text size keeps readable on a phone.
  static float readableSize(float size);

  /// A text. Bold unless `regular`; sizes below the smallest readable one are raised to it.
  host::Label& label(host::GameObject& parent, std::string name, std::string_view text, float size,
                     const Place& place, host::TextAlign align = host::TextAlign::Center, bool regular = false,
                     host::Color color = kInk) const;
  /// A picture of the art at `place` that lets touches through.
  host::ImageWidget& picture(host::GameObject& parent, std::string name, std::string_view art, const Place& place) const;
  /// A framed picture (nine-slice) of the art, taking touches (panels stop taps reaching the map).
  NineSliceImage& frame(host::GameObject& o, std::string_view art, int border) const;
  /// A panel: the wooden frame round paper, at `place`; drawn smaller where the canvas is too
  /// small for it (FitInCanvas).
  host::GameObject& panel(host::GameObject& parent, std::string name, const Place& place) const;
  /// A button with a text on its face (the label "Texto" + name); `onClick` runs on a press (after the click sound).
  host::Button& textButton(host::GameObject& parent, std::string name, std::string_view text, const Place& place,
                           std::function<void()> onClick, float textSize = 26) const;
  /// A framed button showing the picture `icon` (`iconSize` canvas units; object "Imagen" +
  /// name) near its top; the caller adds the texts below it.
  host::Button& pictureButton(host::GameObject& parent, std::string name, std::string_view icon, float iconSize,
                              const Place& place, std::function<void()> onClick) const;
  /// A round icon button (pause, close, back: the icon is the whole button).
  host::Button& iconButton(host::GameObject& parent, std::string name, std::string_view icon, const Place& place,
                           std::function<void()> onClick) const;
  /// Binds `onClick` to a button's presses, after the click sound.
  void onClick(host::Button& button, std::function<void()> onClick) const;

  /// `text` broken into lines that fit `width` canvas units at `size` in the bold (or regular)
  /// font: at spaces, and inside a word too long for a line after a '/' or a '-' (a folder
  /// path, a file name) or, if need be, between two characters. The text's own line breaks stay.
  std::string wrap(std::string_view text, float size, float width, bool regular = false) const;

  const SceneAssets& assets() const { return assets_; }

 private:
  const SceneAssets& assets_;
  host::Renderer& renderer_;
  host::Handle<host::SoundSource> click_;
};

}  // namespace layout::farm

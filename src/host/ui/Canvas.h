#pragma once
// The root of a tree of screen widgets. A screen canvas covers the whole window and is laid
// out in reference pixels (1280 x 720 landscape by default) that scale with the window:
//  - Expand (default): scale = min(window w / ref w, window h / ref h). The whole reference
//    area always fits; on a wider or taller window the canvas grows in that direction, so
//    widgets anchored to the edges move out with them. Nothing designed for the reference
//    size is ever cut off.
//  - MatchHeight: scale = window h / ref h; the canvas is always ref h tall and as wide as the
//    window's aspect makes it.
//  - MatchWidth: scale = window w / ref w.
// The player's text size (UiScale) then raises that scale on small screens, so a screen canvas
// may hold fewer reference units than its reference size there (see UiScale.h); layouts hang
// from the canvas edges and do not assume the whole reference area.
// Canvas space is y-up from the canvas' lower-left corner, in reference pixels.
//
// A world canvas instead places its widgets in the world: its object's position is the
// canvas centre and its object's scale turns canvas units into world units (0.01 makes 100
// canvas units one world unit); it is drawn with the world's pictures, sorted by its
// sorting layer and order. Labels over the map (countdowns, the clock) live on world canvases.
#include "host/camera/ScreenMapping.h"
#include "host/render/Geometry.h"
#include "host/scene/Component.h"

namespace host {

enum class CanvasMode : std::uint8_t { Screen, World };
enum class CanvasScale : std::uint8_t { Expand, MatchHeight, MatchWidth };

class Canvas : public Component {
 public:
  /// A canvas laid out for `reference` (sizes that are not positive become 1280 x 720).
  explicit Canvas(CanvasMode mode = CanvasMode::Screen, SizeI reference = {1280, 720});

  CanvasMode mode() const { return mode_; }
  bool isScreenSpace() const { return mode_ == CanvasMode::Screen; }
  /// The size the layout is designed for, in canvas units.
  SizeI referenceResolution() const { return reference_; }
  /// Changes the reference size (ignored when not positive) and lays the widgets out again.
  void setReferenceResolution(SizeI reference);
  CanvasScale scaleMode() const { return scaleMode_; }
  /// Changes how the canvas follows the window (see the top of this file).
  void setScaleMode(CanvasScale mode);
  /// Whether the player's text size raises this canvas' scale (true for every screen canvas but
  /// one whose widgets are a playfield laid out in canvas units, such as the mine's, where a
  /// smaller canvas would move the play itself).
  bool followsTextSize() const { return followsTextSize_; }
  void setFollowsTextSize(bool follows);

  /// Screen canvases are drawn in increasing sorting order (ties: the one made first first);
  /// world canvases sort with the world's pictures by layer, then order.
  int sortingOrder = 0;
  int sortingLayer = 0;

  /// Screen pixels per canvas unit (screen canvases).
  float scale() const { return scale_; }
  /// The canvas size in canvas units: the window divided by the scale (screen canvases), the
  /// reference resolution (world canvases).
  Vec2 size() const { return size_; }
  /// The canvas rectangle in its own units: from (0, 0) for a screen canvas, centred on the
  /// object for a world canvas.
  RectF rect() const;
  /// Canvas space to screen pixels (screen canvases; world canvases go through the camera).
  ScreenMapping mapping() const;

  /// The engine calls it every frame; a changed window size lays the widgets out again.
  void updateScreen(SizeI screen);

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  void recompute();
  CanvasMode mode_;
  SizeI reference_;
  CanvasScale scaleMode_ = CanvasScale::Expand;
  bool followsTextSize_ = true;
  SizeI screen_{1280, 720};
  float scale_ = 1;
  Vec2 size_{1280, 720};
  std::uint32_t uiScaleSeen_ = 0;  // UiScale::generation() at the last layout
};

}  // namespace host

#pragma once
// Draws a sprite at its object's place in the world, turned and scaled with it. World
// pictures are drawn back to front by sorting layer, then sorting order, then height: of two
// pictures with the same layer and order, the one lower on the screen is drawn later (so it
// covers the one behind it, as things nearer the viewer do on an isometric farm).
#include "host/camera/ScreenMapping.h"
#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace host {

class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(SpritePtr picture = nullptr) : sprite(std::move(picture)) {}

  /// The picture; nothing is drawn without one.
  SpritePtr sprite;
  /// Tint (multiplied with the picture) and alpha.
  Color color{255, 255, 255, 255};
  /// Mirrors the picture around its pivot.
  bool flipX = false, flipY = false;
  /// Coarse and fine draw order; higher is drawn later (on top).
  int sortingLayer = 0;
  int sortingOrder = 0;

  /// Sets the alpha of `color` from 0..1.
  void setAlpha(float alpha);
  /// The alpha of `color` as 0..1.
  float alpha() const { return color.a / 255.0f; }

  /// True when the picture, as drawn at its object's world pose now, covers the world point
  /// (its rectangle: the transparent corners of the art count as covered).
  bool coversWorldPoint(Vec2 world) const;
  /// True when `a` is drawn after (over) `b`, as the frame draws world pictures: the higher
  /// sorting layer, then the higher sorting order, then the one lower on the screen.
  static bool drawnOver(const SpriteRenderer& a, const SpriteRenderer& b);

  /// Appends the draw command for `pose` (the object's world pose) through `map`; false when
  /// there is nothing to draw or it lies outside the `screen`.
  bool appendDraw(const WorldPose& pose, const ScreenMapping& map, SizeI screen,
                  DrawList& list) const;

 protected:
  void onAttach() override;
  void onDetach() override;
};

}  // namespace host

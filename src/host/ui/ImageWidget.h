#pragma once
// A picture (or a plain colour when it has no sprite) stretched over a widget's rectangle,
// optionally filled only in part: a progress bar is an image with a fill amount.
#include "host/render/Color.h"
#include "host/render/Sprite.h"
#include "host/ui/Widget.h"

namespace host {

enum class FillMethod : std::uint8_t {
  None,        ///< the whole picture
  Horizontal,  ///< from the left (or from the right with fillFromEnd)
  Vertical,    ///< from the bottom (or from the top with fillFromEnd)
  Radial,      ///< drawn as Horizontal: a simplification, the amount still reads right
};

class ImageWidget : public Widget {
 public:
  /// An image of `picture` that takes touches (raycastTarget).
  explicit ImageWidget(SpritePtr picture = nullptr) : sprite(std::move(picture)) {
    raycastTarget = true;
  }

  /// The picture; nullptr draws a rectangle of `color`.
  SpritePtr sprite;
  /// Tint (multiplied with the picture) and alpha.
  Color color{255, 255, 255, 255};
  /// How much of the picture shows when `fill` is not None: 0..1 (clamped when drawn).
  float fillAmount = 1;
  FillMethod fill = FillMethod::None;
  bool fillFromEnd = false;
  bool flipX = false, flipY = false;

  /// Sets the alpha of `color` from 0..1.
  void setAlpha(float alpha);
  /// A second tint that a Button lays over `color` for its pressed and disabled looks.
  Color stateTint{255, 255, 255, 255};

  void draw(WidgetDrawContext& ctx) const override;
};

/// Multiplies two colours channel by channel.
Color multiply(Color a, Color b);

}  // namespace host

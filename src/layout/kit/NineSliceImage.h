#pragma once
// A screen picture drawn in nine pieces: the corners keep their size, the edges stretch along
// their length and the middle fills the rest, so one small framed picture (a panel, a button, a
// counter pill) makes frames of any size with crisp pixel-art borders. Tint, alpha, the button
// looks (stateTint) and touches work as for any host::ImageWidget.
#include "host/ui/ImageWidget.h"

namespace layout::farm {

class NineSliceImage : public host::ImageWidget {
 public:
  /// `picture` with a border of `borderPixels` art pixels on every side, each art pixel drawn
  /// `pixelScale` canvas units wide.
  NineSliceImage(host::SpritePtr picture, int borderPixels, float pixelScale)
      : NineSliceImage(std::move(picture), borderPixels, borderPixels, pixelScale) {}
  /// The same with other borders left and right (`borderX`) than top and bottom (`borderY`);
  /// a border of 0 stretches that direction as a whole (a ribbon whose ends keep their size).
  NineSliceImage(host::SpritePtr picture, int borderX, int borderY, float pixelScale)
      : host::ImageWidget(std::move(picture)), border(borderX), borderTopBottom(borderY), scale(pixelScale) {}

  /// The left and right border in art pixels (clamped to half the picture when drawn).
  int border;
  /// The top and bottom border in art pixels.
  int borderTopBottom;
  /// Canvas units per art pixel.
  float scale;

  /// How far in from each side the picture's own edge runs (its outline, rim or lip), in art
  /// pixels; inside lies the face that texts and icons sit on. A side left at -1 is the border.
  struct Rim {
    int left = -1, top = -1, right = -1, bottom = -1;
  };
  Rim rim;
  /// The face in local units (as rect().localRect(), y up): the rectangle less the rim, each
  /// side at most half of it.
  host::RectF faceRect() const;

  /// Nine sprite commands; a filled image (fill != None) or one without a picture is drawn as a
  /// plain image.
  void draw(host::WidgetDrawContext& ctx) const override;
};

}  // namespace layout::farm

#include "layout/farm/screens/ShadeOverScreens.h"

#include <algorithm>

#include "host/ui/ImageWidget.h"

namespace layout::farm {

void ShadeOverScreens::Refresh() {
  host::ImageWidget* image = shade.get();
  if (!image) return;
  const host::ImageWidget* under = blocker.get();
  const int below = under && under->isLive() ? under->color.a : 0;
  // Two shades of alpha a and b darken like one of a + b - ab: this one tops up to `alpha`.
  const float want = static_cast<float>(alpha) / 255.0f, have = static_cast<float>(below) / 255.0f;
  const float add = have >= want ? 0.0f : (want - have) / (1.0f - have);
  image->color.a = static_cast<std::uint8_t>(std::clamp(add * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace layout::farm

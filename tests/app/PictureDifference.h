#pragma once
// How two frames of the game are compared in the tests: font rasterisers and blitters (the
// window's GPU renderer, the headless software one) may shift an edge here and there, so a few
// pixels may differ; a wrong layout, a missing picture or a wrong colour differ in many.
#include <filesystem>
#include <string>

#include "host/render/Image.h"

namespace layout_test {

/// A pixel counts as different when one of its channels is off by more than this.
inline constexpr int kChannelTolerance = 48;
/// At most this share of the pixels may differ.
inline constexpr double kMaxDifferentShare = 0.005;

struct PictureDifference {
  long long pixels = 0;   ///< pixels that differ
  long long allowed = 0;  ///< how many may
  host::Image picture;    ///< the differing pixels in red over a dimmed copy of `frame`
  bool close() const { return pixels <= allowed; }
};

/// Compares two pictures of the same size.
PictureDifference comparePictures(const host::Image& frame, const host::Image& reference);

/// "" when the pictures are close; else what differs, with the frame and the differences kept
/// in $TMPDIR/`keepFolder` for a look.
std::string pictureMismatch(const host::Image& frame, const host::Image& reference, const std::string& keepFolder);

}  // namespace layout_test

#include "NewcomerHands.h"

#include <algorithm>

namespace balance {
namespace {
constexpr const char* kPlotMap = "MapaParcelas";
constexpr const char* kPenMap = "MapaAnimales";
constexpr std::int64_t kClickFrames = 2;  // a tap is down one frame and up the next
}  // namespace

std::int64_t NewcomerHands::rest(std::int64_t ran) {
  ++taps_;
  return std::max<std::int64_t>(1, pace_.tapFrames() - ran);
}

std::int64_t NewcomerHands::tend(const std::vector<CellPos>& plots) {
  std::int64_t owed = -1;
  for (const CellPos& p : plots) {
    if (owed > 0) game_.frames(static_cast<int>(owed));
    const std::int64_t next = tapPlot(p);
    if (next < 0 && owed < 0) return -1;
    if (next >= 0) owed = next;
  }
  return owed;
}

std::int64_t NewcomerHands::tapPlot(const CellPos& plot) {
  return game_.tapCell(kPlotMap, plot.x, plot.y) ? rest(kClickFrames) : -1;
}

std::int64_t NewcomerHands::tapPen(const CellPos& pen) {
  return game_.tapCell(kPenMap, pen.x, pen.y) ? rest(kClickFrames) : -1;
}

std::int64_t NewcomerHands::tapAt(host::Vec2 point) { return game_.tapAt(point) ? rest(kClickFrames) : -1; }

std::int64_t NewcomerHands::press(const std::string& button) { return game_.press(button) ? rest(0) : -1; }

bool NewcomerHands::thumbDown(int thumb, host::Vec2 point) {
  if (std::any_of(down_.begin(), down_.end(), [&](const auto& d) { return d.first == thumb; })) return false;
  if (!game_.touchDown(thumb, point)) return false;
  down_.emplace_back(thumb, point);
  ++taps_;
  return true;
}

void NewcomerHands::liftThumbs() {
  for (const auto& [thumb, point] : down_) game_.touchUp(thumb, point);
  down_.clear();
}

}  // namespace balance

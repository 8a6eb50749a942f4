#include "NewcomerHands.h"

#include <algorithm>
#include <optional>

namespace balance {
namespace {
constexpr const char* kPlotMap = "MapaParcelas";
constexpr const char* kPenMap = "MapaAnimales";
constexpr std::int64_t kClickFrames = 2;  // a tap is down one frame and up the next
constexpr int kDragTouch = 0;             // the finger of the taps
}  // namespace

std::int64_t NewcomerHands::rest(std::int64_t ran) {
  ++taps_;
  return std::max<std::int64_t>(1, pace_.tapFrames() - ran);
}

std::int64_t NewcomerHands::tend(const std::vector<CellPos>& plots) {
  if (plots.empty()) return -1;
  return plots.size() == 1 ? tapPlot(plots.front()) : drag(plots);
}

std::int64_t NewcomerHands::drag(const std::vector<CellPos>& plots) {
  // Where each plot is seen now; a plot out of sight ends the path there.
  std::vector<host::Vec2> points;
  for (const CellPos& p : plots) {
    const std::optional<host::Vec2> at = game_.plotPoint(p.x, p.y);
    if (!at) break;
    points.push_back(*at);
  }
  if (points.empty()) return -1;
  if (points.size() == 1) return tapPlot(plots.front());
  if (!game_.touchDown(kDragTouch, points.front())) return -1;
  game_.frames(1);
  const int framesPerPlot = std::max<int>(1, static_cast<int>(PersonPace::frames(kDragSecondsPerPlot)));
  for (std::size_t i = 1; i < points.size(); ++i)
    for (int f = 1; f <= framesPerPlot; ++f) {
      const float t = static_cast<float>(f) / static_cast<float>(framesPerPlot);
      game_.touchMove(kDragTouch, points[i - 1] + (points[i] - points[i - 1]) * t);
      game_.frames(1);
    }
  game_.touchUp(kDragTouch, points.back());
  game_.frames(1);
  // The finger lifts and the eye moves on: a tap's time after the drag.
  return rest(0);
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

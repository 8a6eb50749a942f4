#pragma once
// A line chart drawn into a picture of our own: a title, axes with their ticks and names, one
// line per series with a legend, and an optional dashed limit. Written as PNG.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/render/Color.h"
#include "host/render/Image.h"

namespace balance {

struct Series {
  std::string name;
  host::Color color;
  std::vector<std::pair<double, double>> points;  ///< (x, y), x rising
};

struct LinePlot {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<Series> series;
  /// A horizontal dashed line (for example the longest idle stretch allowed), when set.
  bool hasLimit = false;
  double limit = 0;
  std::string limitLabel;
  int width = 960;
  int height = 400;
};

/// Draws the chart with the font at `font` (a TrueType file). Throws std::runtime_error when
/// the font cannot be opened.
host::Image drawPlot(const LinePlot& plot, const std::filesystem::path& font);
/// Draws and writes it; false when the file cannot be written.
bool writePlot(const LinePlot& plot, const std::filesystem::path& font, const std::filesystem::path& png);

}  // namespace balance

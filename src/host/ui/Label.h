#pragma once
// A line (or lines) of text in a widget's rectangle.
#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/ui/Widget.h"

namespace host {

class Label : public Widget {
 public:
  explicit Label(std::string text = {}) : text_(std::move(text)) {}

  /// The text shown.
  const std::string& text() const { return text_; }
  /// Replaces the text; reuses the label's buffer, so a steady text allocates nothing.
  void setText(std::string_view text) { text_.assign(text.data(), text.size()); }
  /// Formats into the label's buffer (fmt syntax), e.g. label.format("${}", coins).
  template <class... Args>
  void format(fmt::format_string<Args...> f, Args&&... args) {
    text_.clear();
    fmt::format_to(std::back_inserter(text_), f, std::forward<Args>(args)...);
  }

  /// The font; kNoFont uses the engine's default font.
  FontId font = kNoFont;
  /// Glyph height in canvas units (reference pixels).
  float fontSize = 24;
  Color color{255, 255, 255, 255};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;

  void draw(WidgetDrawContext& ctx) const override;

 private:
  std::string text_;
};

}  // namespace host

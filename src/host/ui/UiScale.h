#pragma once
// How large the screen widgets and their texts are drawn: the player's text size (Pequeño,
// Normal, Grande) and what it makes of a screen canvas' scale. One choice for the whole
// process, so every screen canvas, whoever built it, follows it at once.
//
// A canvas laid out for 1280 x 720 reference pixels and scaled by min(w / 1280, h / 720)
// draws a 22-unit text 11 pixels high on a 360-pixel-high phone. The larger steps raise the
// canvas' scale on small screens until the smallest text the builders make is readable, but
// never so far that the canvas holds fewer reference units than the game's panels need; on
// screens where the plain scale is already large enough they change nothing (Normal) or add
// a fifth (Grande). Pequeño is the plain scale.
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/core/ProcessState.h"
#include "host/render/Geometry.h"

namespace host {

enum class TextScale : std::uint8_t { Small, Normal, Large };

class UiScale {
 public:
  /// The smallest text size, in reference units, that screen layouts use (the farm's builder
  /// raises smaller ones to it): the steps' pixel floors are reached for this size.
  static constexpr float kSmallestText = 22;

  /// What one step asks of a screen canvas.
  struct Step {
    float factor;          ///< times the plain scale, on every screen
    float smallestPixels;  ///< the pixel height the smallest text is raised to, where room allows
    SizeI minimumCanvas;   ///< the least room, in reference units, the raise leaves the canvas
  };
  static Step step(TextScale scale);

  /// The step chosen now (Normal in a fresh process).
  static TextScale current() { return current_; }
  /// Chooses a step; every screen canvas lays itself out again on its next frame.
  static void set(TextScale scale);
  /// Counts the changes, so canvases notice one without being told.
  static std::uint32_t generation() { return generation_; }

  /// Screen pixels per reference unit of a screen canvas that keeps the whole reference area
  /// in view on `screen` (the plain scale, min(w / ref w, h / ref h)), raised for `scale`.
  static float expandScale(SizeI screen, SizeI reference, TextScale scale);
  /// The same raise for a canvas whose plain scale is `plain` (MatchHeight, MatchWidth).
  static float raise(float plain, SizeI screen, TextScale scale);

  /// The stored names: "small", "normal", "large".
  static std::string_view name(TextScale scale);
  /// The step a stored name stands for; nothing for any other text.
  static std::optional<TextScale> fromName(std::string_view name);
  /// The pause screen's caption: "Texto: Pequeño", "Texto: Normal", "Texto: Grande".
  static std::string_view caption(TextScale scale);
  /// The step after `scale`, round from Grande back to Pequeño.
  static TextScale next(TextScale scale);

 private:
  static inline TextScale current_ = TextScale::Normal;
  static inline std::uint32_t generation_ = 0;
  static inline ProcessReset reset_{[] {
    current_ = TextScale::Normal;
    ++generation_;
  }};
};

}  // namespace host

/*
 * Turns the texts of on-screen labels into numbers, with a default for each label that is absent
 * or holds no digits, so a failed reading looks like an ordinary value.
 */
#include "FarmCounters.h"

#include <charconv>
#include <string_view>

namespace balance {
namespace {

// The first whole number in a text ("$515" -> 515, "nivel: 3" -> 3, "-5" -> -5).
int firstNumber(std::string_view text, int fallback) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A minus counts only right before a digit, so a lone dash is passed over.
    const bool minus = text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
    if (!digit && !minus) continue;
    int value = fallback;
    // A number too large for int leaves `value` untouched, so the fallback is returned.
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
  }
  return fallback;
}

// "XP: 30/121" -> the number after the slash.
int secondNumber(std::string_view text, int fallback) {
  const std::size_t slash = text.find('/');
  return slash == std::string_view::npos ? fallback : firstNumber(text.substr(slash + 1), fallback);
}

}  // namespace

Counters readCounters(const BalanceGame& game) {
  Counters c;
  c.coins = firstNumber(game.label("TextoMonedas").value_or(""), 0);
  c.water = firstNumber(game.label("TextoAgua").value_or(""), 0);
  c.level = firstNumber(game.label("TextLevel").value_or(""), 1);
  const std::string xp = game.label("TextExperience").value_or("");
  c.experience = firstNumber(xp, 0);
  c.experienceNeeded = secondNumber(xp, 100);
  return c;
}

int wateringCostNow(const BalanceGame& game) {
  // Rain is tested first, so it wins over a drought banner; a hidden banner's text is ignored.
  if (game.shown("LluviaVisual")) return 0;
  return game.shown("AvisoTiempo") && game.label("TextoTiempo").value_or("").starts_with("Sequía") ? 10 : 5;
}

}  // namespace balance

/*
 * Turns the manager's score into a percentage each frame, then moves the label, fill and colour
 * after it. A rise or fall is found by comparing with the previous frame's percentage, so that
 * value is stored only after UpdateBar has run.
 */
#include "minigames/fishing/BarLogic.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>

#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "minigames/fishing/GameManager.h"

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamping comes first because a value outside 0 to 1 would not fit the byte. Grey 0.5 gives
// 127.5, which rounds away from zero to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void BarLogic::onStart() {
  gameManager = GameManager::Instance;
  lerpSpeed = 1;
  colorLerpSpeed = 0.025f;
}

void BarLogic::onShow() {
  if (host::ImageWidget* bar = Bar.get()) bar->fillAmount = 0;
}

std::string BarLogic::PercentageText(float percentage) {
  // The game speaks Spanish: the decimal separator is a comma.
  std::string number = fmt::format("{:.2f}", percentage);
  std::replace(number.begin(), number.end(), '.', ',');
  return "Porcentaje: " + number + "%";
}

void BarLogic::onFrame(const host::FrameStep&) {
  if (!gameManager) gameManager = GameManager::Instance;  // the manager may come later
  GameManager* manager = gameManager.get();
  // Leaves the bar as it is while there is no target, which also avoids dividing by zero.
  if (!manager || manager->requiredScore <= 0) return;
  // Both scores are converted first, as integer division would give 0 until the target: 10 of 105
  // is 9.52.
  percentage = static_cast<float>(manager->score) / static_cast<float>(manager->requiredScore) * 100.0f;
  percentage = std::clamp(percentage, 0.0f, 100.0f);
  // The text changes only with the score: formatting it each frame would allocate for nothing.
  if (host::Label* text = Text.get(); text && (percentage != shownPercentage_ || text->text().empty())) {
    text->setText(PercentageText(percentage));
    shownPercentage_ = percentage;
  }
  UpdateBar();
  previousPercentage = percentage;
}

void BarLogic::UpdateBar() {
  // An unchanged percentage takes neither branch, so color_ goes on fading from its last value.
  if (percentage > previousPercentage)
    color_ = {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  else if (percentage < previousPercentage)
    color_ = {1.0f, 0.0f, 0.0f, 1.0f};
  const float t = maxPercentage > 0 ? std::clamp(percentage / maxPercentage, 0.0f, 1.0f) : 0.0f;
  // Runs from 0.5 for an empty bar to 1 for a full one; half full gives 0.75.
  const float grey = 0.5f + 0.5f * t;
  // Each frame covers a fixed share of the distance left. At 0.025 about half the flash remains
  // after 28 frames.
  color_.r = lerp(color_.r, grey, colorLerpSpeed);
  color_.g = lerp(color_.g, grey, colorLerpSpeed);
  color_.b = lerp(color_.b, grey, colorLerpSpeed);
  color_.a = lerp(color_.a, 1.0f, colorLerpSpeed);
  host::ImageWidget* bar = Bar.get();
  if (!bar) return;
  const float target = maxPercentage > 0 ? percentage / maxPercentage : 0.0f;
  // At a lerpSpeed of 1 the fill reaches its target in the same frame.
  bar->fillAmount = lerp(bar->fillAmount, target, std::clamp(lerpSpeed, 0.0f, 1.0f));
  bar->color = {toByte(color_.r), toByte(color_.g), toByte(color_.b), toByte(color_.a)};
}

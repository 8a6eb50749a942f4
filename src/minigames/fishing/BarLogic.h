#pragma once
// The fishing round's progress bar: fills toward score / requiredScore, flashes yellow when the
// score rises and red when it falls, and fades the flash toward a grey that lightens as the
// bar fills. Its label reads "Porcentaje: 9,52%".
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class ImageWidget;
}  // namespace host
class GameManager;

class BarLogic : public host::Component {
 public:
  /// The percentage label and the filled bar (layout).
  host::Handle<host::Label> Text;
  host::Handle<host::ImageWidget> Bar;
  /// Taken from GameManager::Instance when first active.
  host::Handle<GameManager> gameManager;
  /// 0 to 100.
  float percentage = 0;
  float previousPercentage = 0;
  float maxPercentage = 100;
  /// Shares of the way moved each frame (set to 1 and 0.025 when first active).
  float lerpSpeed = 1;
  float colorLerpSpeed = 0.025f;

  /// Recolours and refills the bar from `percentage`.
  void UpdateBar();

  /// The bar's colour as floats 0..1 (the widget gets it rounded to 8 bits).
  struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
  };
  Rgba color() const { return color_; }

  /// "Porcentaje: " + the percentage with two decimals and a decimal comma + "%".
  static std::string PercentageText(float percentage);

 protected:
  void onStart() override;
  void onShow() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  Rgba color_{0.5f, 0.5f, 0.5f, 1.0f};
  float shownPercentage_ = -1;
};

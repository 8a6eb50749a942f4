#pragma once
// The player's text size, Pequeño / Normal / Grande (host::UiScale): the pause screen's
// button BotonTamanoTexto cycles it ("Texto: Pequeño", "Texto: Normal", "Texto: Grande"), it
// applies at once to every screen canvas, and it is kept in settings.json as "textScale"
// ("small", "normal", "large"; a missing or unknown value reads as normal).
#include <string_view>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/ui/UiScale.h"

namespace host {
class GameObject;
class Label;
class Settings;
}  // namespace host

namespace layout::farm {

class UiBuilder;
struct Place;

class TextSizeSwitch : public host::Component {
 public:
  static constexpr std::string_view kSettingKey = "textScale";

  /// The button's caption (optional).
  host::Handle<host::Label> caption;

  /// The stored step: normal when the setting is missing or holds anything else.
  static host::TextScale Stored(const host::Settings& settings);
  /// Moves to the next size, applies it and stores it.
  void Cycle();

 protected:
  void onStart() override;

 private:
  void Apply();
  void Show();
};

/// The text-size button at `place` of `group`, and its switch on an object that is always
/// shown (the root of `group`'s canvas), so the stored size holds from the first frame.
TextSizeSwitch& buildTextSizeButton(host::GameObject& group, const UiBuilder& ui, const Place& place);

}  // namespace layout::farm

#pragma once
// A countdown label: it reads the whole number written in its text (a trailing "s" and blanks
// allowed, "18s"), takes one off every 60 game seconds (one real second on the farm), writes
// it back followed by "s" and removes its own object when it reaches 0. The countdown labels
// over land under construction carry it.
//
// Its waits belong to its object: hidden (a minigame hides the farm) the countdown stands
// still, and shown again it goes on from the number it shows. Nothing catches up.
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"

namespace host {
class Label;
}

class Timer : public host::Component {
 public:
  /// The label counted down; its own object's label when not set.
  host::Handle<host::Label> texto;
  /// The units left.
  std::int32_t tiempoRestante = 0;

  /// Game seconds per unit counted down.
  static constexpr double kSegundosPorUnidad = 60.0;

  /// The number a label's text holds once every "s" is removed: a decimal integer with
  /// surrounding blanks and a leading sign allowed; none for anything else (or a number beyond
  /// the 32-bit range).
  static std::optional<std::int32_t> LeerNumero(std::string_view texto);

 protected:
  /// Takes the label and starts the countdown from its number (a warning, and nothing more,
  /// when the text is not a number or there is no label).
  void onStart() override;
  /// Shown again after a hide: goes on counting from the units left.
  void onShow() override;

 private:
  host::Routine ContarRegresivamente();
  bool contando_ = false;
};

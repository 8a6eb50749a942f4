#pragma once
// The strip at the top of the farm that tells the player when the game stops being saved (a
// full disk, an I/O error) and why, and again, for a few seconds, when saving works again; and
// when an action was undone because its save failed (the coins, the crop, the harvest are as
// before it), and why. It follows store::SaveHealth, numbers read each frame; it never reaches
// the store itself.
#include <cstdint>
#include <functional>
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}

namespace layout::farm {

class SaveStatusBanner : public host::Component {
 public:
  /// The strip, shown while there is something to say.
  host::ObjectRef strip;
  host::Handle<host::Label> text;
  /// Real seconds the "saving again" line stays.
  float recoveredSeconds = 4;
  /// Breaks a message into the strip's lines (none: as it is).
  std::function<std::string(const std::string&)> wrap;
  /// Whether the device's storage refuses the save's copies for want of room (the browser's
  /// quota; none: never), told as a full disk is.
  std::function<bool()> storageFull;

  /// The line for "not saving" with its cause (it also tells that actions are undone).
  static std::string NotSavingText(const std::string& cause);
  /// The line for an action undone because its save failed (while saving otherwise works).
  static std::string UndoneText(const std::string& cause);
  /// The line for a device storage that is full (the save lives on in memory until it closes).
  static constexpr const char* kStorageFullText =
      "No se está guardando la partida: el almacenamiento del navegador está lleno. Lo que hagas se pierde al "
      "cerrar la página; guarda una copia con «Exportar partida».";
  /// The line for "saving again".
  static constexpr const char* kSavingAgainText = "La partida vuelve a guardarse.";

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void Follow();
  void Show(const std::string& line);
  std::uint64_t seen_ = 0;
  std::uint64_t undoneSeen_ = 0;
  bool fullTold_ = false;
  float hideIn_ = 0;
};

}  // namespace layout::farm

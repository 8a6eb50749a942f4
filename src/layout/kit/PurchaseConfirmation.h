#pragma once
// The one question the farm asks before it spends more than a few coins: "¿Comprar Fertilizante
// de oro por $500?" with "Comprar" and "Cancelar". The purchase it guards runs on "Comprar" and
// only then, exactly once; "Cancelar", the back key and a tap anywhere outside the question
// drop it. The question decides nothing about the purchase itself: the action it runs still
// checks the coins (and shakes the coin counter when they are short), charges and saves as it
// always did.
//
// It lies on its own canvas over the farm's screens, under the HUD's counters' row, so the
// player reads the coins they have while they answer. While it is shown, the screen it was
// asked over does not close on its own press-outside rule (the tap is the question's).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class Scene;
}  // namespace host
class DesactivablePanel;

namespace layout::farm {

class UiBuilder;

namespace names {
inline constexpr const char* kPurchaseCanvas = "PreguntaCompra";
inline constexpr const char* kPurchase = "ConfirmarCompra";
inline constexpr const char* kPurchasePanel = "PanelConfirmarCompra";
inline constexpr const char* kPurchaseOutside = "FueraConfirmarCompra";
inline constexpr const char* kPurchaseText = "TextoConfirmarCompra";
inline constexpr const char* kPurchaseConfirm = "BotonConfirmarCompra";
inline constexpr const char* kPurchaseCancel = "BotonCancelarCompra";
}  // namespace names

class PurchaseConfirmation : public host::Component {
 public:
  /// The question's text (TextoConfirmarCompra).
  host::Handle<host::Label> question;
  /// Breaks a long question into lines that fit the panel (none: one line).
  std::function<std::string(std::string_view)> fitText;

  /// The question's text for `item` at `price`: "¿Comprar Fertilizante de oro por $500?".
  static std::string Question(std::string_view item, std::int32_t price);

  /// Shows the question for `item` at `price`; `buy` runs on "Comprar", once. `over` is the
  /// screen the question is asked over (or none): its DesactivablePanel rests until the answer.
  /// A question already shown is replaced (its purchase dropped).
  void Ask(std::string_view item, std::int32_t price, std::function<void()> buy, host::ObjectRef over = {});
  /// "Comprar": hides the question, then runs the purchase (nothing when none is pending).
  void Confirm();
  /// "Cancelar", the back key, a tap outside: hides the question; nothing is bought.
  void Cancel();
  /// Whether a purchase waits for an answer.
  bool Asking() const { return static_cast<bool>(pending_); }

 protected:
  /// Hidden by any means: the pending purchase is dropped and the screen under it wakes.
  void onHide() override;

 private:
  void wakeScreenUnder();
  std::function<void()> pending_;
  std::vector<host::Handle<DesactivablePanel>> resting_;
};

/// Builds the question (hidden) on its own canvas over the farm's screens.
PurchaseConfirmation& buildPurchaseConfirmation(host::Scene& scene, const UiBuilder& ui);

}  // namespace layout::farm

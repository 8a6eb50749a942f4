#pragma once
// Gains and losses shown beside a counter, and the counter's shake when the player cannot pay.
// A gain or loss spawns a floating label ("+ $60", "- $200" for coins, "+ 40", "- 5" for water)
// under parentTransform and plays the matching sound; the label's own animation plays on the
// copy, whose AnimSumOro removes it when that animation reaches its "Desaparecer" event.
//
// A refusal is also announced (OnNoHay), so the layout can say beside the counter why the
// player could not pay; the shake itself and what is charged stay as they are.
//
// Animation events call the method of the same name: an event "Desaparecer" of this object's
// Animator calls Desaparecer().
#include <cstdint>
#include <string_view>

#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"

namespace host {
class Animator;
class SoundSource;
}  // namespace host

class AnimSumOro : public host::Component {
 public:
  /// The floating label of a gain; holds a text label among its children (layout).
  host::Template Sumar;
  /// The floating label of a loss; holds a text label among its children (layout).
  host::Template Restar;
  /// Where label copies are placed, as children (layout).
  host::ObjectRef parentTransform;
  /// This object's own animation controller, taken when first active; gets the "NOHAY"
  /// trigger.
  host::Handle<host::Animator> animator;
  /// Played on a coin gain, a water loss and a water gain (layout; each may be unset).
  host::Handle<host::SoundSource> audioSourceOro;
  host::Handle<host::SoundSource> audioSourceAgua;
  host::Handle<host::SoundSource> audioSourceAguaRec;
  /// Told at every refusal (after the shake is started), also when the counter has no animator.
  host::CallbackList<> OnNoHay;

  /// A coin gain: "+ $" and the amount, with the coin sound.
  void animacionSumarO(std::int32_t oro);
  /// A coin loss: "- $" and the amount, no sound.
  void animacionRestarO(std::int32_t oro);
  /// A water gain: "+ " and the amount, with the water-gain sound.
  void animacionSumarA(std::int32_t oro);
  /// A water loss: "- " and the amount, with the water sound.
  void animacionRestarA(std::int32_t oro);
  /// The refusal: logs "ANIMACION", sets the trigger "NOHAY" on the animator and tells OnNoHay.
  void animacionNoHay();
  /// Destroys the object that carries this component (the end of a label's animation).
  void Desaparecer();

 protected:
  /// Takes the animator and listens to its events.
  void onStart() override;
  /// Stops listening to the animator.
  void onDestroy() override;

 private:
  void MostrarEtiqueta(const host::Template& plantilla, std::string_view prefijo, std::int32_t cantidad,
                       const host::Handle<host::SoundSource>& sonido);
  host::Animator* TomarAnimator();

  std::uint64_t eventListener_ = 0;
};

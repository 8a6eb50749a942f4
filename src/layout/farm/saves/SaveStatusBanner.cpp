/*
 * Turns the save-health counters and the optional storage check into messages on one strip.
 * onStart records the starting counts and reports a failure that is already there. After that each
 * frame runs Follow, which compares the current values with the last ones seen and calls Show on a
 * change, and then runs down the hide timer. All messages share hideIn_: above zero it counts
 * down, and zero leaves the strip as it is.
 */
#include "layout/farm/saves/SaveStatusBanner.h"

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "store/SaveHealth.h"

namespace layout::farm {

std::string SaveStatusBanner::NotSavingText(const std::string& cause) {
  return "No se está guardando la partida: " + cause + ". Lo que hagas se deshace hasta que se arregle.";
}

std::string SaveStatusBanner::UndoneText(const std::string& cause) {
  return "No se pudo guardar lo que acabas de hacer (" + cause + ") y se deshizo.";
}

void SaveStatusBanner::onStart() {
  // Takes the count as it stands, so actions undone before this start are not announced as new.
  undoneSeen_ = store::SaveHealth::UndoneActions();
  if (host::GameObject* s = strip.get()) s->setActive(false);
  // A failure before the farm was shown (the store would not open) is told at once too.
  if (!store::SaveHealth::Saving()) {
    seen_ = store::SaveHealth::Generation();
    host::log::warning("La partida no se está guardando: " + store::SaveHealth::Cause() + ".");
    Show(NotSavingText(store::SaveHealth::Cause()));
    return;
  }
  seen_ = store::SaveHealth::Generation();
}

void SaveStatusBanner::onFrame(const host::FrameStep& step) {
  Follow();
  if (hideIn_ > 0) {
    // The countdown begins in the frame that shows the message: from 4 seconds, steps of 0.5 hide
    // the strip on the eighth.
    hideIn_ -= static_cast<float>(step.realStep);
    if (hideIn_ <= 0)
      if (host::GameObject* s = strip.get()) s->setActive(false);
  }
}

void SaveStatusBanner::Follow() {
  // A storage change returns before the counters are read, so a change in them stays unseen and is
  // told next frame.
  if (const bool full = storageFull && storageFull(); full != fullTold_) {
    fullTold_ = full;
    if (full) {
      host::log::warning("La partida no se está guardando: el almacenamiento del navegador está lleno.");
      Show(kStorageFullText);
      hideIn_ = 0;  // stays until a copy fits again
    } else {
      host::log::info(kSavingAgainText);
      Show(kSavingAgainText);
      hideIn_ = recoveredSeconds;
    }
    return;
  }
  const std::uint64_t undone = store::SaveHealth::UndoneActions();
  const std::uint64_t now = store::SaveHealth::Generation();
  // Handled before the plain saving state, and seen_ is updated here too, so one failure that
  // moves both counters is told once.
  if (undone != undoneSeen_) {
    undoneSeen_ = undone;
    const std::string& cause = store::SaveHealth::UndoneCause();
    host::log::warning("Se deshizo una acción que no se pudo guardar: " + cause + ".");
    if (store::SaveHealth::Saving()) {
      Show(UndoneText(cause));
      hideIn_ = recoveredSeconds;
    } else {
      if (now != seen_) host::log::warning("La partida no se está guardando: " + store::SaveHealth::Cause() + ".");
      Show(NotSavingText(store::SaveHealth::Cause()));  // which says the action was undone
      hideIn_ = 0;                                      // stays until saving works again
    }
    seen_ = now;
    return;
  }
  if (now == seen_) return;
  seen_ = now;
  if (store::SaveHealth::Saving()) {
    host::log::info(kSavingAgainText);
    Show(kSavingAgainText);
    hideIn_ = recoveredSeconds;
  } else {
    host::log::warning("La partida no se está guardando: " + store::SaveHealth::Cause() + ".");
    Show(NotSavingText(store::SaveHealth::Cause()));
    hideIn_ = 0;  // stays until saving works again
  }
}

void SaveStatusBanner::Show(const std::string& line) {
  if (host::Label* l = text.get()) l->setText(wrap ? wrap(line) : line);
  if (host::GameObject* s = strip.get()) s->setActive(true);
}

}  // namespace layout::farm

/*
 * Swaps the shown text for a new copy under the container, picking its template from the exact
 * points.
 */
#include "minigames/fishing/ResultDisplay.h"

#include "host/Log.h"
#include "host/scene/Scene.h"

void ResultDisplay::ShowResult(int scoreValue) {
  scene().destroy(currentTextInstance);
  // Forgotten before the checks below, so a failed placement leaves no old copy recorded.
  currentTextInstance = {};
  host::GameObject* container = textContainer.get();
  if (!container) {
    host::log::warning("ResultDisplay: falta textContainer.");
    return;
  }
  const host::Template& text = scoreValue == 15 ? perfectoTextPrefab : scoreValue == 10 ? bienTextPrefab : falloTextPrefab;
  if (host::GameObject* copy = scene().spawnUnder(text, *container)) currentTextInstance = copy->ref();
}

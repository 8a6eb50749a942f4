/*
 * Runs a fishing round from reset to result screen. Showing the object clears the last round,
 * draws the movements and derives the winning score from them; each frame then releases fish on a
 * timer and tests for the end. Score changes arrive through AddScore, which runs the same test, so
 * a win is noticed at once while a loss is found by the frame loop. The roundEnded flag makes the
 * first decision final, and a routine shows the outcome a second later.
 */
#include "minigames/fishing/GameManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "host/Log.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "minigames/fishing/Fish.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {

void showObject(const host::ObjectRef& ref, bool shown) {
  if (host::GameObject* o = ref.get()) o->setActive(shown);
}

void destroyChildren(host::Scene& scene, const host::ObjectRef& ref) {
  host::GameObject* parent = ref.get();
  if (!parent) return;
  // Walking forward by index relies on destroy() leaving the child list intact until the frame
  // ends. If children left at once, the indices would shift and every other one would be skipped.
  for (std::size_t i = 0; i < parent->childCount(); ++i) scene.destroy(parent->child(i));
}

}  // namespace

void GameManager::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  // The first manager claims Instance; a later one destroys its own object and leaves before
  // touching the animator.
  if (!Instance) {
    Instance = host::Handle<GameManager>(this);
  } else if (Instance.get() != this) {
    scene().destroy(object());
    return;
  }
  if (animator) animator->setTrigger("Comienzo");
}

void GameManager::onShow() {
  // A duplicate awaiting removal must not reset the round of the manager that holds Instance.
  if (Instance.get() != this) return;
  playerEntityRepository->GetOrCreatePlayer();
  showObject(derrota, false);
  showObject(victoria, false);
  showObject(progreso, true);
  showObject(Hitboxes, true);
  host::Time::setScale(1);
  destroyChildren(scene(), fishContainer);
  score = 0;
  spawnTimer = 0;
  currentFishIndex = 0;
  roundEnded = false;
  // The sequence must exist before the required score, which is computed from its fish count.
  GenerateMovementsList();
  CalculateRequiredScore();
  if (accuracy) {
    showObject(accuracy, true);
    destroyChildren(scene(), accuracy);
  }
  host::log::info("Minijuego reiniciado.");
}

// Draws two coin flips and repeats until the pair is acceptable. Neither lane is refused because
// it would release no fish, which leaves left, right or both; with `avoid` set, two choices
// remain, so the loop still finds one.
Movement GameManager::drawMovement(const Movement* avoid) {
  host::Random& random = engine().random();
  for (;;) {
    Movement m{random.range(0, 2) == 1, random.range(0, 2) == 1};
    if (!m.left && !m.right) continue;
    if (avoid && m == *avoid) continue;
    return m;
  }
}

void GameManager::GenerateMovementsList() {
  movementsList.clear();
  // Sorting the bounds lets them be set in either order. The draw excludes its upper end, hence hi
  // + 1: 10 and 20 give 10 to 20 movements.
  const int lo = std::min(minMovements, maxMovements);
  const int hi = std::max(minMovements, maxMovements);
  const int n = engine().random().range(lo, hi + 1);
  movementsList.reserve(static_cast<std::size_t>(std::max(n, 0)));
  int run = 0;
  for (int i = 0; i < n; ++i) {
    const Movement* previous = movementsList.empty() ? nullptr : &movementsList.back();
    // The previous movement is barred only once it has run twice. After left, left the third draw
    // is right or both, and run falls back to 1.
    const Movement next = drawMovement(previous && run >= 2 ? previous : nullptr);
    run = (!previous || !(next == *previous)) ? 1 : run + 1;
    movementsList.push_back(next);
  }
}

int GameManager::CountFish(const std::vector<Movement>& movements) {
  int fish = 0;
  for (const Movement& m : movements) fish += m.fishCount();
  return fish;
}

int GameManager::RequiredScoreFor(int fish) {
  // Single precision, then to the nearest integer with halves to the even neighbour (the
  // default rounding mode): 11 fish need 116, 13 need 136.
  const float required = static_cast<float>(fish * 15) * 0.7f;
  // In single precision 165 x 0.7f lands on exactly 115.5, so the tie rule decides and gives 116.
  // Wider arithmetic could fall just below the half and give 115.
  return static_cast<int>(std::nearbyint(required));
}

void GameManager::CalculateRequiredScore() {
  const int fish = CountFish(movementsList);
  requiredScore = RequiredScoreFor(fish);
  host::log::info(fmt::format("Puntaje requerido: {}, Peces totales: {}, Puntaje máximo posible: {}",
                              requiredScore, fish, fish * 15));
}

void GameManager::AddScore(int value) {
  // With 116 required, 110 + 15 stops at 116, which still wins, and a miss cannot go below 0. The
  // inner max keeps the upper bound from dropping under the lower one, which std::clamp forbids.
  score = std::clamp(score + value, 0, std::max(requiredScore, 0));
  host::log::info(fmt::format("Puntaje actual: {}", score));
  CheckGameOver();
}

void GameManager::onFrame(const host::FrameStep& step) {
  if (Instance.get() != this) return;
  const int count = static_cast<int>(movementsList.size());
  if (currentFishIndex < count) {
    spawnTimer += step.step;
    // At most one movement leaves per frame, so a long frame delays the rest instead of bunching
    // them. The first also waits a full interval.
    if (spawnTimer >= spawnInterval) {
      SpawnFish(currentFishIndex);
      spawnTimer = 0;  // the excess is dropped
      ++currentFishIndex;
      host::log::info(fmt::format("Peces generados: {} / {}", currentFishIndex, count));
    }
  }
  score = std::clamp(score, 0, std::max(requiredScore, 0));
  // Checked every frame because the last fish can disappear without any score being reported.
  CheckGameOver();
}

void GameManager::SpawnFish(int index) {
  if (index < 0 || index >= static_cast<int>(movementsList.size())) return;
  const host::Camera* camera = engine().mainCamera();
  if (!camera) {
    host::log::warning("GameManager: no hay cámara principal para soltar los peces.");
    return;
  }
  // Two units under the bottom edge of the view, so fish swim in from off screen. The early
  // returns above release nothing, yet onFrame still moves on to the next movement.
  const float height = camera->viewMin().y - 2.0f;
  const Movement m = movementsList[static_cast<std::size_t>(index)];
  if (m.left) {
    if (host::GameObject* lane = leftHitbox.get())
      SpawnSingleFish({lane->position().x, height, 0}, true, false, 0);
    else
      host::log::warning("GameManager: falta leftHitbox.");
  }
  if (m.right) {
    if (host::GameObject* lane = rightHitbox.get())
      SpawnSingleFish({lane->position().x, height, 0}, false, true, 0);
    else
      host::log::warning("GameManager: falta rightHitbox.");
  }
}

void GameManager::SpawnSingleFish(host::Vec3 position, bool isLeft, bool isRight, int turnOrder) {
  host::GameObject* container = fishContainer.get();
  if (!container) {
    host::log::warning("GameManager: falta fishContainer.");
    return;
  }
  host::GameObject* copy = scene().spawn(fishPrefab, position, 0, container);
  if (!copy) return;
  if (Fish* fish = copy->getComponent<Fish>()) {
    fish->isLeft = isLeft;
    fish->isRight = isRight;
    fish->turnOrder = turnOrder;
  } else {
    host::log::warning("GameManager: el pez no tiene componente Fish.");
  }
}

void GameManager::CheckGameOver() {
  if (roundEnded) return;
  // The win is tested before the loss, so reaching the score with the very last fish counts as a
  // win.
  if (score >= requiredScore) {
    // Set before the callbacks run, so a check triggered from one of them returns at once and
    // cannot pay again.
    roundEnded = true;
    host::log::info("¡Ganaste!");
    destroyChildren(scene(), fishContainer);
    if (animator) animator->setTrigger("Fin");
    showObject(Hitboxes, false);
    // The token is paid when the round is won, not when the victory screen appears a second
    // later: a player who leaves the boat during that second keeps what they won, and a
    // round pays exactly once however the win was reached.
    {
      // The token and the boat's wait (OnRoundEnd): one commit. When it fails both are undone
      // and told on the farm's strip: the boat is ready for another round.
      store::SaveScope premio;
      // Both calls must stay inside the block that holds premio, whose end closes the save before
      // the routine starts.
      playerEntityRepository->addPiezasDes(1);
      OnRoundEnd.invoke("GameManager.OnRoundEnd", true);
    }
    startRoutine(WaitAndEndGame(true));
    return;
  }
  const host::GameObject* container = fishContainer.get();
  // A missing container counts as empty. A fish taken this frame remains a child until the frame
  // ends, so the loss may come one check later.
  const bool noFishLeft = !container || container->childCount() == 0;
  if (currentFishIndex >= static_cast<int>(movementsList.size()) && noFishLeft) {
    roundEnded = true;
    host::log::info("Condición de derrota cumplida.");
    if (animator) animator->setTrigger("Fin");
    showObject(Hitboxes, false);
    host::log::info("Perdiste...");
    startRoutine(WaitAndEndGame(false));
    OnRoundEnd.invoke("GameManager.OnRoundEnd", false);
  }
}

// Hides the round's display and shows the result together, after the one-second pause.
host::Routine GameManager::WaitAndEndGame(bool isVictory) {
  co_await host::waitSeconds(1.0);
  EndGame();
  showObject(isVictory ? victoria : derrota, true);
}

void GameManager::EndGame() {
  if (accuracy) {
    showObject(accuracy, false);
    showObject(progreso, false);
  }
}

#pragma once
// The fishing round: draws a sequence of movements (left fish, right fish, or both), releases
// one every `spawnInterval` seconds from below the view, keeps the score that the hit zones
// report, and decides the round: won at `requiredScore` (70 % of the best possible score),
// lost once every fish has gone without it. A won round pays one unlock token.
//
// A round starts every time the manager is shown and runs at time scale 1 (real seconds).
#include <cstdint>
#include <vector>

#include "host/animation/Animator.h"
#include "host/core/CallbackList.h"
#include "host/core/ProcessState.h"
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"
#include "minigames/fishing/Movement.h"

class PlayerEntityRepository;

class GameManager : public host::Component {
 public:
  /// The round manager the hit zones and the progress bar report to; empty when none lives.
  static inline host::Handle<GameManager> Instance;

  /// Current score, kept within 0 to requiredScore.
  int score = 0;
  /// Score that wins the round (set at each round start).
  int requiredScore = 0;
  /// This round's sequence.
  std::vector<Movement> movementsList;
  /// Bounds of the sequence length, both included.
  int minMovements = 10;
  int maxMovements = 20;
  /// Seconds between two movements, and since the last one.
  float spawnInterval = 0.7f;
  float spawnTimer = 0.0f;
  /// Index of the next movement to release.
  int currentFishIndex = 0;
  /// Copied for every fish; carries a Fish and a FishMovement (layout).
  host::Template fishPrefab;
  /// Parent of every fish of the round (layout).
  host::ObjectRef fishContainer;
  /// Their horizontal positions are those of the two lanes (layout).
  host::ObjectRef leftHitbox;
  host::ObjectRef rightHitbox;
  /// Victory and defeat screens, the progress bar, the parent of all hit zones (layout).
  host::ObjectRef victoria;
  host::ObjectRef derrota;
  host::ObjectRef progreso;
  host::ObjectRef Hitboxes;
  /// Holds the hit-quality texts; may stay empty.
  host::ObjectRef accuracy;
  /// Receives the triggers "Comienzo" and "Fin"; may stay empty.
  host::Handle<host::Animator> animator;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// The round's result has been decided.
  bool roundEnded = false;
  /// Run once when a round is decided, with true for a win (the layout starts the boat's
  /// cooldown here; may stay empty).
  host::CallbackList<bool> OnRoundEnd;

  /// Adds a zone's points (negative for a miss), clamps the score, logs it and checks the end.
  void AddScore(int value);
  /// Draws this round's sequence: no movement more than twice in a row.
  void GenerateMovementsList();
  /// requiredScore = fish x 15 x 0.7, rounded half to even.
  void CalculateRequiredScore();
  /// Releases movement `index`: one fish per lane it names, left first.
  void SpawnFish(int index);
  /// One fish at `position` under fishContainer with its lane flags.
  void SpawnSingleFish(host::Vec3 position, bool isLeft, bool isRight, int turnOrder);
  /// Decides the round once: a win at requiredScore, a loss when every fish is gone.
  void CheckGameOver();

  /// Fish in a sequence: 2 for each (both) movement, 1 for each other.
  static int CountFish(const std::vector<Movement>& movements);
  /// The score a round of `fish` fish needs.
  static int RequiredScoreFor(int fish);

 protected:
  void onCreate() override;
  void onShow() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  static inline host::ProcessReset resetInstance_{[] { Instance.reset(); }};

  Movement drawMovement(const Movement* avoid);
  host::Routine WaitAndEndGame(bool isVictory);
  void EndGame();
};

#pragma once
// The mine's score: the value of the nuggets brought up since the mine was shown, paid into the
// player's coins when the player uploads it.
#include "host/core/ProcessState.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class PlayerEntityRepository;

class ScoreMinaManager : public host::Component {
 public:
  /// The one score manager; empty when none lives.
  static inline host::Handle<ScoreMinaManager> Instance;

  /// Coins brought up since the mine was last shown.
  int score = 0;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// score += value, then logs "Score: " and the new score.
  void AddScore(int value);
  /// Pays the score into the player's coins. The part already paid is never paid again: a
  /// second press pays nothing until more gold has come up.
  void UploadScore();
  /// How much of `score` has been paid already.
  int uploaded() const { return uploaded_; }

 protected:
  void onCreate() override;
  void onShow() override;

 private:
  static inline host::ProcessReset resetInstance_{[] { Instance.reset(); }};
  int uploaded_ = 0;
};

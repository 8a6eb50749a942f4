#include "minigames/mine/TextoScore.h"

#include "host/ui/Label.h"
#include "minigames/mine/ScoreMinaManager.h"

void TextoScore::onStart() { label_ = host::Handle<host::Label>(getComponent<host::Label>()); }

void TextoScore::onFrame(const host::FrameStep&) {
  const ScoreMinaManager* manager = ScoreMinaManager::Instance.get();
  host::Label* label = label_.get();
  if (!manager || !label) return;
  // Rewritten only when the number changes, so a steady frame formats nothing.
  if (manager->score == shown_) return;
  shown_ = manager->score;
  label->format("Monedas: {}", shown_);
}

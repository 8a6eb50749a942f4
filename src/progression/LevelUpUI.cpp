#include "progression/LevelUpUI.h"

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "shell/UIManager.h"
#include "store/SaveScope.h"

namespace {

// The first T below `o`, not on `o` itself: the item object may carry its own frame picture,
// which must not be taken for the icon.
template <class T>
T* EnLosHijos(const host::GameObject& o) {
  // Children are searched in order, so a match under child 0 wins over one under child 1.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (T* found = o.child(i).getComponentInChildren<T>(true)) return found;
  return nullptr;
}

}  // namespace

void LevelUpUI::ShowLevelUp(std::int32_t newLevel, const std::vector<UnlockableItem>& items) {
  // A level-up whose action is undone (its save failed) never happened: the screen goes again.
  host::GameObject* shown = panel.get();
  store::SaveScope::OnUndo([screen = panel, wasShown = shown && shown->activeSelf(), uiOpen = UIManager::IsUIOpen,
                            blocked = UIManager::BlockMovement] {
    if (host::GameObject* p = screen.get()) p->setActive(wasShown);
    UIManager::IsUIOpen = uiOpen;
    UIManager::BlockMovement = blocked;
  });
  if (host::GameObject* p = panel.get())
    p->setActive(true);
  else
    host::log::warning("LevelUpUI: falta el panel de subida de nivel.");

  if (host::Label* text = levelText.get())
    text->format("¡Has subido al nivel {}!", newLevel);
  else
    host::log::warning("LevelUpUI: falta el texto del nivel.");

  if (coversMap) {
    UIManager::IsUIOpen = true;
    UIManager::BlockMovement = true;
  }
  MostrarDesbloqueo(items);
  OnShown.invoke("LevelUpUI.OnShown", newLevel);
}

void LevelUpUI::MostrarDesbloqueo(const std::vector<UnlockableItem>& items) {
  host::GameObject* item = itemunlock.get();
  if (!item) {
    host::log::warning("LevelUpUI: falta el objeto del desbloqueo.");
    return;
  }
  if (items.empty()) {
    item->setActive(false);
    return;
  }
  item->setActive(true);
  const UnlockableItem& first = items.front();
  if (host::Label* name = EnLosHijos<host::Label>(*item))
    name->setText(first.itemName);
  else
    host::log::warning("LevelUpUI: el objeto del desbloqueo no tiene un texto hijo.");
  if (host::ImageWidget* icon = EnLosHijos<host::ImageWidget>(*item))
    icon->sprite = first.icon;
  else
    host::log::warning("LevelUpUI: el objeto del desbloqueo no tiene una imagen hija.");
}

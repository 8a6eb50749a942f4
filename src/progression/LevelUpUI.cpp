#include "progression/LevelUpUI.h"

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "shell/UIManager.h"

void LevelUpUI::ShowLevelUp(std::int32_t newLevel, const std::vector<UnlockableItem>& items) {
  if (host::GameObject* p = panel.get())
    p->setActive(true);
  else
    host::log::warning("LevelUpUI: falta el panel de subida de nivel.");

  if (host::Label* text = levelText.get())
    text->format("¡has subido al nivel {}¡", newLevel);
  else
    host::log::warning("LevelUpUI: falta el texto del nivel.");

  UIManager::IsUIOpen = true;
  UIManager::BlockMovement = true;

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
  if (host::Label* name = item->getComponentInChildren<host::Label>(true))
    name->setText(first.itemName);
  else
    host::log::warning("LevelUpUI: el objeto del desbloqueo no tiene texto.");
  if (host::ImageWidget* icon = item->getComponentInChildren<host::ImageWidget>(true))
    icon->sprite = first.icon;
  else
    host::log::warning("LevelUpUI: el objeto del desbloqueo no tiene imagen.");
}

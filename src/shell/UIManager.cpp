/*
 * Sets the two flags directly and clears them through coroutines that wait first.
 */
#include "shell/UIManager.h"

#include "host/time/Wait.h"

void UIManager::OpenUI() {
  IsUIOpen = true;
  OnUIOpen.invoke("UIManager.OnUIOpen");
}

void UIManager::CloseUI() {
  startRoutine(CloseUIDelayed());
  // Listeners run while IsUIOpen is still true, since the routine clears it only after its wait.
  OnUIClose.invoke("UIManager.OnUIClose");
}

void UIManager::LockMovUI() { BlockMovement = true; }

void UIManager::UnlockMovUI() { startRoutine(UnlockMovUIDelayed()); }

host::Routine UIManager::CloseUIDelayed() {
  co_await host::waitSeconds(kClearDelay);
  IsUIOpen = false;
}

host::Routine UIManager::UnlockMovUIDelayed() {
  co_await host::waitSeconds(kClearDelay);
  BlockMovement = false;
}

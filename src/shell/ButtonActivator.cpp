/*
 * Ties a close button's visibility to two screens and closes at most one per press, checkObject1
 * first.
 */
#include "shell/ButtonActivator.h"

#include "host/Log.h"

namespace {
// An unset reference counts as not shown, so callers can dereference after true.
bool shown(const host::ObjectRef& o) { return o && o->activeInHierarchy(); }
}  // namespace

void ButtonActivator::Actualizar() {
  host::log::info("Activando ButtonActivator");
  object().setActive(shown(checkObject1) || shown(checkObject2));
}

void ButtonActivator::CheckAndActivate() {
  if (shown(checkObject1)) {
    checkObject1->setActive(false);
    onClickEvent1.invoke("ButtonActivator.onClickEvent1");
  } else if (shown(checkObject2)) {
    checkObject2->setActive(false);
    onClickEvent2.invoke("ButtonActivator.onClickEvent2");
  }
}

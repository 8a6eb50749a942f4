/*
 * Counts the areas inside the zone and shows whether there are any. Each contact event changes the
 * count and then calls show(), which derives both the label and the tint from it, so the two
 * agree.
 */
#include "layout/demo/DemoContactWatcher.h"

#include "host/Log.h"
#include "host/areas/Contact.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Label.h"

namespace layout::demo {

DemoContactWatcher::DemoContactWatcher(host::Handle<host::Label> label) : label_(std::move(label)) {}

const char* DemoContactWatcher::textInside() { return "El visitante está en la obra"; }
const char* DemoContactWatcher::textOutside() { return "El visitante está fuera de la obra"; }

// Sets text and tint before any contact has happened.
void DemoContactWatcher::onStart() { show(); }

void DemoContactWatcher::onContactBegin(const host::Contact& contact) {
  // A count, not a flag: with two areas inside, one leaving gives 1 and the zone stays occupied.
  ++inside_;
  host::log::info(contact.otherObject().name() + " entra en " + object().name());
  show();
}

void DemoContactWatcher::onContactEnd(const host::Contact& contact) {
  // Never below zero, so an unmatched end cannot hide the next entry.
  if (inside_ > 0) --inside_;
  host::log::info(contact.otherObject().name() + " sale de " + object().name());
  show();
}

void DemoContactWatcher::show() {
  if (host::Label* label = label_.get()) label->setText(inside_ > 0 ? textInside() : textOutside());
  // A warm glow while occupied, the plain picture otherwise.
  if (auto* picture = getComponent<host::SpriteRenderer>())
    picture->color = inside_ > 0 ? host::Color{255, 230, 120, 255} : host::Color{255, 255, 255, 255};
}

}  // namespace layout::demo

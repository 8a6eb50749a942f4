/*
 * Sets the stored text size at start and steps to the next one on a press. Both paths write the
 * shared host::UiScale first and then call Apply, which lays out the canvases and refreshes the
 * caption from that value. Only a press writes the setting.
 */
#include "layout/farm/screens/TextSizeSwitch.h"

#include <string>

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/settings/Settings.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/UiBuilder.h"

namespace layout::farm {

// Nothing is written back here: an unknown value logs a warning, while a missing one gives Normal
// silently.
host::TextScale TextSizeSwitch::Stored(const host::Settings& settings) {
  if (!settings.has(kSettingKey)) return host::TextScale::Normal;
  const std::string stored = settings.getString(kSettingKey, "");
  if (const auto scale = host::UiScale::fromName(stored)) return *scale;
  host::log::warning("El ajuste 'textScale' de settings.json no es \"small\", \"normal\" ni \"large\"; el texto se ve en tamaño normal.");
  return host::TextScale::Normal;
}

void TextSizeSwitch::onStart() {
  host::UiScale::set(Stored(engine().settings()));
  Apply();
}

// The scale is set before Apply because Show reads UiScale::current(); the other order would leave
// the old size on the caption.
void TextSizeSwitch::Cycle() {
  const host::TextScale next = host::UiScale::next(host::UiScale::current());
  host::UiScale::set(next);
  Apply();
  host::Settings& settings = engine().settings();
  settings.setString(kSettingKey, host::UiScale::name(next));
  settings.save();
}

void TextSizeSwitch::Apply() {
  // Every screen canvas lays itself out again now, not on the next frame.
  for (host::Canvas* c : scene().canvases().items()) c->updateScreen(engine().input().screenSize());
  Show();
}

void TextSizeSwitch::Show() {
  if (host::Label* l = caption.get()) l->setText(host::UiScale::caption(host::UiScale::current()));
}

TextSizeSwitch& buildTextSizeButton(host::GameObject& group, const UiBuilder& ui, const Place& place) {
  // Climbs to the ancestor without a parent, since `group` itself may be hidden.
  host::GameObject* root = &group;
  while (root->parent()) root = root->parent();
  auto& sw = root->addComponent<TextSizeSwitch>();
  host::Handle<TextSizeSwitch> self(sw);
  host::Button& button = ui.textButton(group, names::kTextSizeButton, host::UiScale::caption(host::UiScale::current()),
                                       place, [self] {
                                         if (TextSizeSwitch* s = self.get()) s->Cycle();
                                       },
                                       20);
  // Relies on textButton naming its label "Texto" plus the button's name; the result is used
  // without a null check.
  sw.caption = host::Handle<host::Label>(
      button.object().findChild(std::string("Texto") + names::kTextSizeButton)->getComponent<host::Label>());
  return sw;
}

}  // namespace layout::farm

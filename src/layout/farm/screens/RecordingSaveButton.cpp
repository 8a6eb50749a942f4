#include "layout/farm/screens/RecordingSaveButton.h"

#include "host/record/RecordingSession.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "layout/kit/UiBuilder.h"

namespace layout::farm {

void addRecordingSaveButton(host::GameObject& screen, const UiBuilder& ui) {
  if (!host::record::RecordingSession::offered()) return;
  constexpr host::Vec2 kCentre{0.5f, 0.5f};
  // The pause panel is 330 units tall round the centre: the button sits just under it.
  host::Label& said = ui.label(screen, kRecordingSavedText, "", 22, at(kCentre, {0, -262}, {460, 32}),
                               host::TextAlign::Center, true, UiBuilder::kPaper);
  host::Handle<host::Label> line(said);
  ui.textButton(screen, kSaveRecordingButton, "Guardar grabación", at(kCentre, {0, -207}, {300, 58}),
                [line] {
                  const std::string text = host::record::RecordingSession::save();
                  if (host::Label* l = line.get()) l->setText(text);
                },
                24);
}

}  // namespace layout::farm

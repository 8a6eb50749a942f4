#include "layout/farm/screens/RecordingSaveButton.h"

#include "host/record/RecordingSession.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/kit/UiBuilder.h"

namespace layout::farm {

namespace {
constexpr float kLineSize = 22;
}  // namespace

void addRecordingSaveButton(host::GameObject& screen, const UiBuilder& ui) {
  if (!host::record::RecordingSession::offered()) return;
  constexpr host::Vec2 kCentre{0.5f, 0.5f};
  // The pause panel is 330 units tall round the centre: the button sits just under it.
  host::Label& said = ui.label(screen, kRecordingSavedText, "", kLineSize, at(kCentre, {0, -262}, {460, 32}),
                               host::TextAlign::Center, true, UiBuilder::kPaper);
  host::Handle<host::Label> line(said);
  // Beside the panel the line is narrower: there its texts are broken into lines that fit.
  using Session = host::record::RecordingSession;
  const std::string savedNarrow = ui.wrap(Session::kSavedText, kLineSize, kRecordingColumnWidth, true);
  const std::string failedNarrow = ui.wrap(Session::kFailedText, kLineSize, kRecordingColumnWidth, true);
  ui.textButton(
      screen, kSaveRecordingButton, "Guardar grabación", at(kCentre, {0, -207}, {300, 58}),
      [line, savedNarrow, failedNarrow] {
        const std::string text = Session::save();
        host::Label* l = line.get();
        if (!l) return;
        const bool narrow = l->object().rectLayout()->sizeDelta().x <= kRecordingColumnWidth;
        if (!narrow)
          l->setText(text);
        else
          l->setText(text == Session::kSavedText ? savedNarrow : failedNarrow);
      },
      24);
}

}  // namespace layout::farm

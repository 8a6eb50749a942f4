// "Guardar grabación" under the pause panel: only a recorded (or replayed) game has it; a press
// saves the recording once and says whether that worked; at every window shape it lies on the
// screen and clear of the panel above it.
#include "layout/farm/screens/RecordingSaveButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/record/RecordingSession.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"

namespace {

using host::record::RecordingSession;
using layout::farm::kRecordingSavedText;
using layout::farm::kSaveRecordingButton;

class RecordingSaveButton : public layout_test::FarmSceneFixture {
 protected:
  // Call before build(). The callback captures this, so it may only run while the fixture lives.
  void recorded(bool saveWorks) {
    RecordingSession::startRecording([this, saveWorks] {
      ++saves;
      return saveWorks;
    });
  }
  // The object must exist and have a layout, as neither pointer is checked.
  host::RectF rectOf(const char* name) const { return object(name)->rectLayout()->screenRect(); }
  int saves = 0;
};

TEST_F(RecordingSaveButton, AGameThatIsNotRecordedHasNone) {
  build();
  press("BotonPausa");
  // Null means the objects are not in the scene at all, not merely hidden.
  EXPECT_EQ(object(kSaveRecordingButton), nullptr);
  EXPECT_EQ(object(kRecordingSavedText), nullptr);
}

TEST_F(RecordingSaveButton, SavesTheRecordingAndSaysSo) {
  recorded(true);
  build();
  EXPECT_FALSE(shown(kSaveRecordingButton)) << "it belongs to the pause screen";
  press("BotonPausa");
  ASSERT_TRUE(shown(kSaveRecordingButton));
  EXPECT_EQ(text(kRecordingSavedText), "");
  press(kSaveRecordingButton);
  // Exactly one call: neither building the farm nor opening the pause screen may save.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(text(kRecordingSavedText), "Grabación guardada.");
  EXPECT_TRUE(shown("PantallaPausa")) << "the game stays paused";
}

TEST_F(RecordingSaveButton, SaysSoWhenTheRecordingCannotBeSaved) {
  recorded(false);
  build();
  press("BotonPausa");
  press(kSaveRecordingButton);
  EXPECT_EQ(text(kRecordingSavedText), "No se pudo guardar la grabación.");
}

TEST_F(RecordingSaveButton, AReplaySaysWhatTheRecordedGameSaidAndSavesNothing) {
  // Replaying takes no save callback, so the success text below cannot come from one.
  RecordingSession::startReplaying();
  build();
  press("BotonPausa");
  press(kSaveRecordingButton);
  EXPECT_EQ(text(kRecordingSavedText), "Grabación guardada.");
}

struct Window {
  host::SizeI size;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.size.w << "x" << w.size.h; }

class RecordingSaveButtonAtSize : public RecordingSaveButton, public testing::WithParamInterface<Window> {};

TEST_P(RecordingSaveButtonAtSize, LiesOnTheScreenUnderThePanel) {
  recorded(true);
  build();
  const host::SizeI size = GetParam().size;
  // Resized after build(), so the frame that follows lets the layout take the new size before
  // anything is measured.
  ASSERT_TRUE(platform->resize(size));
  frames(1);
  press("BotonPausa");
  frames(1);
  const host::RectF button = rectOf(kSaveRecordingButton);
  const host::RectF line = rectOf(kRecordingSavedText);
  const host::RectF panel = rectOf("PanelPausa");
  const auto w = static_cast<float>(size.w), h = static_cast<float>(size.h);
  for (const host::RectF& r : {button, line}) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // Touching the edge is allowed: at 640 wide, x 500 with width 140 ends at 640 and passes.
    EXPECT_LE(r.x + r.w, w);
    EXPECT_LE(r.y + r.h, h);
  }
  // Screen rectangles are y down: the button starts below the panel's bottom edge.
  EXPECT_GE(button.y, panel.y + panel.h);
  EXPECT_GE(line.y, button.y + button.h);
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordingSaveButtonAtSize,
                         testing::Values(Window{{640, 360}}, Window{{1280, 720}}, Window{{2400, 1080}},
                                         Window{{800, 600}}),
                         [](const testing::TestParamInfo<Window>& info) {
                           // GoogleTest names allow only letters, digits and underscores and must
                           // be unique, hence "640x360".
                           return std::to_string(info.param.size.w) + "x" + std::to_string(info.param.size.h);
                         });

}  // namespace

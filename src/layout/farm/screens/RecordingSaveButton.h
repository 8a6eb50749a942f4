#pragma once
// "Guardar grabación" under the pause panel, in a recorded game (granja --record) and in its
// replay: it completes the recording up to this moment, so the player can send it with a bug
// report while the game goes on; the line under it says whether that worked. A game that is
// not recorded has neither.
//   BotonGuardarGrabacion     the button
//   TextoGrabacion            what happened ("Grabación guardada."), empty until pressed
namespace host {
class GameObject;
}

namespace layout::farm {

class UiBuilder;

inline constexpr const char* kSaveRecordingButton = "BotonGuardarGrabacion";
inline constexpr const char* kRecordingSavedText = "TextoGrabacion";
/// The width of the button and its line when they stand in the column beside the pause panel
/// (the browser's pause screen, whose panel grows down to where they stand otherwise).
inline constexpr float kRecordingColumnWidth = 264;

/// Adds the button and its line to the pause screen `screen` (below its centred panel), when
/// the game is being recorded or replayed.
void addRecordingSaveButton(host::GameObject& screen, const UiBuilder& ui);

}  // namespace layout::farm

#pragma once
// "Exportar partida" and "Importar partida" on the pause screen, where the platform can move
// a save file in and out (the browser); nowhere else. Export offers the whole save as one
// file; import takes a file from the device, checks it as the start-up check would, asks
// before replacing the farm, keeps the replaced save aside and starts the game again.
namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace layout::farm {

class UiBuilder;

namespace names {
inline constexpr const char* kSaveTransferRow = "FilaPartidaArchivo";
inline constexpr const char* kExportButton = "BotonExportarPartida";
inline constexpr const char* kImportButton = "BotonImportarPartida";
inline constexpr const char* kSaveTransferText = "TextoPartidaArchivo";
inline constexpr const char* kSaveKeepingText = "TextoGuardadoNavegador";
}  // namespace names

/// What the pause screen says where the browser may clear the save (TextoGuardadoNavegador).
inline constexpr const char* kSaveKeepingNote =
    "El navegador puede borrar esta partida. Para no perderla, guarda una copia con «Exportar partida».";

/// Adds the two buttons and their message line inside the pause panel, below "Continuar", and
/// the note on keeping the save where the platform's storage may clear it.
void addSaveTransferButtons(host::Engine& engine, host::GameObject& pauseScreen, const UiBuilder& ui);

}  // namespace layout::farm

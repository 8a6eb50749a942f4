/*
 * Compile-time object names for the save strip, the screen for a save that will not open and the
 * two restore choices, kept here so that each name is spelled once.
 */
#pragma once
// The names of the save screens' objects (docs/layout.md, "La partida guardada").
namespace layout::farm::names {

inline constexpr const char* kSaveStatus = "EstadoGuardado";
inline constexpr const char* kSaveStatusStrip = "AvisoGuardado";
inline constexpr const char* kSaveStatusText = "TextoAvisoGuardado";

}  // namespace layout::farm::names

namespace layout::farm::names {

inline constexpr const char* kUnopenableSave = "PartidaNoSeAbre";
inline constexpr const char* kUnopenableCamera = "CamaraPartidaNoSeAbre";
inline constexpr const char* kUnopenableText = "TextoPartidaNoSeAbre";
// The panel's two buttons: the first inspects the save again, the second asks the engine to quit.
inline constexpr const char* kRetryOpen = "BotonReintentar";
inline constexpr const char* kQuitGame = "BotonSalir";

}  // namespace layout::farm::names

namespace layout::farm::names {

inline constexpr const char* kRestoreButton = "BotonPartidaAnterior";
inline constexpr const char* kRestoreCanvas = "PartidaAnterior";
// Also used as a suffix: the box's panel becomes "PanelConfirmarRestaurar" and its title
// "TituloConfirmarRestaurar".
inline constexpr const char* kRestoreConfirm = "ConfirmarRestaurar";
inline constexpr const char* kRestoreText = "TextoConfirmarRestaurar";
inline constexpr const char* kRestoreYes = "BotonConfirmarRestaurar";
inline constexpr const char* kRestoreNo = "BotonCancelarRestaurar";

}  // namespace layout::farm::names

namespace layout::farm::names {

// The same six roles as the set above. Both sets are built into one scene, so the names must
// differ for a lookup by name to tell them apart.
inline constexpr const char* kRestoreImportButton = "BotonPartidaAntesDeImportar";
inline constexpr const char* kRestoreImportCanvas = "PartidaAntesDeImportar";
inline constexpr const char* kRestoreImportConfirm = "ConfirmarRestaurarImportada";
inline constexpr const char* kRestoreImportText = "TextoConfirmarRestaurarImportada";
inline constexpr const char* kRestoreImportYes = "BotonConfirmarRestaurarImportada";
inline constexpr const char* kRestoreImportNo = "BotonCancelarRestaurarImportada";

}  // namespace layout::farm::names

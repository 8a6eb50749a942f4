#pragma once
// The names of the save screens' objects (docs/layout.md, "La partida guardada").
namespace layout::farm::names {

inline constexpr const char* kSaveStatus = "EstadoGuardado";
inline constexpr const char* kSaveStatusStrip = "AvisoGuardado";
inline constexpr const char* kSaveStatusText = "TextoAvisoGuardado";

}  // namespace layout::farm::names

#pragma once
// The names of the minigames' objects that scripts, tests and other components reach by name.
// docs/layout.md ("Los minijuegos") lists them with what each one does.
namespace layout::minigames::names {

// The entries on the farm map are the farm's (EntradaMina, EntradaBarco: FarmNames.h).

// --- fishing -----------------------------------------------------------------------------------
inline constexpr const char* kFishingRoot = "MinijuegoPesca";
inline constexpr const char* kFishingRound = "RondaPesca";
inline constexpr const char* kFishContainer = "Peces";
inline constexpr const char* kFishingZones = "Hitboxes";
inline constexpr const char* kFishingIntro = "IntroPesca";
inline constexpr const char* kFishingStart = "BotonEmpezarPesca";
inline constexpr const char* kFishingProgress = "ProgresoPesca";
inline constexpr const char* kFishingPercent = "TextoPorcentaje";
inline constexpr const char* kFishingResults = "TextosPesca";
inline constexpr const char* kFishingVictory = "VictoriaPesca";
inline constexpr const char* kFishingDefeat = "DerrotaPesca";
inline constexpr const char* kFishingBack = "BotonVolverPesca";
inline constexpr const char* kFishingVictoryBack = "BotonVolverVictoria";
inline constexpr const char* kFishingDefeatBack = "BotonVolverDerrota";

// --- the mine ----------------------------------------------------------------------------------
inline constexpr const char* kMineRoot = "MinijuegoMina";
inline constexpr const char* kMineLevel = "NivelMina";
inline constexpr const char* kMineHook = "Gancho";
inline constexpr const char* kMineRope = "Cuerda";
inline constexpr const char* kMineTimer = "TiempoMina";
inline constexpr const char* kMineScore = "PuntosMina";
inline constexpr const char* kMineShoot = "BotonLanzar";
inline constexpr const char* kMineCashIn = "BotonCobrar";
inline constexpr const char* kMineEnd = "FinNivelMina";

}  // namespace layout::minigames::names

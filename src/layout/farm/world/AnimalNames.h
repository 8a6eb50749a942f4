#pragma once
// The names of the pens' and the barn's objects that scripts and tests reach (docs/layout.md,
// "Los animales").
namespace layout::farm::names {

inline constexpr const char* kAnimalLayer = "MapaAnimales";
inline constexpr const char* kAnimalGroup = "Corrales";
inline constexpr const char* kPenController = "ControlCorrales";
inline constexpr const char* kPenPrefix = "Corral";  // Corral1 ... Corral12
inline constexpr const char* kBarn = "Granero";

inline constexpr const char* kAnimalScreens = "PantallasAnimales";
inline constexpr const char* kPenPanel = "PanelCorral";
inline constexpr const char* kAnimalButtons = "BotonesAnimales";
inline constexpr const char* kBuyAnimal = "BotonComprarAnimal";
inline constexpr const char* kClosePenPanel = "BotonCerrarCorral";
inline constexpr const char* kBarnPanel = "PanelGranero";
inline constexpr const char* kBarnSummary = "ResumenGranero";
inline constexpr const char* kBarnLinePrefix = "LineaGranero";  // LineaGranero1 ... 12, one per pen
inline constexpr const char* kCloseBarnPanel = "BotonCerrarGranero";

}  // namespace layout::farm::names

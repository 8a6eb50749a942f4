#pragma once
// The farm's screens a player closes to get back to the farm, each with its close button, in
// the order the players look at them (a notice or a question first, the shop and lists last).
#include <utility>

namespace balance {

inline constexpr std::pair<const char*, const char*> kClosableScreens[] = {
    {"AvisoPartida", "BotonCerrarAviso"},
    {"ConfirmarCompra", "BotonCancelarCompra"},
    {"PanelNivel", "BotonCerrarNivel"},
    {"SeleccionadorSemilla", "BotonCerrarSemillas"},
    {"SeleccionadorFertilizante", "BotonCerrarFertilizante"},
    {"PanelPlantarOFertilizar", "BotonCerrarPanel"},
    {"PanelCorral", "BotonCerrarCorral"},
    {"PanelDesbloqueo", "BotonCerrarDesbloqueo"},
    {"Tienda", "BotonCerrarTienda"},
    {"PantallaMisiones", "BotonCerrarMisiones"},
    {"PanelGranero", "BotonCerrarGranero"},
};

}  // namespace balance

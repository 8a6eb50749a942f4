/*
 * Starts a new seed at phase 1 with the other defaults.
 */
#include "store/Semilla.h"

Semilla::Semilla(std::int32_t id, std::string tipo) : ID(id), Tipo(std::move(tipo)), Fase(1) {}

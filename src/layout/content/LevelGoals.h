#pragma once
// What each level opens, told as a goal: the HUD's line under the level pill names the next
// level that opens something ("Nivel 3: tomate y cerdo"), from the same levels the seed picker
// and the pens' shop use (the crops' nivelRequerido, the animals' nivelDesbloqueo), so the line
// never promises what the game does not give.
#include <cstdint>
#include <string>

namespace layout::farm {

/// What reaching `level` opens, in words ("tomate y cerdo"); empty when it opens nothing.
std::string levelOpens(std::int32_t level);

/// The goal line for a player at `level`: the first level above it that opens something and
/// what it opens ("Nivel 3: tomate y cerdo"); empty once no level ahead opens anything.
std::string nextLevelGoal(std::int32_t level);

}  // namespace layout::farm

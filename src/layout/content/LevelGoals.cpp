/*
 * Turns the unlock levels of the two catalogues into Spanish text. The goal line climbs from the
 * player's level, asking for each level's list of names until one is not empty.
 */
#include "layout/content/LevelGoals.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"

namespace layout::farm {
namespace {

// Every catalogue name starts with a plain ASCII capital ("Maíz", "Cerdo").
std::string lowerCase(const char* name) {
  std::string s = name;
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

std::int32_t lastLevelThatOpens() {
  std::int32_t last = 0;
  for (const CropContent& c : cropCatalogue()) last = std::max(last, c.nivelRequerido);
  for (const AnimalContent& a : animalCatalogue()) last = std::max(last, a.nivelDesbloqueo);
  return last;
}

}  // namespace

std::string levelOpens(std::int32_t level) {
  std::vector<std::string> names;
  for (const CropContent& c : cropCatalogue())
    if (c.nivelRequerido == level) names.push_back(lowerCaseName(c));
  for (const AnimalContent& a : animalCatalogue())
    if (a.nivelDesbloqueo == level) names.push_back(lowerCase(a.name));
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with " y " and the earlier ones with a comma: three names read "a, b
    // y c".
    if (i > 0) out += i + 1 == names.size() ? " y " : ", ";
    out += names[i];
  }
  return out;
}

std::string nextLevelGoal(std::int32_t level) {
  const std::int32_t last = lastLevelThatOpens();
  // A negative level counts as 0, so the search starts at 1. From level 5 it gives "Nivel 6:
  // fresa"; from 6, the last level that opens anything, the loop never runs.
  for (std::int32_t next = std::max(level, 0) + 1; next <= last; ++next)
    if (std::string opens = levelOpens(next); !opens.empty()) return fmt::format("Nivel {}: {}", next, opens);
  return {};
}

}  // namespace layout::farm

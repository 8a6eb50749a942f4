/*
 * Turns fixed tables of mine layouts into object templates with matching time limits. One table
 * places pieces by kind, the other gives each kind its picture, tag, value, speed and size. Both
 * are built once, on first use, and not changed afterwards. The two are joined only when a
 * template's build function runs, which looks up each placed piece and creates its object.
 */
#include "layout/minigames/MineLevels.h"

#include <string>

#include "host/areas/BoxArea.h"
#include "host/scene/GameObject.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "layout/kit/UiBuilder.h"
#include "minigames/mine/SumarScoreMina.h"

namespace layout::minigames {
namespace {

// The values index minePieces(), so both must keep the same order: Big is 2 and picks "OroGrande".
enum Kind { Small, Medium, Big, Rock, Dynamite };

struct Placed {
  Kind kind;
  float x, y;  // panel units from the panel's centre (the hook hangs at 0, 230)
};

struct LevelPlan {
  const char* name;
  int seconds;
  std::vector<Placed> pieces;
};

// Five layouts: the easy gold high and to the sides, the big gold deep, rocks in the way, and
// dynamite beside the best prizes so a greedy shot costs the level.
const std::vector<LevelPlan>& plans() {
  static const std::vector<LevelPlan> all = {
      {"NivelPepitas", 60,
       {{Small, -380, 60}, {Small, 300, 90}, {Small, -120, -40}, {Medium, 160, -60}, {Medium, -300, -150},
        {Big, 40, -220}, {Rock, 420, -120}, {Rock, -520, -60}}},
      {"NivelRocas", 60,
       {{Rock, -200, 40}, {Rock, 120, 20}, {Rock, 380, -40}, {Small, -450, 110}, {Medium, -40, -120},
        {Big, 300, -210}, {Big, -340, -230}, {Dynamite, 220, -120}}},
      {"NivelDinamita", 45,
       {{Dynamite, -60, -60}, {Dynamite, 260, -30}, {Big, 0, -200}, {Big, 360, -190}, {Medium, -320, -80},
        {Small, -480, 100}, {Small, 470, 80}}},
      {"NivelProfundo", 75,
       {{Small, -250, 100}, {Small, 250, 100}, {Medium, -450, -10}, {Medium, 450, -10}, {Big, -150, -230},
        {Big, 150, -230}, {Rock, 0, -80}, {Rock, -330, -170}, {Rock, 330, -170}, {Dynamite, 0, -250}}},
      {"NivelTesoro", 50,
       {{Big, -420, -160}, {Big, 420, -160}, {Big, 0, -240}, {Dynamite, -250, -100}, {Dynamite, 250, -100},
        {Dynamite, 0, -120}, {Small, -120, 80}, {Small, 120, 80}}},
  };
  return all;
}

}  // namespace

const std::vector<MinePiece>& minePieces() {
  static const std::vector<MinePiece> all = {
      {"OroPequeno", "oro_pequeno", "Gold", 50, 4.0f, 32, 24},
      {"OroMediano", "oro_mediano", "Gold", 120, 2.5f, 48, 32},
      {"OroGrande", "oro_grande", "Gold", 300, 1.4f, 64, 44},
      {"Roca", "roca", "Gold", 15, 1.0f, 56, 32},
      {"Dinamita", "dinamita", "tnt", 0, 5.0f, 32, 56},
  };
  return all;
}

MineLevels makeMineLevels(const farm::UiBuilder& ui) {
  MineLevels levels;
  for (const LevelPlan& plan : plans()) {
    // The build function holds its own copies of the pieces and the builder, so it can run after
    // this call returns. The builder still refers to the assets and renderer, which must outlive
    // the templates.
    std::vector<Placed> pieces = plan.pieces;
    levels.templates.emplace_back(plan.name, [ui, pieces](host::GameObject& root) {
      root.addComponent<host::RectLayout>().fillParent();
      int i = 0;
      for (const Placed& p : pieces) {
        const MinePiece& kind = minePieces()[static_cast<std::size_t>(p.kind)];
        // The counter runs across kinds, keeping names distinct within a level: "NivelPepitas"
        // starts OroPequeno1 to OroPequeno3, then OroMediano4.
        host::ImageWidget& picture = ui.picture(root, std::string(kind.name) + std::to_string(++i), kind.picture,
                                                farm::at({0.5f, 0.5f}, {p.x, p.y}, {kind.width, kind.height}));
        host::GameObject& o = picture.object();
        o.setTag(kind.tag);
        o.addComponent<host::BoxArea>(kind.width, kind.height);
        // Rocks carry the "Gold" tag too, so they also get a score (15) and speed (1.0); dynamite,
        // tagged "tnt", gets neither.
        if (std::string(kind.tag) == "Gold") {
          auto& gold = o.addComponent<SumarScoreMina>();
          gold.scoreValue = kind.value;
          gold.velocidad = kind.speed;
        }
      }
    });
    // Timers pair with templates by index: entry 2 is "NivelDinamita" with 45.
    levels.timers.push_back(plan.seconds);
  }
  return levels;
}

}  // namespace layout::minigames

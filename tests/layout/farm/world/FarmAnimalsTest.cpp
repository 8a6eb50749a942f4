// The animals in the real farm layout: a chicken bought in each part of the farm walks for ten
// real minutes (600 game minutes) at the farm's pace, never leaves its pen and faces where it walks; the pens' and
// the barn's pictures are our own art; the pen sounds play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animals/AnimalBehavior.h"
#include "host/animation/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/world/AnimalsLayout.h"

namespace layout_test {
namespace {

using FarmAnimals = FarmSceneFixture;

bool inPen(const std::vector<CellPos>& pen, const host::Cell& c) {
  return std::find(pen.begin(), pen.end(), CellPos{c.x, c.y, c.z}) != pen.end();
}

TEST_F(FarmAnimals, ChickensWalkInsideTheirPensFacingWhereTheyWalk) {
  build();
  frames(5);
  const auto pens = layout::farm::penCells();
  const std::size_t chosen[] = {0, 5, 8, 10};  // right, top left, bottom right, bottom left
  for (std::size_t i : chosen) {
    const CellPos c = pens[i].front();
    run("tap-cell MapaAnimales " + std::to_string(c.x) + " " + std::to_string(c.y) +
        "\nframes 2\npress BotonGallina\npress BotonComprarAnimal\npress BotonConfirmarCompra\nframes 3\n");
  }
  const auto* layer = object("MapaAnimales")->getComponent<host::Tilemap>();
  int steps = 0;
  std::vector<bool> moving(pens.size(), false);
  std::vector<host::Vec3> from(pens.size());
  // Ten game minutes are ten real seconds on the farm, two or three steps; ten real minutes
  // give each animal some 140 steps in every direction.
  for (int frame = 0; frame < 60 * 600; ++frame) {
    frames(1);
    for (std::size_t i : chosen) {
      host::GameObject* o = object("Corral" + std::to_string(i + 1));
      ASSERT_TRUE(o && o->activeInHierarchy());
      const AnimalBehavior* walk = o->getComponent<AnimalBehavior>();
      ASSERT_TRUE(inPen(pens[i], layer->worldToCell(o->position()))) << "pen " << i << ", frame " << frame;
      if (walk->isMoving && !moving[i]) {
        moving[i] = true;
        from[i] = layer->cellCenter({walk->currentTilePosition.x, walk->currentTilePosition.y, 0});
      } else if (!walk->isMoving && moving[i]) {
        moving[i] = false;
        ++steps;
        const host::Vec3 d = o->position() - from[i];
        const bool up = d.y > 0;
        const bool mirrored = o->getComponent<host::SpriteRenderer>()->flipX;
        EXPECT_EQ(o->getComponent<host::Animator>()->currentState(),
                  up ? AnimalBehavior::kWalkUpRight : AnimalBehavior::kWalkDownLeft);
        // The art faces up-left (up clip) and down-right (down clip) unmirrored.
        EXPECT_EQ(up ? mirrored : !mirrored, d.x > 0) << "pen " << i << " step " << d.x << ", " << d.y;
      }
    }
  }
  // A try every 4 real seconds, each step taken (a 2 x 2 ring always has a neighbour).
  EXPECT_GT(steps, 4 * 140);
  EXPECT_TRUE(errors().empty());
}

TEST_F(FarmAnimals, PensBarnAndAnimalsUseOurArt) {
  build();
  frames(2);
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(warnings().empty());
  for (const char* name : {"gallina_abajo_0", "gallina_arriba_1", "cerdo_abajo_1", "vaca_arriba_0", "corral_vacio",
                           "corral_ocupado", "senal_grano", "senal_bellota", "senal_heno", "senal_lista", "granero",
                           "animal_bloqueado"})
  {
    const layout::ArtPicture* p = assets.art.find(name);
    ASSERT_TRUE(p) << name;
    EXPECT_FALSE(p->placeholder) << name;
  }
}

TEST_F(FarmAnimals, BuyingFeedingAndReleasingPlayTheirSounds) {
  build();
  frames(5);
  run("tap-cell MapaAnimales 4 -5\nframes 2\npress BotonGallina\npress BotonComprarAnimal\npress BotonConfirmarCompra\nframes 2\n");
  const auto played = [&](const char* clip) {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), std::string(clip));
  };
  EXPECT_EQ(played("comprar_animal"), 1);
  for (int i = 0; i < 3; ++i) run("game-seconds 1200\nframes 2\ntap-cell MapaAnimales 4 -5\n");
  EXPECT_EQ(played("alimentar"), 3);
  run("frames 2\ntap-cell MapaAnimales 4 -5\nframes 2\n");
  EXPECT_EQ(played("liberar_animal"), 1);
  EXPECT_EQ(text("TextoMonedas"), "$540");
}

}  // namespace
}  // namespace layout_test

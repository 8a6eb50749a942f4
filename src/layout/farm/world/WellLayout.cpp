#include "layout/farm/world/WellLayout.h"

#include "farm/SumarAgua.h"
#include "host/areas/BoxArea.h"
#include "host/audio/SoundSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/hud/FarmHud.h"
#include "progression/AnimSumOro.h"

namespace layout::farm {

SumarAgua& buildWell(host::GameObject& farmRoot, const WorldPictures& pictures, const SceneAssets& assets,
                     const FarmHud& hud) {
  host::GameObject& well = farmRoot.addChild(names::kWell);
  well.setPosition(kWellAt);
  auto& body = well.addComponent<host::SpriteRenderer>(pictures.sprite("pozo"));
  body.sortingLayer = kCropLayer;
  // The whole well takes the tap: 1.4 units wide, from its base to its roof.
  auto& area = well.addComponent<host::BoxArea>(1.5f, 1.6f);
  area.offset = {0, 0.75f};

  host::GameObject& ready = well.addChild(SumarAgua::kIndicador);
  auto& water = ready.addComponent<host::SpriteRenderer>(pictures.sprite("pozo_lleno"));
  water.sortingLayer = kCropLayer;
  water.sortingOrder = 1;
  host::GameObject& bubble = ready.addChild("BurbujaPozo");
  bubble.setLocalPosition({0.85f, 1.2f, 0});  // beside the roof, clear of the coin counter above
  bubble.addComponent<host::SpriteRenderer>(pictures.sprite("pozo_listo")).sortingLayer = kSignLayer;

  // The well's gains float where the water counter's do, with the sound of the bucket coming
  // up instead of the plain water sound.
  host::GameObject& spot = hud.waterLabels->object().addChild("AnimaPozo");
  spot.ensureComponent<host::RectLayout>().fillParent();
  auto& gains = spot.addComponent<AnimSumOro>();
  gains.Sumar = hud.waterLabels->Sumar;
  gains.Restar = hud.waterLabels->Restar;
  gains.parentTransform = spot.ref();
  gains.audioSourceAguaRec =
      host::Handle<host::SoundSource>(spot.addChild("SonidoPozo").addComponent<host::SoundSource>(assets.sound("pozo")));

  auto& pozo = well.addComponent<SumarAgua>();
  pozo.AnimaA = host::Handle<AnimSumOro>(gains);
  pozo.AnimSumO = host::Handle<AnimSumOro>(hud.coinLabels);
  pozo.ContadorOro = host::Handle<AnimSumOro>(hud.coinCounter);
  return pozo;
}

}  // namespace layout::farm

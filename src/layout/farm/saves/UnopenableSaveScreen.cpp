/*
 * Builds a screen with a camera, a canvas, a message and two buttons for a save that failed its
 * check. Retry inspects the file again: while it is still unusable the message is rewritten,
 * otherwise the screen's objects are destroyed and buildFarm runs. The button handlers run long
 * after the building function has returned, so they hold scene objects through references looked
 * up at each press. The engine is captured by plain reference and must outlive the screen.
 */
#include "layout/farm/saves/UnopenableSaveScreen.h"

#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmScene.h"
#include "layout/farm/saves/SaveNames.h"
#include "layout/kit/UiBuilder.h"
#include "store/DBConnection.h"
#include "store/StoreFailureText.h"

namespace layout::farm {

// Only the cause drawn from the SQLite code is shown; the check's own problem text goes to the log
// on a failed retry.
std::string UnopenableSaveText(const SaveFileCheck& check) {
  return "No se puede abrir tu partida guardada: " + store::FailureCause(check.sqliteCode) +
         ".\n\nEl archivo no se ha tocado. Arregla la causa y pulsa Reintentar, o sal del juego."
         "\n\nPartida: " + DBConnection::StoreFilePath().string();
}

void buildUnopenableSaveScreen(host::Engine& engine, const SceneAssets& assets, const SaveFileCheck& check,
                               std::function<void()> buildFarm) {
  host::Scene& scene = engine.scene();
  host::GameObject& cameraObject = scene.createObject(names::kUnopenableCamera);
  auto& camera = cameraObject.addComponent<host::Camera>(kCameraHalfHeight);
  camera.background = kMeadowGreen;
  engine.setMainCamera(&camera);
  // The click sound sits on the camera's object, so destroying that object on a successful retry
  // removes both.
  auto& click = cameraObject.addComponent<host::SoundSource>(assets.sound("click"));
  const UiBuilder ui(assets, engine.renderer(), host::Handle<host::SoundSource>(click));

  host::GameObject& canvas = scene.createObject(names::kUnopenableSave);
  canvas.addComponent<host::Canvas>().sortingOrder = 20;
  host::GameObject& panel = ui.panel(canvas, "PanelPartidaNoSeAbre", at({0.5f, 0.5f}, {0, 0}, {820, 470}));
  ui.label(panel, "TituloPartidaNoSeAbre", "No se puede abrir la partida", 32, at({0.5f, 1}, {0, -50}, {740, 44}));
  constexpr float kSize = 21, kWidth = 700;
  host::Label& body = ui.label(panel, names::kUnopenableText, ui.wrap(UnopenableSaveText(check), kSize, kWidth, true),
                               kSize, at({0.5f, 0.5f}, {0, 14}, {kWidth, 250}), host::TextAlign::Center, true);
  body.valign = host::TextVAlign::Middle;

  const host::ObjectRef screenRef = canvas.ref(), cameraRef = cameraObject.ref();
  const host::Handle<host::Label> bodyRef(body);
  ui.textButton(panel, names::kRetryOpen, "Reintentar", Place{{0.5f, 0}, {0.5f, 0}, {-150, 30}, {260, 64}},
                [&engine, ui, screenRef, cameraRef, bodyRef, buildFarm] {
                  const SaveFileCheck again = SaveFileCheck::Inspect();
                  // Only Unusable keeps the player here; any other outcome, a missing file
                  // included, goes on to the farm.
                  if (again.outcome == SaveFileCheck::Outcome::Unusable) {
                    host::log::error("La partida sigue sin poder abrirse: " + again.problem);
                    // The text is built anew because the cause may differ from the last try, say a
                    // read-only folder after a locked file.
                    if (host::Label* l = bodyRef.get()) l->setText(ui.wrap(UnopenableSaveText(again), kSize, kWidth, true));
                    return;
                  }
                  host::log::info("La partida ya se puede abrir; empieza la granja.");
                  // The camera destroyed here is the engine's main one, so buildFarm has to set
                  // another.
                  engine.scene().destroy(screenRef);
                  engine.scene().destroy(cameraRef);
                  buildFarm();
                });
  ui.textButton(panel, names::kQuitGame, "Salir", Place{{0.5f, 0}, {0.5f, 0}, {150, 30}, {260, 64}},
                [&engine] { engine.requestQuit(); });
}

}  // namespace layout::farm

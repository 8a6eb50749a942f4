#pragma once
// Builds a frame's DrawList from the scene, back to front:
//  1. the world, through the main camera: pictures (SpriteRenderer), tile maps and world
//     canvases, sorted by sorting layer, then sorting order, then height (higher on the screen
//     first), then the order they were made in; a tile map comes before the pictures of its
//     layer and order, and draws its own tiles back to front;
//  2. the screen canvases, in increasing sorting order, each one's widgets in tree order.
// Only live components of shown objects are drawn. Pictures and widgets are put on whole pixels
// (each edge rounded, so what meets still meets): pixel art belongs there, and something that
// moves less than a pixel in a frame (a bobbing sign, a rising "+ $" label) lands where it was
// drawn last, so that frame shows nothing new and is not drawn again (FrameChanges). Tile maps
// keep their exact places: the renderer puts their edges on pixels itself. The lists are reused
// from frame to frame, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "host/camera/ScreenMapping.h"
#include "host/render/DrawList.h"
#include "host/render/Geometry.h"
#include "host/scene/GameObject.h"

namespace host {

class Camera;
class Canvas;
class Scene;

class FrameDrawer {
 public:
  /// Clears `out` and fills it with the frame. Without a camera the world is skipped.
  void build(Scene& scene, const Camera* camera, SizeI screen, FontId defaultFont, DrawList& out);

 private:
  enum class Kind : std::uint8_t { Sprite, Tilemap, WorldCanvas };
  struct Item {
    int layer;
    int order;
    float y;
    std::uint32_t seq;
    Kind kind;
    const void* what;
    WorldPose pose;
  };
  void drawWidgets(GameObject& o, const WorldPose& pose, const ScreenMapping& map, FontId font,
                   DrawList& out, bool isRoot);
  void collectWorld(Scene& scene);
  void refreshWorld();
  static bool before(const Item& a, const Item& b);

  std::vector<Item> items_;
  std::uint64_t itemsVersion_ = 0;  // the scene version items_ was collected at
  std::vector<Canvas*> screenCanvases_;
};

}  // namespace host

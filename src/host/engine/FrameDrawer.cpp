#include "host/engine/FrameDrawer.h"

#include <algorithm>
#include <limits>

#include "host/camera/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/Widget.h"

namespace host {

void FrameDrawer::drawWidgets(GameObject& o, const WorldPose& pose, const ScreenMapping& map,
                              FontId font, DrawList& out, bool isRoot) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  if (!isRoot && o.canvas()) return;  // a nested canvas draws on its own
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.component(i);
    if (c.hostKind() != Component::HostKind::Widget || !c.isLive()) continue;
    WidgetDrawContext ctx{out, map, pose, font};
    static_cast<const Widget&>(c).draw(ctx);
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject& child = o.child(i);
    if (!child.activeInHierarchy()) continue;
    drawWidgets(child, composePose(pose, child.localPose()), map, font, out, false);
  }
}

bool FrameDrawer::before(const Item& a, const Item& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.y != b.y) return a.y > b.y;  // higher on screen first; tile maps (y = inf) first
  if (a.kind != b.kind) return a.kind < b.kind;
  return a.seq < b.seq;
}

// Every live world drawable, whether it has something to show right now or not (a sprite may
// be given later without the scene noticing); emission skips the empty ones.
void FrameDrawer::collectWorld(Scene& scene) {
  items_.clear();
  std::uint32_t seq = 0;
  for (SpriteRenderer* r : scene.spriteRenderers().items()) {
    ++seq;
    if (r->isLive()) items_.push_back(Item{0, 0, 0, seq, Kind::Sprite, r, {}});
  }
  seq = 0;
  for (Tilemap* t : scene.tilemaps().items()) {
    ++seq;
    if (t->isLive()) items_.push_back(Item{0, 0, 0, seq, Kind::Tilemap, t, {}});
  }
  seq = 0;
  for (Canvas* c : scene.canvases().items()) {
    ++seq;
    if (!c->isScreenSpace() && c->isLive()) items_.push_back(Item{0, 0, 0, seq, Kind::WorldCanvas, c, {}});
  }
  itemsVersion_ = scene.version();
}

// Keys change without the scene's shape changing (things move, orders are set): read them again.
void FrameDrawer::refreshWorld() {
  for (Item& it : items_) {
    switch (it.kind) {
      case Kind::Sprite: {
        const auto* r = static_cast<const SpriteRenderer*>(it.what);
        it.pose = r->object().worldPose();
        it.layer = r->sortingLayer;
        it.order = r->sortingOrder;
        it.y = it.pose.position.y;
        break;
      }
      case Kind::Tilemap: {
        const auto* t = static_cast<const Tilemap*>(it.what);
        it.pose = t->object().worldPose();
        it.layer = t->sortingLayer;
        it.order = t->sortingOrder;
        it.y = std::numeric_limits<float>::infinity();
        break;
      }
      case Kind::WorldCanvas: {
        const auto* c = static_cast<const Canvas*>(it.what);
        it.pose = c->object().worldPose();
        it.layer = c->sortingLayer;
        it.order = c->sortingOrder;
        it.y = it.pose.position.y;
        break;
      }
    }
  }
}

void FrameDrawer::build(Scene& scene, const Camera* camera, SizeI screen, FontId defaultFont,
                        DrawList& out) {
  out.clear();
  if (camera) {
    const bool reshaped = itemsVersion_ != scene.version();
    if (reshaped) collectWorld(scene);
    refreshWorld();
    if (reshaped) {
      std::sort(items_.begin(), items_.end(), before);
    } else {
      // Last frame's order is nearly right: an insertion sort fixes it in about one pass.
      for (std::size_t i = 1; i < items_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(items_[j], items_[j - 1]); --j)
          std::swap(items_[j - 1], items_[j]);
    }
    const ScreenMapping world = camera->mapping();
    for (const Item& it : items_) {
      const std::size_t first = out.size();
      switch (it.kind) {
        case Kind::Sprite: {
          const auto* r = static_cast<const SpriteRenderer*>(it.what);
          if (!r->object().isDestroying()) r->appendDraw(it.pose, world, screen, out);
          break;
        }
        case Kind::Tilemap: {
          const auto* t = static_cast<const Tilemap*>(it.what);
          if (!t->object().isDestroying()) t->appendDraw(world, screen, it.pose.alpha, out);
          break;
        }
        case Kind::WorldCanvas: {
          auto* c = const_cast<Canvas*>(static_cast<const Canvas*>(it.what));
          drawWidgets(c->object(), it.pose, world, defaultFont, out, true);
          break;
        }
      }
      if (it.kind != Kind::Tilemap) out.snapToPixels(first);
    }
  }

  screenCanvases_.clear();
  for (Canvas* c : scene.canvases().items())
    if (c->isScreenSpace() && c->isLive() && !c->object().isDestroying()) screenCanvases_.push_back(c);
  // Insertion sort keeps canvases of equal order in the order they were made, without the
  // buffer std::stable_sort would allocate; there are only ever a handful.
  for (std::size_t i = 1; i < screenCanvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && screenCanvases_[j - 1]->sortingOrder > screenCanvases_[j]->sortingOrder; --j)
      std::swap(screenCanvases_[j - 1], screenCanvases_[j]);
  const std::size_t firstWidget = out.size();
  for (Canvas* c : screenCanvases_)
    drawWidgets(c->object(), c->object().worldPose(), c->mapping(), defaultFont, out, true);
  out.snapToPixels(firstWidget);
}

}  // namespace host

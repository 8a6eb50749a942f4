/*
 * Tests the point against each plot's sign pictures and keeps the topmost hit. The whole grid is
 * walked, since a later slot may hold a sign drawn over an earlier hit.
 */
#include "farm/SignAtPoint.h"

#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"

std::optional<CellPos> PlotOfSignAt(const ParcelaMap& parcelas, host::Vec2 world) {
  const host::SpriteRenderer* top = nullptr;
  std::optional<CellPos> plot;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = parcelas.slot(i);
    if (!e.presente) continue;
    for (const host::ObjectRef& ref : e.señales) {
      const host::GameObject* sign = ref.get();
      // A hidden sign, or one being destroyed, must not claim the point.
      if (!sign || !sign->activeInHierarchy() || sign->isDestroying()) continue;
      const auto* picture = sign->getComponentInChildren<host::SpriteRenderer>();
      if (!picture || !picture->coversWorldPoint(world)) continue;
      if (top && !host::SpriteRenderer::drawnOver(*picture, *top)) continue;
      top = picture;
      plot = e.celda;
    }
  }
  return plot;
}

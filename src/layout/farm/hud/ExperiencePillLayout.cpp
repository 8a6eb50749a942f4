#include "layout/farm/hud/ExperiencePillLayout.h"

#include <algorithm>
#include <cmath>

#include "host/engine/Engine.h"
#include "host/render/Renderer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

float ExperiencePillLayout::measure(const host::Label& label) const {
  if (label.text().empty()) return 0;
  host::Renderer& renderer = engine().renderer();
  // At the label's own size in pixels the width comes out in canvas units; at the size it is
  // drawn the glyphs' rounding makes small text a little wider: the wider of the two counts.
  const float units = renderer.measureText(label.font, static_cast<int>(std::lround(label.fontSize)), label.text());
  const host::Canvas* canvas = label.object().screenCanvas();
  const float scale = canvas ? canvas->scale() : 1;
  const int drawn = static_cast<int>(std::lround(label.fontSize * scale));
  if (drawn <= 0) return units;
  return std::max(units, renderer.measureText(label.font, drawn, label.text()) / scale);
}

void ExperiencePillLayout::onFrame(const host::FrameStep&) {
  const host::Label* l = level.get();
  const host::Label* x = experience.get();
  const host::Canvas* canvas = object().screenCanvas();
  const float room = canvas ? canvas->size().x : -1;
  if (l && x && l->text() == levelShown_ && x->text() == experienceShown_ && room == roomShown_) return;
  Arrange();
}

void ExperiencePillLayout::Arrange() {
  host::RectLayout* p = pill.get();
  host::Label* l = level.get();
  host::RectLayout* s = star.get();
  host::Label* x = experience.get();
  const host::Canvas* canvas = object().screenCanvas();
  if (!p || !l || !s || !x || !canvas) return;
  levelShown_ = l->text();
  experienceShown_ = x->text();
  roomShown_ = canvas->size().x;

  // Left to right: the level text, the star, the experience text; each moves on only when the
  // one before it needs more than its designed room.
  const float levelWidth = std::max(kLevelBox, measure(*l) + 4);
  host::RectLayout& levelRect = l->rect();
  levelRect.setSizeDelta({levelWidth, levelRect.sizeDelta().y});
  const float starLeft = kLevelLeft + levelWidth + kGap;
  s->setAnchoredPosition({starLeft + kStarSize / 2, s->anchoredPosition().y});
  const float xpLeft = starLeft + kStarSize + 2;
  const float xpWidth = std::max(kXpBox, measure(*x) + 4);
  host::RectLayout& xpRect = x->rect();
  xpRect.setAnchoredPosition({xpLeft, xpRect.anchoredPosition().y});
  const float textsEnd = xpLeft + measure(*x) + kGap;

  // The pill's right end stays where the layout put it (beside the pause button); its left end
  // keeps clear of the counter beside it.
  float available = kWidth;
  if (const host::RectLayout* n = leftNeighbour.get()) {
    const float neighbourRight = n->anchoredPosition().x + (1 - n->pivot().x) * n->size().x;
    const float pillRight = canvas->size().x + p->anchoredPosition().x;  // anchored at the right edge
    available = pillRight - neighbourRight - kClearance;
  }
  const float designedEnd = std::max(xpLeft + xpWidth + kGap / 2, textsEnd) + kBarWidth + kRightMargin;
  const float needed = textsEnd + kRightMargin;
  const float width = std::max(needed, std::min(std::max(kWidth, designedEnd), available));
  p->setSizeDelta({width, p->sizeDelta().y});
  // Texts too long for the room even without the bar are drawn smaller, towards the pause
  // button, rather than under the counter beside them.
  const float shrink = available > 0 && width > available ? available / width : 1;
  if (p->object().localScale() != host::Vec2{shrink, shrink}) p->object().setLocalScale({shrink, shrink});

  if (host::RectLayout* b = bar.get()) {
    const float barWidth = std::min(kBarWidth, width - kRightMargin - textsEnd);
    const bool shown = barWidth >= kBarMinimum;
    b->object().setActive(shown);
    if (shown) b->setSizeDelta({barWidth, b->sizeDelta().y});
  }
}

}  // namespace layout::farm

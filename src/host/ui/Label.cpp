/*
 * Turns a label's text into one draw command, its glyph height scaled from canvas units to whole
 * pixels.
 */
#include "host/ui/Label.h"

#include <cmath>

#include "host/ui/RectLayout.h"

namespace host {

void Label::draw(WidgetDrawContext& ctx) const {
  if (text_.empty()) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Text;
  toScreen(rect().localRect(), ctx.pose, ctx.map, cmd.dst, cmd.rotationDeg);
  cmd.color = fadeColor(color, ctx.pose.alpha);
  if (cmd.color.a == 0) return;
  cmd.font = font != kNoFont ? font : ctx.defaultFont;
  const float px = fontSize * std::abs(ctx.pose.scale.y) * ctx.map.scale;
  cmd.pixelSize = static_cast<int>(std::lround(px));
  if (cmd.pixelSize <= 0) return;
  // The command points at the label's own string, which must stay alive and unchanged until the
  // list is drawn.
  cmd.text = &text_;
  cmd.align = align;
  cmd.valign = valign;
  ctx.list.push(cmd);
}

}  // namespace host

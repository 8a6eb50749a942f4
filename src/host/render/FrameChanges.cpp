/*
 * Compares the frame just built with a stored copy of the one drawn last, and lets it through when
 * they differ, when the copy is marked as no longer valid, or when the redraw time is up. mustDraw
 * decides and, on a yes, has remember replace the copy together with the clear colour, screen size
 * and time. On a no the stored frame and its time stay as they were, so the redraw time keeps
 * counting from the last drawing.
 */
#include "host/render/FrameChanges.h"

namespace host {
namespace {

// Field by field: DrawCommand has padding, and its text is compared by content, not address.
bool sameCommand(const DrawCommand& a, const DrawCommand& shown) {
  if (a.kind != shown.kind || !(a.dst == shown.dst) || !(a.color == shown.color)) return false;
  switch (a.kind) {
    case DrawKind::Sprite:
      return a.texture == shown.texture && a.src == shown.src &&
             a.rotationDeg == shown.rotationDeg && a.flipX == shown.flipX && a.flipY == shown.flipY;
    case DrawKind::Rect: return true;
    case DrawKind::Text:
      // A missing text equals only another missing text; settling that first means both pointers
      // are set when the contents are compared.
      return a.font == shown.font && a.pixelSize == shown.pixelSize && a.align == shown.align &&
             a.valign == shown.valign && (a.text == nullptr) == (shown.text == nullptr) &&
             (!a.text || *a.text == *shown.text);
  }
  return false;
}

}  // namespace

bool FrameChanges::sameAsDrawn(const DrawList& list, Color clear, SizeI screen) const {
  const std::vector<DrawCommand>& commands = list.commands();
  if (!valid_ || commands.size() != shown_.size() || !(clear == clear_) || !(screen == screen_))
    return false;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!sameCommand(commands[i], shown_[i])) return false;
  return true;
}

bool FrameChanges::mustDraw(const DrawList& list, Color clear, SizeI screen, double now) {
  // A clock that went backwards (a new engine clock) counts as the time being up.
  const bool due = now - drawnAt_ >= kSafetyRedrawSeconds || now < drawnAt_;
  if (!due && sameAsDrawn(list, clear, screen)) {
    ++skipped_;
    return false;
  }
  remember(list, clear, screen, now);
  ++drawn_;
  return true;
}

void FrameChanges::remember(const DrawList& list, Color clear, SizeI screen, double now) {
  const std::vector<DrawCommand>& commands = list.commands();
  shown_.assign(commands.begin(), commands.end());
  std::size_t texts = 0;
  for (const DrawCommand& c : shown_)
    if (c.kind == DrawKind::Text && c.text) ++texts;
  // The strings are sized before any address is taken, since a later resize could move them and
  // leave the copied commands pointing at freed memory.
  if (texts_.size() < texts) texts_.resize(texts);
  std::size_t next = 0;
  for (DrawCommand& c : shown_) {
    if (c.kind != DrawKind::Text || !c.text) continue;
    texts_[next].assign(*c.text);
    c.text = &texts_[next++];
  }
  clear_ = clear;
  screen_ = screen;
  drawnAt_ = now;
  valid_ = true;
}

}  // namespace host

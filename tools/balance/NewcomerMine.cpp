#include "NewcomerMine.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/scene/GameObject.h"
#include "host/ui/RectLayout.h"
#include "layout/minigames/MinigameNames.h"
#include "minigames/mine/GanchoMov.h"

namespace balance {
namespace names = layout::minigames::names;
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHookHalfWidth = 15;  // the hook's grabbing box is 30 units wide

// What a piece is worth to the eye, by its picture: the big nugget most, a rock least,
// dynamite nothing (it ends the level).
int worth(std::string_view name) {
  if (name.starts_with("OroGrande")) return 300;
  if (name.starts_with("OroMediano")) return 120;
  if (name.starts_with("OroPequeno")) return 50;
  if (name.starts_with("Roca")) return 15;
  return 0;
}

int firstNumber(std::string_view text) {
  int n = 0;
  for (const char ch : text)
    if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
  return n;
}

}  // namespace

bool NewcomerMine::shown() const { return game_.shown(names::kMineRoot); }

std::optional<float> NewcomerMine::hookAngle() const {
  const host::GameObject* hook = game_.object(names::kMineHook);
  if (!hook) return std::nullopt;
  // The picture hangs turned by the angle plus a half turn.
  return std::fmod(hook->localRotation() - 180 + 720, 360.0f);
}

std::optional<float> NewcomerMine::aim() const {
  const host::GameObject* level = game_.object(names::kMineLevel);
  if (!level || !home_) return std::nullopt;
  struct Piece {
    host::Vec2 at;
    float reach;
    int worth;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < level->childCount(); ++i) {
    const host::GameObject& layout = level->child(i);
    for (std::size_t j = 0; j < layout.childCount(); ++j) {
      const host::GameObject& p = layout.child(j);
      if (p.isDestroying() || !p.activeInHierarchy() || (p.tag() != "Gold" && p.tag() != "tnt") || !p.rectLayout())
        continue;
      const host::RectF r = p.rectLayout()->screenRect();
      pieces.push_back({{r.x + r.w / 2, r.y + r.h / 2}, std::max(r.w, r.h) / 2, worth(p.name())});
    }
  }
  std::optional<float> best;
  int bestWorth = 0;
  for (const Piece& target : pieces) {
    if (target.worth <= bestWorth) continue;
    const host::Vec2 d = target.at - *home_;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1 || d.y <= 0) continue;  // the hook only swings below its point
    const host::Vec2 along{d.x / length, d.y / length};
    bool clear = true;
    for (const Piece& other : pieces) {
      if (&other == &target) continue;
      const host::Vec2 o = other.at - *home_;
      const float t = o.x * along.x + o.y * along.y;
      const float off = std::fabs(o.x * along.y - o.y * along.x);
      if (t > 0 && t < length && off < other.reach + kHookHalfWidth) clear = false;
    }
    if (!clear) continue;
    // Screen y runs down; the hook's angle is counted with y up, the shot going at angle + 90.
    const float shot = std::atan2(-d.y, d.x) * 180 / kPi;
    best = std::fmod(shot - 90 + 720, 360.0f);
    bestWorth = target.worth;
  }
  return best;
}

std::int64_t NewcomerMine::step() {
  const host::GameObject* levelScreen = game_.object(names::kMineLevel);
  const bool playing = levelScreen && levelScreen->activeInHierarchy();
  if (!playing) {
    // The level is over (its time ran out, or dynamite ended it): cash in.
    if (readUntil_ < 0) readUntil_ = game_.frame() + pace_.noticeFrames();
    if (game_.frame() < readUntil_) return readUntil_ - game_.frame();
    readUntil_ = -1;
    coins_ += firstNumber(game_.label(names::kMineScore).value_or(""));
    ++levels_;
    home_.reset();
    lastAngle_.reset();
    aim_.reset();
    const std::int64_t rest = hands_.press(names::kMineCashIn);
    return rest > 0 ? rest : 1;
  }
  const host::GameObject* hookObject = game_.object(names::kMineHook);
  const GanchoMov* hook = hookObject ? hookObject->getComponent<GanchoMov>() : nullptr;
  const std::optional<float> angle = hookAngle();
  if (!hook || !angle) return 1;
  if (hook->extending) {  // out, or reeling in what it caught
    lastAngle_.reset();
    return 1;
  }
  if (!home_) home_ = game_.screenPoint(*hookObject);
  if (!aim_) {
    const std::optional<float> a = aim();
    if (!a) return kFramesPerSecond / 2;  // nothing worth a shot in clear line: wait for the time
    // The slip in time is the angle the hook sweeps meanwhile (72 degrees a second at the
    // mine's tuning; measured from the swing itself on the next look).
    aim_ = *a;
    slip_ = pace_.timingError();
  }
  if (lastAngle_) {
    const float swept = *angle - *lastAngle_;  // degrees in the last frame, with its direction
    // (Kept inside the swing, or a slip past its end would never come.)
    const float target = std::clamp(*aim_ + static_cast<float>(slip_) * swept * kFramesPerSecond, 91.0f, 269.0f);
    const bool crossed = (swept > 0 && *lastAngle_ < target && target <= *angle) ||
                         (swept < 0 && *lastAngle_ > target && target >= *angle);
    if (crossed) {
      lastAngle_.reset();
      aim_.reset();
      ++shots_;
      const std::int64_t rest = hands_.press(names::kMineShoot);
      return rest > 0 ? rest : 1;
    }
  }
  lastAngle_ = angle;
  return 1;
}

}  // namespace balance

/*
 * Lets GoogleTest print the host's value types readably in failed checks. It finds each PrintTo by
 * argument-dependent lookup, so the overloads must stay in namespace host, and a test must include
 * this header before comparing these types.
 */
#pragma once
// Readable failure messages for the host's small value types.
#include <iterator>
#include <ostream>

#include "host/audio/Synth.h"
#include "host/core/Date.h"
#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/render/Geometry.h"
#include "host/tilemap/Cell.h"

namespace host {
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ", " << c.z << ")"; }
inline void PrintTo(const Date& d, std::ostream* os) { *os << d.format(); }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const RectF& r, std::ostream* os) {
  *os << "[" << r.x << ", " << r.y << " " << r.w << "x" << r.h << "]";
}
// Byte-sized channels would stream as characters, hence the casts to int.
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
inline void PrintTo(Waveform w, std::ostream* os) {
  // Names are picked by enum value, so their order must match Waveform's; a value past the end
  // prints "Waveform?".
  constexpr const char* kNames[] = {"Square", "Triangle", "Sine", "Sawtooth", "Noise"};
  const auto i = static_cast<std::size_t>(w);
  *os << (i < std::size(kNames) ? kNames[i] : "Waveform?");
}
}  // namespace host

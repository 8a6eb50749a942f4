#pragma once
// Small value types for positions and sizes. World space is y-up; screen space is y-down
// (origin top-left); canvas space is y-up from the canvas' bottom-left corner.
#include <cmath>

namespace host {

/// A 2D point or vector in world, canvas or screen units (the caller says which).
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Length of the vector.
  float length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D point; z is depth and plays no part in 2D drawing or areas.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  /// The x and y of the point.
  constexpr Vec2 xy() const { return {x, y}; }
  /// Length of the vector, z included.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Rotates `v` counter-clockwise by `degrees` (y-up convention).
inline Vec2 rotateDegrees(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const double r = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace host

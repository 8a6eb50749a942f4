#pragma once
// What a contact notification carries: the area of the receiving object and the other one.
namespace host {

class Area;
class GameObject;

struct Contact {
  Area* self = nullptr;   ///< the receiving object's area
  Area* other = nullptr;  ///< the area it touches (or stopped touching)
  /// The other area's object.
  GameObject& otherObject() const;
};

}  // namespace host

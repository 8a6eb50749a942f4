#pragma once
// A fish of a fishing round: which lane it swims in, and whether it can still be caught.
#include "host/scene/Component.h"

class Fish : public host::Component {
 public:
  /// 0 while the fish can be caught; below 0 once a zone or a tap has taken it. A caught fish
  /// is only removed at the end of the frame, so this is what keeps a second zone or a second
  /// touch of the same frame from catching it again.
  int turnOrder = 0;
  /// The lane it swims in.
  bool isLeft = false;
  bool isRight = false;
};

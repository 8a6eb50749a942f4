#pragma once
// Shows the quality of the last catch: "perfect" for a zone worth 15, "good" for 10, a miss for
// any other value. One text at a time.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"

class ResultDisplay : public host::Component {
 public:
  /// The three text templates (layout).
  host::Template perfectoTextPrefab;
  host::Template bienTextPrefab;
  host::Template falloTextPrefab;
  /// Where a copy is placed (layout).
  host::ObjectRef textContainer;
  /// The copy now shown, if any.
  host::ObjectRef currentTextInstance;

  /// Replaces the text shown by the one for `scoreValue`.
  void ShowResult(int scoreValue);
};

#pragma once
// The mine's running score on screen: "Monedas: 120".
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}

class TextoScore : public host::Component {
 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::Handle<host::Label> label_;
  int shown_ = -1;
};

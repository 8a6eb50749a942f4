#pragma once
// The barn's inventory: while the barn panel is shown, one line per animal owned with its
// stage and what it waits for (the time to its next feeding in real seconds, hungry, or ready to
// be released), and a summary line; "no animals yet" when every pen is empty.
#include <string>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class AnimalsControler;

namespace layout::farm {

class BarnInventoryList : public host::Component {
 public:
  host::Handle<AnimalsControler> pens;
  host::Handle<host::Label> summary;
  /// One label per line, top to bottom; lines past the animals owned are left empty.
  std::vector<host::Handle<host::Label>> lines;
  /// The animal names, by type (entry t - 1).
  std::vector<std::string> animalNames;

  /// Rewrites the lines now (also done every frame while shown).
  void Refresh();

 protected:
  void onShow() override { Refresh(); }
  void onFrame(const host::FrameStep&) override { Refresh(); }

 private:
  std::string text_;
};

}  // namespace layout::farm

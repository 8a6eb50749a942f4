/*
 * Reaches the shared definition through null checks, so a default-constructed template has an
 * empty name and builds nothing.
 */
#include "host/scene/Template.h"

namespace host {

Template::Template(std::string name, Build build)
    : def_(std::make_shared<const Def>(Def{std::move(name), std::move(build)})) {}

const std::string& Template::name() const {
  static const std::string kEmpty;
  return def_ ? def_->name : kEmpty;
}

void Template::build(GameObject& root) const {
  if (def_ && def_->build) def_->build(root);
}

}  // namespace host

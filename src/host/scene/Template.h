#pragma once
// A template (prefab) is a function that builds an object tree. Spawning a template creates
// its root object, lets the function add components and children to it, and only then brings
// the new tree to life (onCreate, onShow). Templates are cheap to copy; copies share the
// function.
#include <functional>
#include <memory>
#include <string>

namespace host {

class GameObject;

class Template {
 public:
  /// Builds the copy: add components and children to `root` (already named after the
  /// template). It may throw; the spawn then fails with an error line and leaves nothing.
  using Build = std::function<void(GameObject& root)>;

  /// An empty template: spawning it fails with an error line.
  Template() = default;
  /// A template whose copies are named `name` and built by `build`.
  Template(std::string name, Build build);

  /// The name every copy's root gets.
  const std::string& name() const;
  /// True when the template has a build function.
  explicit operator bool() const { return def_ && def_->build; }
  /// Runs the build function on `root`.
  void build(GameObject& root) const;

 private:
  struct Def {
    std::string name;
    Build build;
  };
  std::shared_ptr<const Def> def_;
};

}  // namespace host

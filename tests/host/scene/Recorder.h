#pragma once
// A component that writes down every hook it receives as "<object>.<hook>", and can run an
// action from a hook, for the lifecycle tests.
#include <functional>
#include <string>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace hosttest {

using Journal = std::vector<std::string>;

class Recorder : public host::Component {
 public:
  explicit Recorder(Journal& journal) : journal_(&journal) {}

  std::function<void()> whenCreated, whenStarted, whenShown, whenHidden, whenDestroyed;
  std::function<void(const host::FrameStep&)> whenFrame;
  int frames = 0;

 protected:
  void onCreate() override { note("create", whenCreated); }
  void onStart() override { note("start", whenStarted); }
  void onShow() override { note("show", whenShown); }
  void onHide() override { note("hide", whenHidden); }
  void onDestroy() override { note("destroy", whenDestroyed); }
  void onFrame(const host::FrameStep& step) override {
    ++frames;
    journal_->push_back(object().name() + ".frame");
    if (whenFrame) whenFrame(step);
  }

 private:
  void note(const char* hook, const std::function<void()>& action) {
    journal_->push_back(object().name() + "." + hook);
    if (action) action();
  }
  Journal* journal_;
};

/// Only the entries of one hook, in order ("create", "show", ...).
inline std::vector<std::string> only(const Journal& j, const std::string& hook) {
  std::vector<std::string> out;
  const std::string suffix = "." + hook;
  for (const auto& e : j)
    if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e.substr(0, e.size() - suffix.size()));
  return out;
}

}  // namespace hosttest

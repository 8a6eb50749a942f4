#include "host/core/ProcessState.h"

#include <utility>
#include <vector>

namespace host {
namespace {

struct Entry {
  ProcessState::Kind kind;
  std::function<void()> reset;
};

// Built on first use: registrations run during static initialisation, in any order.
std::vector<Entry>& entries() {
  static std::vector<Entry> all;
  return all;
}

void run(ProcessState::Kind kind) {
  for (const Entry& entry : entries())
    if (entry.kind == kind) entry.reset();
}

}  // namespace

void ProcessState::add(Kind kind, std::function<void()> reset) { entries().push_back({kind, std::move(reset)}); }

void ProcessState::reset() {
  run(Kind::Game);
  run(Kind::Harness);
}

void ProcessState::resetForRestart() { run(Kind::Game); }

}  // namespace host

#pragma once
// Readable type names for log lines ("farm::Pozo" rather than a mangled symbol).
#include <string>
#include <typeinfo>

namespace host {

/// The demangled name of a type, e.g. "host::Label".
std::string readableTypeName(const std::type_info& type);

}  // namespace host

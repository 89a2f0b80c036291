#pragma once

#include <string>
#include <vector>

#include "storage/engine.h"

namespace buydesk {

inline constexpr int schema_version = 1;

/// The statements of `schema.sql`, in the engine's own type names, and on an engine with logins what the
/// server does of its own accord.
std::vector<std::string> schema_statements(const Engine& engine);

}  // namespace buydesk

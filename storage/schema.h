#pragma once

#include <string>
#include <vector>

#include "storage/engine.h"

namespace buydesk {

inline constexpr int schema_version = 1;

/// The statements of `schema.sql`, in an engine's own type names.
std::vector<std::string> schema_statements(const TypeNames& types);

}  // namespace buydesk

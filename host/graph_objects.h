#pragma once

#include "runtime/runtime.h"

namespace buydesk {

/// Defines the data objects of the sales graphs and of their choice dialogs.
void define_graph_objects(Runtime& runtime);

}  // namespace buydesk

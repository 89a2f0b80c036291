#pragma once

#include "runtime/runtime.h"

namespace buydesk {

/// Defines the data objects of the document, list and picker windows.
void define_document_objects(Runtime& runtime);

}  // namespace buydesk

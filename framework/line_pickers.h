#pragma once

#include "framework/document.h"

namespace buydesk {

/// Lets the lines open the host's product picker, price history, stock view and pack-unit entry,
/// and take their answers. An answer goes to the line that is current when it arrives.
void connect_line_pickers(Document& document);

/// Opens the pack-unit entry for `line`, starting from `qty`.
void open_pack_units(Document& document, Row line, const Value& qty);

}  // namespace buydesk

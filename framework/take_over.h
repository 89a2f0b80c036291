#pragma once

#include "framework/tally.h"

namespace buydesk {

/// How the lines of the documents chosen in a picker become lines of this one.
struct TakeOver {
    /// What the lines will count on the documents that they are taken from.
    const Tally& tally;
    /// How the message about a line that is here already begins.
    std::string_view repeat_message;
    /// Fills in the quantities and prices; the product, the batch and the link are there, and the
    /// product's description follows.
    std::function<void(Cells& line, Row source, const Product& product)> fill;
    /// Lines that this rejects are passed over without a word.
    std::function<bool(Row source)> is_wanted = {};
    /// Whether the lines that the picker shows of the document in focus are taken over as it read them,
    /// while what other documents count on them (`counted_columns`, which leave the source's revision as it
    /// is) is unchanged; otherwise they are read again.
    bool takes_shown_lines = false;
};

/// Fills the blank lines first and then new ones, each in one step, and gives the header the documents'
/// vendor and the new total. Everything is read before anything is written, so a failed read changes
/// nothing.
void take_over(Document& document, Picked picked, const TakeOver& rule);

}  // namespace buydesk

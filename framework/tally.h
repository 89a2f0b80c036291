#pragma once

#include "framework/document.h"

namespace buydesk {

/// Whether a document is being posted or taken back.
enum class Direction { post = 1, reverse = -1 };

/// How lines are counted on the lines that they were taken from: arrivals on orders, returned
/// quantities on receipts, invoiced quantities and amounts on receipts and returns.
struct Tally {
    const DocumentType& source;
    /// Whether a source line is known by its batch as well as by its product.
    bool by_batch;
    /// The columns of the source lines that `count` and `is_open` use, besides `qty`.
    std::vector<Column> columns;
    std::function<void(Row source, Row line)> count;
    /// A source document is complete when none of its lines is open.
    std::function<bool(Row source)> is_open;
    /// The source header's column that tells so, and its two values. An empty one is not written.
    std::string_view flag;
    std::string_view when_complete;
    std::string_view when_open;
    /// The values of `flag` that the count may rewrite; where none are given, any.
    std::vector<std::string_view> rewrites = {};
    /// Whether a line whose source line has gone refuses the count, so that an audit counts all its lines
    /// or none. Otherwise such a line is counted nowhere: a document can still be taken back after its
    /// source was changed or deleted.
    bool needs_every_source = false;
};

/// Counts `lines` inside the open unit of work.
void count_on_sources(Document& document, std::span<const Row> lines, const Tally& tally);

/// Adds `amount` to a counter, or takes it off. An empty counter stands at 0.
void advance(Row source, std::string_view counter, Decimal amount, Direction direction);

/// Whether a counter has yet to reach the line's quantity. A line without one is never short.
bool is_short(Row source, std::string_view counter);

}  // namespace buydesk

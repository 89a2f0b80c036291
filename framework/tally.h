#pragma once

#include "framework/document.h"

namespace buydesk {

/// Whether a document is being posted or taken back.
enum class Direction { post = 1, reverse = -1 };

/// How lines are counted on the lines that they were taken from: arrivals on orders, returned
/// quantities on receipts, invoiced quantities and amounts on receipts and returns.
///
/// A posting counts only on source documents that are audited, and on every line it was taken from;
/// a source is not taken back while anything is counted on it (`require_uncounted`). So what is
/// counted always comes off the lines that it went onto.
struct Tally {
    const DocumentType& source;
    Direction direction;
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
    /// The statuses of the source documents that a posting counts on.
    std::vector<std::string_view> counts_on = {status::audited};
};

/// Counts `lines` inside the open unit of work.
void count_on_sources(Document& document, std::span<const Row> lines, const Tally& tally);

/// Refuses to take back a stored document while later documents count on its lines, in the words of
/// `action` ("取消审核" or "删除").
void require_uncounted(Document& document, std::string_view action);

/// Adds `amount` to a counter, or takes it off. An empty counter stands at 0.
void advance(Row source, std::string_view counter, Decimal amount, Direction direction);

/// Whether a counter has yet to reach the line's quantity. A line without one is never short.
bool is_short(Row source, std::string_view counter);

}  // namespace buydesk

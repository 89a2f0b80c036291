#pragma once

#include "framework/document.h"

namespace buydesk {

/// Whether a document is being posted or taken back.
enum class Direction { post = 1, reverse = -1 };

/// Who counts on whom: the lines of `counter` count `counts` on the lines of `source` that they were taken
/// from, arrivals on orders, returned quantities on receipts, invoiced quantities and amounts on receipts
/// and returns. This is the one place that says so: the postings, the guard that keeps a source, what a
/// take-over compares and which sources are offered all follow from it.
///
/// A posting counts only on source documents in a status of `counts_on`, and on every line it was taken
/// from; a source is not taken back while a posted document has a line that names it
/// (`require_uncounted`), whatever its figures add up to. So what is counted always comes off the lines
/// that it went onto.
struct Tally {
    const DocumentType& counter;
    const DocumentType& source;
    /// Whether a source line is known by its batch as well as by its product.
    bool by_batch;
    /// The columns of the source lines that are counted.
    std::vector<Column> counts;
    /// The statuses of the source documents that pickers offer.
    std::vector<std::string_view> offered = {status::audited};
    /// Those that a document may be taken from and counted on: an order completed by force meanwhile
    /// still takes the arrivals of what was on its way.
    std::vector<std::string_view> counts_on = offered;
};

extern const Tally arrivals_on_orders;
extern const Tally returns_on_receipts;
extern const Tally invoices_on_receipts;
extern const Tally invoices_on_returns;

inline constexpr std::array tallies{&arrivals_on_orders, &returns_on_receipts, &invoices_on_receipts,
                                    &invoices_on_returns};

/// The columns that later documents count on the lines of `source`, in the order of the tallies.
std::vector<std::string_view> counted_columns(const DocumentType& source);

/// `status IN (…)` for `statuses`, which are constants of ours.
std::string status_among(std::span<const std::string_view> statuses,
                         std::string_view column = col::stat_flag);

/// How one posting counts along its tally.
struct Counting {
    const Tally& tally;
    Direction direction;
    /// The columns of the source lines that `count` and `is_open` read besides the counts and `qty`.
    std::vector<Column> reads = {};
    std::function<void(Row source, Row line)> count;
    /// A source document is complete when none of its lines is open.
    std::function<bool(Row source)> is_open;
    /// The source header's column that tells so, and its two values. An empty one is not written.
    std::string_view flag;
    std::string_view when_complete;
    std::string_view when_open;
};

/// Counts `lines` inside the open unit of work.
void count_on_sources(Document& document, std::span<const Row> lines, const Counting& counting);

/// Refuses to take back a stored document while a posted document has a line taken from it, in the words
/// of `action` ("取消审核" or "删除").
void require_uncounted(Document& document, std::string_view action);

/// Adds `amount` to a counter, or takes it off. An empty counter stands at 0.
void advance(Row source, std::string_view counter, Decimal amount, Direction direction);

/// Whether a counter has yet to reach the line's quantity. A line without one is never short.
bool is_short(Row source, std::string_view counter);

}  // namespace buydesk

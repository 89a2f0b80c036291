/*
 * Carries the posting or taking back of a document over to the documents that its lines were taken
 * from. The tallies name the types and columns concerned. `count_on_sources` reads the source
 * lines, finds the one that each line names, lets the caller's `count` change it in memory, writes
 * the lines back and then sets the flags of the source headers. `require_uncounted` guards the
 * opposite way, for a source that is to be taken back itself. Nothing here commits: the caller
 * holds the unit of work open around it.
 */
#include "framework/tally.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "framework/line_key.h"

namespace buydesk {

// Without the batch, lines of one product in several batches all count on the same order line.
const Tally arrivals_on_orders{
    .counter = receipt_type,
    .source = order_type,
    .by_batch = false,
    .counts = {{.name = col::iqty, .type = ColumnType::quantity}},
    .counts_on = {status::audited, status::completed},
};

const Tally returns_on_receipts{
    .counter = return_type,
    .source = receipt_type,
    .by_batch = true,
    .counts = {{.name = col::back_qty, .type = ColumnType::quantity}},
};

const Tally invoices_on_receipts{
    .counter = invoice_type,
    .source = receipt_type,
    .by_batch = true,
    .counts = {{.name = col::invoice_qty, .type = ColumnType::quantity},
               {.name = col::invoice_amt, .type = ColumnType::amount}},
};

// Copies the counts of `invoices_on_receipts`, so it must stay below it: globals of one source
// file are built from top to bottom.
const Tally invoices_on_returns{
    .counter = invoice_type,
    .source = return_type,
    .by_batch = true,
    .counts = invoices_on_receipts.counts,
};

std::vector<std::string_view> counted_columns(const DocumentType& source) {
    std::vector<std::string_view> columns;
    for (const Tally* tally : tallies) {
        // Types are told apart by address, so a copy of a type would match no tally.
        if (&tally->source != &source) continue;
        for (const Column& counted : tally->counts) {
            // A column that two tallies count is named once. For a receipt the result is
            // `back_qty`, `invoice_qty`, `invoice_amt`.
            if (std::ranges::find(columns, counted.name) == columns.end()) columns.push_back(counted.name);
        }
    }
    return columns;
}

// Statuses A and B give `stat_flag IN ('A', 'B')`. They go between the quotes as they stand, so a
// status must hold no quote itself.
std::string status_among(std::span<const std::string_view> statuses, std::string_view column) {
    std::vector<std::string> quoted;
    for (const std::string_view status : statuses) quoted.push_back(concat("'", status, "'"));
    return concat(column, " IN (", join(quoted, ", "), ")");
}

namespace {

// Describes the lines of one source document, whose id is the single `?`. Besides the counts it
// reads what the caller's functions ask for, `qty` for `is_short`, and the columns by which a line
// is matched.
DataObject source_lines(const Counting& counting) {
    const Tally& tally = counting.tally;
    const DocumentType& source = tally.source;
    std::vector<Column> columns = tally.counts;
    columns.insert(columns.end(), counting.reads.begin(), counting.reads.end());
    columns.push_back({.name = col::qty, .type = ColumnType::quantity});
    // The key by which a changed line finds its way back to the table.
    columns.push_back({.name = col::line_id, .type = ColumnType::integer});
    columns.push_back({.name = source.id_column});
    columns.push_back({.name = col::product_id});
    if (tally.by_batch) columns.push_back({.name = col::batchno});
    return {.name = source.line_object(),
            .columns = std::move(columns),
            .from = std::string{source.line_table},
            .where = concat(source.id_column, " = ?"),
            .table = source.line_table,
            .key = {col::line_id}};
}

using Statuses = std::unordered_map<std::string, std::string>;

/// The status of each of the source documents, by id.
Statuses statuses(Document& document, const DocumentType& source, const std::vector<Arguments>& ids) {
    Arguments arguments;
    for (const Arguments& id : ids) arguments.push_back(id.front());
    Statuses found;
    // Without ids the list after `IN` would have no marks, so nothing is asked. An id that has no
    // header is simply missing from the result.
    if (arguments.empty()) return found;
    for (const Record& header :
         document.sqlca().select(concat("SELECT ", source.id_column, ", stat_flag FROM ", source.header_table,
                                        " WHERE ", source.id_column, " IN (", marks(arguments.size()), ")"),
                                 arguments))
        found.emplace(header.text(0), header.text(1));
    return found;
}

}  // namespace

void count_on_sources(Document& document, std::span<const Row> lines, const Counting& counting) {
    const Tally& tally = counting.tally;
    const std::string_view link = document.type.source_column;
    const std::string_view source_id = tally.source.id_column;

    // Gathers the distinct ids first and their state later. Each starts as false, so a document
    // counts as complete until one of its lines proves open.
    std::map<std::string, bool> is_open;  // of each source document
    std::vector<Arguments> ids;
    for (const Row line : lines) {
        // `second` is true at the first line that names a document, so a source named by five
        // lines is read once.
        if (is_open.emplace(line.text(link), false).second) ids.push_back({line.value(link)});
    }
    // All lines of these documents are read, not just those that are counted on, since one
    // untouched line can keep a document open.
    RowSet sources = RowSet::read_each(document.sqlca(), source_lines(counting), ids);
    const bool posts = counting.direction == Direction::post;
    const Statuses status = posts ? statuses(document, tally.source, ids) : Statuses{};

    std::unordered_map<std::string, Row> by_key;
    // Where source lines share a key, `emplace` keeps the first, and that one is counted on.
    for (const Row source : sources.all())
        by_key.emplace(line_key(source, source_id, tally.by_batch), source);
    // Lines with the same key change the same row in turn: 3 and then 4 on a counter at 5 leave
    // 12.
    for (const Row line : lines) {
        const auto source = by_key.find(line_key(line, link, tally.by_batch));
        // Throws, so the code after a call may rely on what was tested. Nothing has been written
        // here by then, and the refusal points at the line's product.
        const auto refuse = [&](std::string_view why) {
            throw Refusal(concat("第", std::to_string(line.position()), "行的", why, "，不能审核！"),
                          {&document.dw_product, line.position(), col::product_id});
        };
        if (source == by_key.end()) {
            // Taking back counts what is still there: books kept before sources were held stay correctable.
            if (posts) refuse("源单据明细已不存在");
            continue;
        }
        if (posts) {
            // A header that is gone is refused in the same words as one whose status is not in
            // `counts_on`.
            const auto found = status.find(line.text(link));
            if (found == status.end() ||
                std::ranges::find(tally.counts_on, found->second) == tally.counts_on.end())
                refuse("源单据未审核");
        }
        counting.count(source->second, line);
    }
    sources.write(document.sqlca());

    // Judged once all lines are counted, as several may fill one source line. With `is_short` as
    // the test and a quantity of 10, 6 and 4 together complete the line; taking the 4 back opens
    // it again.
    for (const Row source : sources.all()) {
        if (counting.is_open(source)) is_open[source.text(source_id)] = true;
    }
    std::vector<Arguments> flags;
    for (const auto& [id, open] : is_open) {
        const std::string_view flag = open ? counting.when_open : counting.when_complete;
        // A caller that leaves one of the two values empty changes the flag in one direction
        // alone.
        if (!flag.empty()) flags.push_back({flag, id});
    }
    document.sqlca().execute({concat("UPDATE ", tally.source.header_table, " SET ", counting.flag,
                                     " = ? WHERE ", source_id, " = ?"),
                              flags});
}

void require_uncounted(Document& document, std::string_view action) {
    const DocumentType& type = document.type;
    std::vector<std::string> namers;
    Arguments ids;
    // Builds one query for each tally that counts on this type: a receipt is asked about returns
    // and about invoices, an order about arrivals. A counting document that is still merely
    // entered holds nothing.
    for (const Tally* tally : tallies) {
        if (&tally->source != &type) continue;
        const DocumentType& counter = tally->counter;
        namers.push_back(concat("SELECT 1 FROM ", counter.line_table, " l JOIN ", counter.header_table,
                                " h ON h.", counter.id_column, " = l.", counter.id_column, " WHERE l.",
                                counter.source_column, " = ? AND h.stat_flag <> '", status::entered, "'"));
        // One id for the `?` of each query, in step with `namers`.
        ids.emplace_back(document.id());
    }
    // No tally counts on this type, so there is nothing to ask.
    if (namers.empty()) return;
    // Figures of opposite sign may add up to nothing: what holds a source is a document that names it.
    if (!document.sqlca().select(concat(join(namers, " UNION ALL "), " LIMIT 1"), ids).empty()) {
        throw Refusal(concat("该", type.noun, "已有", type.counted.what, "，不能", action,
                             "！请先取消审核相关的", type.counted.by, "。"));
    }
}

void advance(Row source, std::string_view counter, Decimal amount, Direction direction) {
    // The direction is 1 or -1 and serves as the sign: 3 taken off 8 is 8 + 3 × -1 = 5.
    source.set(counter, source.number(counter).value_or(0) + amount * static_cast<int>(direction));
}

bool is_short(Row source, std::string_view counter) {
    const auto qty = source.number(col::qty);
    // A counter that equals or exceeds the quantity is not short; an empty one is short of any
    // quantity above 0.
    return qty && source.number(counter).value_or(0) < *qty;
}

}  // namespace buydesk

#include "framework/take_over.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "framework/line_key.h"

namespace buydesk {

namespace {

/// A picker may have stood open for long, and the lines of a document that has been unaudited
/// meanwhile no longer name their batches. Returns the revision of each document.
std::unordered_map<std::string, Value> require_still_audited(Transaction& sqlca, const DocumentType& source,
                                                             std::span<const Row> chosen) {
    std::vector<Arguments> documents;
    for (const Row header : chosen)
        documents.push_back({header.value(source.id_column), header.value(col::vendor_id)});
    std::unordered_map<std::string, Value> revisions;
    sqlca.select({concat("SELECT ", source.id_column, ", revision FROM ", source.header_table, " WHERE ",
                         source.id_column, " = ? AND vendor_id = ? AND stat_flag <> '0'"),
                  documents, [&revisions](std::size_t, const Record& record) {
                      revisions.insert_or_assign(record.text(0), Value{record.number(1)});
                  }});
    if (revisions.size() != documents.size()) throw Refusal(changed_by_another);
    return revisions;
}

/// Each document's lines, in their order, with only what other documents count on them and the fields
/// of their products: one statement, run for each document.
RowSet read_counts_and_products(Transaction& sqlca, const TakeOver& rule, const DataObject& line_object,
                                std::span<const Arguments> documents) {
    using enum ColumnType;
    const DocumentType& source = rule.source;
    DataObject object{
        .name = "counts_and_products",
        .columns = {{.name = source.id_column, .source = concat("l.", source.id_column)},
                    {.name = col::line_id, .type = integer, .source = "l.line_id"}},
        .from = concat(source.line_table, " l LEFT JOIN Tproduct p ON p.product_id = l.product_id"),
        .where = concat("l.", source.id_column, " = ?"),
        .order_by = "l.serial_no, l.line_id"};
    for (const std::string_view counter : rule.counted.value_or(std::vector<std::string_view>{})) {
        object.columns.push_back(
            {.name = counter, .type = line_object.column(counter).type, .source = concat("l.", counter)});
    }
    for (Column& column : product_columns("p")) object.columns.push_back(std::move(column));
    return RowSet::read_each(sqlca, std::move(object), documents);
}

/// Whether the lines that the picker shows are those that `fresh` has read of the same document, with
/// the same counts.
bool are_current(Grid& shown, std::span<const Row> fresh, const std::vector<std::string_view>& counted) {
    if (shown.row_count() != static_cast<int>(fresh.size())) return false;
    for (const Row line : shown.rows()) {
        const Row now = fresh[static_cast<std::size_t>(line.position() - 1)];
        if (line.value(col::line_id) != now.value(col::line_id)) return false;
        for (const std::string_view counter : counted) {
            if (line.value(counter) != now.value(counter)) return false;
        }
    }
    return true;
}

}  // namespace

void take_over(Document& document, Picked picked, const TakeOver& rule) {
    const std::vector<Row> chosen = picked.rows.selected_rows();
    if (chosen.empty()) return;
    const std::string vendor_id = chosen.back().text(col::vendor_id);
    if (vendor_id != document.vendor_id() && !document.sourced_lines().empty()) {
        throw Refusal(document.type.messages.vendor_locked);
    }
    const std::string_view id_column = rule.source.id_column;
    std::vector<Arguments> ids;
    for (const Row header : chosen) ids.push_back({header.value(id_column)});

    // The lines that the picker shows of the document in focus are taken as they are, if they have the
    // counts that the lines have now and the document's revision has not moved since the picker listed it.
    RowSet fresh = read_counts_and_products(document.sqlca(), rule, picked.lines->object(), ids);
    Products products{fresh};
    Grid& shown = *picked.lines;
    const auto focus = picked.rows.current();
    const auto may_reuse = [&](Row header) {
        const std::string id = header.text(id_column);
        if (!rule.counted || !focus || focus->position() != header.position()) return false;
        std::vector<Row> now;
        for (const Row line : fresh.all()) {
            if (line.text(id_column) == id) now.push_back(line);
        }
        return std::ranges::all_of(shown.rows(), [&](Row line) { return line.text(id_column) == id; }) &&
               are_current(shown, now, *rule.counted);
    };
    std::deque<RowSet> documents;
    std::vector<RowSet*> lines_of;
    for (const Row header : chosen) {
        lines_of.push_back(
            may_reuse(header) ? nullptr : &documents.emplace_back(shown.fetch({header.value(id_column)})));
    }
    // After every read of lines, so that none is of a document that was unaudited meanwhile.
    const auto revisions = require_still_audited(document.sqlca(), rule.source, chosen);
    bool read_again = false;
    for (std::size_t each = 0; each < chosen.size(); ++each) {
        const Row header = chosen[each];
        if (lines_of[each] || header.value(col::revision) == revisions.at(header.text(id_column))) continue;
        lines_of[each] = &documents.emplace_back(shown.fetch({header.value(id_column)}));
        read_again = true;
    }
    if (read_again) require_still_audited(document.sqlca(), rule.source, chosen);

    std::vector<Row> sources;
    const auto keep = [&](Row source) {
        if (!rule.is_wanted || rule.is_wanted(source)) sources.push_back(source);
    };
    for (RowSet* lines : lines_of) {
        if (lines) {
            for (const Row source : lines->all()) keep(source);
        } else {
            for (const Row source : shown.rows()) keep(source);
        }
    }
    // A document changed since the picker listed it may have other products now.
    if (read_again) products = Products{document.sqlca(), product_ids(sources)};
    const Vendor vendor = read_vendor(document.sqlca(), vendor_id).value_or(Vendor{});

    const std::string_view link = document.type.source_column;
    std::unordered_set<std::string> present;
    std::deque<Row> blank_lines;
    int first = 0;
    for (const Row line : document.dw_product.rows()) {
        present.insert(line_key(line, link, rule.by_batch));
        if (line.text(col::product_id).empty()) blank_lines.push_back(line);
    }

    for (const Row source : sources) {
        if (!present.insert(line_key(source, id_column, rule.by_batch)).second) {
            document.runtime().tell(
                concat(rule.repeat_message, source.text(col::product_id), "产品已经在单据上！"));
            continue;
        }
        // A blank line is filled where it stands, a new one comes with its cells filled in.
        std::optional<Row> blank;
        if (!blank_lines.empty()) {
            blank = blank_lines.front();
            blank_lines.pop_front();
            document.dw_product.set_row(blank->position());
        }
        Cells line = blank ? blank->cells() : document.new_line();
        const Product& product = products.of(source);
        line.copy(source, {col::product_id});
        line.set(link, source.value(id_column));
        if (rule.by_batch) line.copy(source, {col::batchno});
        product.describe(line);
        rule.fill(line, source, product);
        const int position = line.position();
        if (blank) {
            blank->set(std::move(line));
        } else {
            document.dw_product.append(std::move(line));
        }
        if (first == 0) first = position;
    }

    document.header().set(col::vendor_id, vendor_id);
    document.header().set(col::name, vendor.name);
    if (first != 0) document.go_on_at(first);
    document.follow_lines();
}

}  // namespace buydesk

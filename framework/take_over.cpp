#include "framework/take_over.h"

#include <deque>
#include <unordered_set>

#include "framework/line_key.h"

namespace buydesk {

namespace {

/// A picker may have stood open for long, and the lines of a document that has been unaudited
/// meanwhile no longer name their batches.
void require_still_audited(Transaction& sqlca, const DocumentType& source, std::span<const Row> chosen) {
    std::vector<Arguments> documents;
    for (const Row header : chosen)
        documents.push_back({header.value(source.id_column), header.value(col::vendor_id)});
    std::size_t found = 0;
    sqlca.select({concat("SELECT 1 FROM ", source.header_table, " WHERE ", source.id_column,
                         " = ? AND vendor_id = ? AND stat_flag <> '0'"),
                  documents, [&found](std::size_t, const Record&) { ++found; }});
    if (found != documents.size()) throw Refusal(changed_by_another);
}

}  // namespace

void take_over(Document& document, Picked picked, const TakeOver& rule) {
    const std::vector<Row> chosen = picked.rows.selected_rows();
    if (chosen.empty()) return;
    const std::string vendor_id = chosen.back().text(col::vendor_id);
    if (vendor_id != document.vendor_id() && !document.sourced_lines().empty()) {
        throw Refusal(document.type.messages.vendor_locked);
    }

    std::deque<RowSet> documents;
    std::vector<Row> sources;
    for (const Row header : chosen) {
        RowSet& lines = documents.emplace_back(picked.lines->fetch({header.value(rule.source.id_column)}));
        for (const Row source : lines.all()) {
            if (!rule.is_wanted || rule.is_wanted(source)) sources.push_back(source);
        }
    }
    require_still_audited(document.sqlca(), rule.source, chosen);
    const Products products{document.sqlca(), product_ids(sources)};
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
        if (!present.insert(line_key(source, rule.source.id_column, rule.by_batch)).second) {
            document.runtime().tell(
                concat(rule.repeat_message, source.text(col::product_id), "产品已经在单据上！"));
            continue;
        }
        if (blank_lines.empty()) blank_lines.push_back(document.add_line());
        const Row line = blank_lines.front();
        blank_lines.pop_front();
        document.dw_product.set_row(line.position());
        if (first == 0) first = line.position();

        const Product& product = products.of(source);
        line.copy(source, {col::product_id});
        line.set(link, source.value(rule.source.id_column));
        if (rule.by_batch) line.copy(source, {col::batchno});
        product.describe(line);
        rule.fill(line, source, product);
    }

    document.header().set(col::vendor_id, vendor_id);
    document.header().set(col::name, vendor.name);
    if (first != 0) document.go_on_at(first);
    document.follow_lines();
}

}  // namespace buydesk

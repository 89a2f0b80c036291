#include "framework/tally.h"

#include <map>
#include <unordered_map>

#include "framework/line_key.h"

namespace buydesk {
namespace {

DataObject source_lines(const Tally& tally) {
    const DocumentType& source = tally.source;
    std::vector<Column> columns = tally.columns;
    columns.push_back({.name = col::qty, .type = ColumnType::quantity});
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

}  // namespace

void count_on_sources(Document& document, std::span<const Row> lines, const Tally& tally) {
    const std::string_view link = document.type.source_column;
    const std::string_view source_id = tally.source.id_column;

    std::map<std::string, bool> is_open;  // of each source document
    std::vector<Arguments> ids;
    for (const Row line : lines) {
        if (is_open.emplace(line.text(link), false).second) ids.push_back({line.value(link)});
    }
    RowSet sources = RowSet::read_each(document.sqlca(), source_lines(tally), ids);

    std::unordered_map<std::string, Row> by_key;
    for (const Row source : sources.all())
        by_key.emplace(line_key(source, source_id, tally.by_batch), source);
    for (const Row line : lines) {
        const auto source = by_key.find(line_key(line, link, tally.by_batch));
        if (source != by_key.end()) {
            tally.count(source->second, line);
        } else if (tally.needs_every_source) {
            throw Refusal(concat("第", std::to_string(line.position()), "行的源单据明细已不存在，不能审核！"),
                          {&document.dw_product, line.position(), col::product_id});
        }
    }
    sources.write(document.sqlca());

    for (const Row source : sources.all()) {
        if (tally.is_open(source)) is_open[source.text(source_id)] = true;
    }
    std::vector<Arguments> flags;
    for (const auto& [id, open] : is_open) {
        const std::string_view flag = open ? tally.when_open : tally.when_complete;
        if (flag.empty()) continue;
        Arguments arguments{flag, id};
        arguments.insert(arguments.end(), tally.rewrites.begin(), tally.rewrites.end());
        flags.push_back(std::move(arguments));
    }
    std::string sql =
        concat("UPDATE ", tally.source.header_table, " SET ", tally.flag, " = ? WHERE ", source_id, " = ?");
    if (!tally.rewrites.empty()) {
        sql += concat(" AND ", tally.flag, " IN (", marks(tally.rewrites.size()), ")");
    }
    document.sqlca().execute({std::move(sql), flags});
}

void advance(Row source, std::string_view counter, Decimal amount, Direction direction) {
    source.set(counter, source.number(counter).value_or(0) + amount * static_cast<int>(direction));
}

bool is_short(Row source, std::string_view counter) {
    const auto qty = source.number(col::qty);
    return qty && source.number(counter).value_or(0) < *qty;
}

}  // namespace buydesk

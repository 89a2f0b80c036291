#include "framework/tally.h"

#include <algorithm>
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

using Statuses = std::unordered_map<std::string, std::string>;

/// The status of each of the source documents, by id.
Statuses statuses(Document& document, const DocumentType& source, const std::vector<Arguments>& ids) {
    Arguments arguments;
    for (const Arguments& id : ids) arguments.push_back(id.front());
    Statuses found;
    if (arguments.empty()) return found;
    for (const Record& header :
         document.sqlca().select(concat("SELECT ", source.id_column, ", stat_flag FROM ", source.header_table,
                                        " WHERE ", source.id_column, " IN (", marks(arguments.size()), ")"),
                                 arguments))
        found.emplace(header.text(0), header.text(1));
    return found;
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
    const bool posts = tally.direction == Direction::post;
    const Statuses status = posts ? statuses(document, tally.source, ids) : Statuses{};

    std::unordered_map<std::string, Row> by_key;
    for (const Row source : sources.all())
        by_key.emplace(line_key(source, source_id, tally.by_batch), source);
    for (const Row line : lines) {
        const auto source = by_key.find(line_key(line, link, tally.by_batch));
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
            const auto found = status.find(line.text(link));
            if (found == status.end() ||
                std::ranges::find(tally.counts_on, found->second) == tally.counts_on.end())
                refuse("源单据未审核");
        }
        tally.count(source->second, line);
    }
    sources.write(document.sqlca());

    for (const Row source : sources.all()) {
        if (tally.is_open(source)) is_open[source.text(source_id)] = true;
    }
    std::vector<Arguments> flags;
    for (const auto& [id, open] : is_open) {
        const std::string_view flag = open ? tally.when_open : tally.when_complete;
        if (!flag.empty()) flags.push_back({flag, id});
    }
    document.sqlca().execute(
        {concat("UPDATE ", tally.source.header_table, " SET ", tally.flag, " = ? WHERE ", source_id, " = ?"),
         flags});
}

void require_uncounted(Document& document, std::string_view action) {
    const DocumentType& type = document.type;
    const std::vector<std::string_view> columns = type.counted.given();
    if (columns.empty()) return;
    for (const Record& line :
         document.sqlca().select(concat("SELECT ", join(columns, ", "), " FROM ", type.line_table, " WHERE ",
                                        type.id_column, " = ?"),
                                 {document.id()})) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (line.number(i).value_or(0) != 0) {
                throw Refusal(concat("该", type.noun, "已有", type.counted.what, "，不能", action,
                                     "！请先取消审核相关的", type.counted.by, "。"));
            }
        }
    }
}

void advance(Row source, std::string_view counter, Decimal amount, Direction direction) {
    source.set(counter, source.number(counter).value_or(0) + amount * static_cast<int>(direction));
}

bool is_short(Row source, std::string_view counter) {
    const auto qty = source.number(col::qty);
    return qty && source.number(counter).value_or(0) < *qty;
}

}  // namespace buydesk

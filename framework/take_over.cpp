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

/// Each document's lines, in no particular order, with only what other documents count on them and
/// the fields of their products: one statement, run for each document.
struct Counts {
    RowSet lines;
    /// The positions of the lines of each document.
    std::vector<std::vector<int>> of_document;
};

Counts read_counts_and_products(Transaction& sqlca, const TakeOver& rule,
                                std::span<const std::string_view> counted, const DataObject& line_object,
                                std::span<const Arguments> documents) {
    const DocumentType& source = rule.source;
    DataObject object{
        .name = "counts_and_products",
        .columns = {{.name = col::line_id, .type = ColumnType::integer, .source = "l.line_id"}},
        .from = concat(source.line_table, " l LEFT JOIN Tproduct p ON p.product_id = l.product_id"),
        .where = concat("l.", source.id_column, " = ?")};
    for (const std::string_view counter : counted) {
        object.columns.push_back(
            {.name = counter, .type = line_object.column(counter).type, .source = concat("l.", counter)});
    }
    for (Column& column : product_columns("p")) object.columns.push_back(std::move(column));
    const auto shared = std::make_shared<const DataObject>(std::move(object));
    Counts counts{RowSet{shared}, std::vector<std::vector<int>>(documents.size())};
    sqlca.select({shared->select({}, {}).sql, documents, [&counts](std::size_t run, const Record& record) {
                      counts.lines.append_stored(record);
                      counts.of_document[run].push_back(counts.lines.size());
                  }});
    return counts;
}

/// Where in `fresh` each of the lines is that the picker shows, if they are the lines at `positions`
/// there, with the same counts. Their line ids are unique to them.
std::optional<std::vector<int>> are_current(const Grid& shown, const RowSet& fresh,
                                            std::span<const int> positions,
                                            std::span<const std::string_view> counted) {
    if (shown.row_count() != static_cast<int>(positions.size())) return std::nullopt;
    std::vector<std::pair<std::size_t, std::size_t>> columns;  // shown's index, fresh's index
    for (const std::string_view counter : counted)
        columns.emplace_back(shown.object().index_of(counter), fresh.object().index_of(counter));
    const auto same_counts = [&](int line, int position) {
        return std::ranges::all_of(columns, [&](const auto& column) {
            return shown.value(line, column.first) == fresh.value(position, column.second);
        });
    };
    const std::size_t shown_id = shown.object().index_of(col::line_id);
    const std::size_t fresh_id = fresh.object().index_of(col::line_id);
    // Mostly the lines come in the same order, and then no line has to be looked for.
    std::vector<int> found_at;
    for (int line = 1; line <= shown.row_count(); ++line) {
        const int position = positions[static_cast<std::size_t>(line - 1)];
        if (shown.value(line, shown_id) != fresh.value(position, fresh_id)) break;
        if (!same_counts(line, position)) return std::nullopt;
        found_at.push_back(position);
    }
    if (found_at.size() == positions.size()) return found_at;
    found_at.clear();
    std::unordered_map<std::int64_t, int> by_id;
    for (const int position : positions) {
        const auto id = fresh.value(position, fresh_id).number();
        if (id) by_id.emplace(id->to_integer(), position);
    }
    for (int line = 1; line <= shown.row_count(); ++line) {
        const auto id = shown.value(line, shown_id).number();
        const auto found = id ? by_id.find(id->to_integer()) : by_id.end();
        if (found == by_id.end() || !same_counts(line, found->second)) return std::nullopt;
        found_at.push_back(found->second);
        by_id.erase(found);
    }
    return found_at;
}

/// The lines of the chosen documents, read once where that can be: those that the picker shows of the
/// document in focus are taken as it read them while they are current, the others are read again.
class SourceLines {
public:
    SourceLines(Transaction& sqlca, const Picked& picked, const TakeOver& rule, std::span<const Row> chosen)
        : sqlca_(sqlca),
          shown_(*picked.lines),
          rule_(rule),
          chosen_(chosen),
          ids_(ids_of(rule, chosen)),
          counted_(rule.takes_shown_lines ? rule.source.counted.given() : std::vector<std::string_view>{}),
          fresh_(read_counts_and_products(sqlca, rule, counted_, shown_.object(), ids_)) {
        take_shown_or_read(picked.rows.current());
        read_changed_again();
        collect();
        find_products();
    }

    /// Each line with the row of `fresh_` that has its product, or 0 where it is looked up by id.
    const std::vector<std::pair<Row, int>>& lines() const { return lines_; }

    Product product(Row line, int at) const {
        return at == 0 ? products_->of(line) : product_in(fresh_.lines, at);
    }

private:
    static std::vector<Arguments> ids_of(const TakeOver& rule, std::span<const Row> chosen) {
        std::vector<Arguments> ids;
        for (const Row header : chosen) ids.push_back({header.value(rule.source.id_column)});
        return ids;
    }

    void take_shown_or_read(const std::optional<Row>& focus) {
        shown_at_.resize(chosen_.size());
        for (std::size_t each = 0; each < chosen_.size(); ++each) {
            if (rule_.takes_shown_lines && focus && focus->position() == chosen_[each].position())
                shown_at_[each] = are_current(shown_, fresh_.lines, fresh_.of_document[each], counted_);
            read_of_.push_back(shown_at_[each] ? nullptr : &read_.emplace_back(shown_.fetch(ids_[each])));
        }
    }

    /// After every read of lines, so that none is of a document that was unaudited meanwhile.
    void read_changed_again() {
        const auto revisions = require_still_audited(sqlca_, rule_.source, chosen_);
        for (std::size_t each = 0; each < chosen_.size(); ++each) {
            const Row header = chosen_[each];
            if (read_of_[each] ||
                header.value(col::revision) == revisions.at(header.text(rule_.source.id_column)))
                continue;
            shown_at_[each].reset();
            read_of_[each] = &read_.emplace_back(shown_.fetch(ids_[each]));
            read_again_ = true;
        }
        if (read_again_) require_still_audited(sqlca_, rule_.source, chosen_);
    }

    void collect() {
        const auto keep = [&](Row source, int product_at) {
            if (!rule_.is_wanted || rule_.is_wanted(source)) lines_.emplace_back(source, product_at);
        };
        for (std::size_t each = 0; each < chosen_.size(); ++each) {
            if (read_of_[each]) {
                for (const Row source : read_of_[each]->all()) keep(source, 0);
            } else {
                for (const Row source : shown_.rows())
                    keep(source, (*shown_at_[each])[static_cast<std::size_t>(source.position() - 1)]);
            }
        }
    }

    /// A document changed since the picker listed it may have other products now, and so may one changed
    /// between the read of `fresh_` and that of its lines: then they are read by id.
    void find_products() {
        const auto by_id = [](const auto& line) { return line.second == 0; };
        bool in_fresh = !read_again_;
        if (in_fresh && std::ranges::any_of(lines_, by_id)) {
            products_.emplace(fresh_.lines);
            in_fresh = std::ranges::none_of(lines_, [&](const auto& line) {
                return by_id(line) && !products_->find(line.first.text(col::product_id));
            });
        }
        if (!in_fresh) {
            std::vector<std::string> wanted;
            for (const auto& [line, product_at] : lines_) wanted.push_back(line.text(col::product_id));
            products_.emplace(sqlca_, wanted);
        }
    }

    Transaction& sqlca_;
    Grid& shown_;
    const TakeOver& rule_;
    std::span<const Row> chosen_;
    std::vector<Arguments> ids_;
    /// What other documents count on the lines, where the picker's are taken as shown.
    std::vector<std::string_view> counted_;
    Counts fresh_;
    /// For each document, where the lines that the picker shows of it are in `fresh_`, or else its lines.
    std::vector<std::optional<std::vector<int>>> shown_at_;
    std::vector<RowSet*> read_of_;
    std::deque<RowSet> read_;
    bool read_again_ = false;
    std::vector<std::pair<Row, int>> lines_;
    std::optional<Products> products_;
};

}  // namespace

void take_over(Document& document, Picked picked, const TakeOver& rule) {
    const std::vector<Row> chosen = picked.rows.selected_rows();
    if (chosen.empty()) return;
    const std::string vendor_id = chosen.back().text(col::vendor_id);
    if (vendor_id != document.vendor_id() && !document.sourced_lines().empty()) {
        throw Refusal(document.type.messages.vendor_locked);
    }
    const std::string_view id_column = rule.source.id_column;
    const SourceLines sources{document.sqlca(), picked, rule, chosen};
    const Vendor vendor = read_vendor(document.sqlca(), vendor_id).value_or(Vendor{});

    const std::string_view link = document.type.source_column;
    std::unordered_set<std::string> present;
    present.reserve(static_cast<std::size_t>(document.dw_product.row_count()) + sources.lines().size());
    std::deque<Row> blank_lines;
    int first = 0;
    for (const Row line : document.dw_product.rows()) {
        present.insert(line_key(line, link, rule.by_batch));
        if (line.text(col::product_id).empty()) blank_lines.push_back(line);
    }

    for (const auto& [source, product_at] : sources.lines()) {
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
        const Product product = sources.product(source, product_at);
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

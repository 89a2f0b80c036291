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
std::unordered_map<std::string, Value> require_still_audited(Transaction& sqlca, const Tally& tally,
                                                             std::span<const Row> chosen) {
    const DocumentType& source = tally.source;
    std::vector<Arguments> documents;
    for (const Row header : chosen)
        documents.push_back({header.value(source.id_column), header.value(col::vendor_id)});
    std::unordered_map<std::string, Value> revisions;
    sqlca.select({concat("SELECT ", source.id_column, ", revision FROM ", source.header_table, " WHERE ",
                         source.id_column, " = ? AND vendor_id = ? AND ", status_among(tally.counts_on)),
                  documents, [&revisions](std::size_t, const Record& record) {
                      revisions.insert_or_assign(record.text(0), Value{record.number(1)});
                  }});
    if (revisions.size() != documents.size()) throw Refusal(changed_by_another);
    return revisions;
}

/// Each document's lines, in no particular order, with only what other documents count on them and
/// the fields of their products: one statement, run for each document.
struct Counts {
    /// Of each line, its id and then what other documents count on it, as the database gave them.
    std::vector<Record> counted;
    std::vector<Product> products;
    /// The positions, from 1, of the lines of each document.
    std::vector<std::vector<int>> of_document;
};

Counts read_counts_and_products(Transaction& sqlca, const TakeOver& rule,
                                std::span<const std::string_view> counted,
                                std::span<const Arguments> documents) {
    const DocumentType& source = rule.tally.source;
    DataObject object{
        .name = "counts_and_products",
        .columns = {{.name = col::line_id, .source = "l.line_id"}},
        .from = concat(source.line_table, " l LEFT JOIN Tproduct p ON p.product_id = l.product_id"),
        .where = concat("l.", source.id_column, " = ?")};
    for (const std::string_view counter : counted)
        object.columns.push_back({.name = counter, .source = concat("l.", counter)});
    for (Column& column : product_columns("p")) object.columns.push_back(std::move(column));
    Counts counts{
        .counted = {}, .products = {}, .of_document = std::vector<std::vector<int>>(documents.size())};
    const auto keep = [&](std::size_t run, const Record& record) {
        Record::Reader fields{record};
        Record& line = counts.counted.emplace_back();
        for (std::size_t each = 0; each <= counted.size(); ++each) {
            const auto field = fields.next();
            // Unreadable figures fail here, as in any read of rows.
            Record::number_in(field);
            line.append(field);
        }
        counts.products.push_back(product_read(fields));
        counts.of_document[run].push_back(static_cast<int>(counts.counted.size()));
    };
    sqlca.select({object.select({}, {}).sql, documents, keep});
    return counts;
}

/// Where in `fresh` each of the lines is that the picker shows, if they are the lines at `positions`
/// there, with the same counts. Their line ids are unique to them.
std::optional<std::vector<int>> are_current(const RowSet& shown, const Counts& fresh,
                                            std::span<const int> positions,
                                            std::span<const std::string_view> counted) {
    if (shown.size() != static_cast<int>(positions.size())) return std::nullopt;
    const auto read = [&](int position) -> const Record& {
        return fresh.counted[static_cast<std::size_t>(position - 1)];
    };
    const std::size_t shown_id = shown.object().index_of(col::line_id);
    std::vector<std::size_t> shown_counts;
    for (const std::string_view counter : counted) shown_counts.push_back(shown.object().index_of(counter));
    const auto same_counts = [&](int line, int position) {
        for (std::size_t each = 0; each < shown_counts.size(); ++each) {
            if (!shown.holds(line, shown_counts[each], read(position).field(each + 1))) return false;
        }
        return true;
    };
    // Mostly the lines come in the same order, and then no line has to be looked for.
    std::vector<int> found_at;
    for (int line = 1; line <= shown.size(); ++line) {
        const int position = positions[static_cast<std::size_t>(line - 1)];
        if (!shown.holds(line, shown_id, read(position).field(0))) break;
        if (!same_counts(line, position)) return std::nullopt;
        found_at.push_back(position);
    }
    if (found_at.size() == positions.size()) return found_at;
    found_at.clear();
    std::unordered_map<std::int64_t, int> by_id;
    for (const int position : positions) {
        const auto id = read(position).number(0);
        if (id) by_id.emplace(id->to_integer(), position);
    }
    for (int line = 1; line <= shown.size(); ++line) {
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
          counted_(rule.takes_shown_lines ? counted_columns(rule.tally.source)
                                          : std::vector<std::string_view>{}),
          fresh_(read_counts_and_products(sqlca, rule, counted_, ids_)) {
        take_shown_or_read(picked.rows.current());
        read_changed_again();
        collect();
        find_products();
    }

    /// Each line with the position of its product in `fresh_`, or 0 where it is looked up by id.
    const std::vector<std::pair<Row, int>>& lines() const { return lines_; }

    /// Each line's product, once: those of `fresh_` are moved out.
    Product take_product(Row line, int at) {
        if (at == 0) return products_->of(line);
        return std::move(fresh_.products[static_cast<std::size_t>(at - 1)]);
    }

private:
    static std::vector<Arguments> ids_of(const TakeOver& rule, std::span<const Row> chosen) {
        std::vector<Arguments> ids;
        for (const Row header : chosen) ids.push_back({header.value(rule.tally.source.id_column)});
        return ids;
    }

    void take_shown_or_read(const std::optional<Row>& focus) {
        shown_at_.resize(chosen_.size());
        for (std::size_t each = 0; each < chosen_.size(); ++each) {
            if (rule_.takes_shown_lines && focus && focus->position() == chosen_[each].position())
                shown_at_[each] = are_current(shown_.row_set(), fresh_, fresh_.of_document[each], counted_);
            read_of_.push_back(shown_at_[each] ? nullptr : &read_.emplace_back(shown_.fetch(ids_[each])));
        }
    }

    /// After every read of lines, so that none is of a document that was unaudited meanwhile.
    void read_changed_again() {
        const auto revisions = require_still_audited(sqlca_, rule_.tally, chosen_);
        for (std::size_t each = 0; each < chosen_.size(); ++each) {
            const Row header = chosen_[each];
            if (read_of_[each] ||
                header.value(col::revision) == revisions.at(header.text(rule_.tally.source.id_column)))
                continue;
            shown_at_[each].reset();
            read_of_[each] = &read_.emplace_back(shown_.fetch(ids_[each]));
            read_again_ = true;
        }
        if (read_again_) require_still_audited(sqlca_, rule_.tally, chosen_);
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
            // Copied only where some lines still take theirs from `fresh_`.
            if (std::ranges::all_of(lines_, by_id)) {
                products_.emplace(std::move(fresh_.products));
            } else {
                products_.emplace(fresh_.products);
            }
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
    const std::string_view id_column = rule.tally.source.id_column;
    SourceLines sources{document.sqlca(), picked, rule, chosen};
    const Vendor vendor = read_vendor(document.sqlca(), vendor_id).value_or(Vendor{});

    const std::string_view link = document.type.source_column;
    std::unordered_set<std::string> present;
    present.reserve(static_cast<std::size_t>(document.dw_product.row_count()) + sources.lines().size());
    std::deque<Row> blank_lines;
    // The defaults of the first new line serve for all that follow it.
    std::optional<Cells> new_defaults;
    int first = 0;
    for (const Row line : document.dw_product.rows()) {
        present.insert(line_key(line, link, rule.tally.by_batch));
        if (line.text(col::product_id).empty()) blank_lines.push_back(line);
    }

    for (const auto& [source, product_at] : sources.lines()) {
        if (!present.insert(line_key(source, id_column, rule.tally.by_batch)).second) {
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
        if (!blank && !new_defaults) new_defaults = document.new_line();
        Cells line = blank ? blank->cells() : document.new_line_like(*new_defaults);
        Product product = sources.take_product(source, product_at);
        line.copy(source, {col::product_id});
        line.set(link, source.value(id_column));
        if (rule.tally.by_batch) line.copy(source, {col::batchno});
        rule.fill(line, source, product);
        std::move(product).describe(line);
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

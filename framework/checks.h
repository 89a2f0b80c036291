#pragma once

// What the header and line checks of the four types are made of. A failed test throws `Refusal`
// with the cursor on the offending cell.

#include <unordered_map>

#include "framework/document.h"

namespace buydesk {

/// The header's `column` is neither null nor empty.
void require_field(Document& document, std::string_view column, std::string_view refusal);

/// The vendor is given, on file and not suspended.
void check_vendor(Document& document);

class LineCheck {
public:
    /// Refuses a document without lines.
    explicit LineCheck(Document& document);

    /// The product is given, on file and not suspended.
    void product(Row line) const;
    /// A line that carries a costing kind carries its product's, which may have changed since it was entered.
    void costing(Row line) const;
    void require(bool holds, Row line, std::string_view column, std::string_view refusal) const;

    /// The first earlier line with the same `columns` among those asked about, or 0.
    int earlier_like(Row line, std::initializer_list<std::string_view> columns);
    [[noreturn]] void refuse_repeat(int earlier, Row line, std::string_view between = "行数据与第") const;

private:
    Grid& lines_;
    std::vector<std::optional<bool>> suspended_;  // for each line; null where the product is not on file
    std::vector<std::string> costing_;            // for each line, of its product
    std::unordered_map<std::string, int> first_lines_;
};

}  // namespace buydesk

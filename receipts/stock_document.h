#pragma once

#include "framework/checks.h"
#include "framework/document.h"
#include "receipts/stock.h"

namespace buydesk {

/// What receipts and returns share: goods that pass through a depot, priced against a standard price,
/// and invoiced later.
class StockDocument : public Document {
public:
    using Document::Document;

    void line_itemchanged(Row line, std::string_view column, Value& value) final;
    void checkmaster() final;

protected:
    void fill_new_header(Row header) override;
    void fill_new_line(Cells& line) const override;

    /// The product, by the costing kind it had when the line was entered, a quantity above zero and a
    /// price that is not negative.
    static void check_goods(const LineCheck& check, Row line, std::string_view bad_quantity);

    std::string depot_id() const { return header().text(col::depot_id); }
    /// Moves goods on the stock of the lines in the document's depot, which is read with the settings and the
    /// vendor in one round trip. `move` gets the remark of a stock row that the document opens: the vendor's
    /// short name and `suffix`.
    void move_stock(
        std::string_view suffix,
        const std::function<void(Stock& stock, const Settings& settings, std::string remark)>& move);
};

}  // namespace buydesk

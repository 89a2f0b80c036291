#pragma once

#include "framework/tally.h"
#include "receipts/stock_document.h"

namespace buydesk {

/// A purchase receipt. Its audit makes a payable, adds stock and counts arrivals on orders.
class Receipt final : public StockDocument {
public:
    explicit Receipt(const Desk& desk);

    std::vector<Control*> add_buttons() override;
    void checkdetail() override;
    void of_update_batchno() override;
    std::vector<Posting> postings() override;
    std::vector<Posting> reversals(Reversal reason) override;

private:
    void fill_new_header(Row header) override;
    void fill_new_line(Cells& line) const override;
    void enter_product(Row line, const Product& product, const Proposal& proposal) override;
    void open_invoices(Grid& dw_cinvoice);

    void of_update_depot();
    void of_delete_depot();
    void count_arrivals(Direction direction);
};

}  // namespace buydesk

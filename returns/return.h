#pragma once

#include "framework/tally.h"
#include "receipts/stock_document.h"

namespace buydesk {

/// A purchase return. Its audit makes a negative payable, takes stock out and counts the returned
/// quantities on receipts.
class Return final : public StockDocument {
public:
    explicit Return(const Desk& desk);

    bool awaits_answer(Row line) const override;
    std::vector<Control*> add_buttons() override;
    void checkdetail() override;
    std::vector<Posting> postings() override;
    std::vector<Posting> reversals(Reversal reason) override;

private:
    void fill_new_line(Cells& line) const override;
    void enter_product(Row line, const Product& product, const Proposal& proposal) override;
    void take_batches(Grid& picker);

    void of_update_depot();
    void of_delete_depot();
    Posting count_on_receipts(Direction direction);
};

}  // namespace buydesk

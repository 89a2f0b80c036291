#pragma once

#include "framework/document.h"

namespace buydesk {

/// A purchase order. Its audit posts nothing; receipts count their arrivals on it.
class Order final : public Document {
public:
    using Document::Document;

    std::vector<Control*> add_buttons() override;
    void checkmaster() override;
    void checkdetail() override;

private:
    void fill_new_header(Row header) override;
    void fill_new_line(Cells& line) const override;
    Proposing proposing() const override { return Proposing::last_purchase_if_1; }
    void enter_product(Row line, const Product& product, const Proposal& proposal) override;
    void toggle_completion();
};

}  // namespace buydesk

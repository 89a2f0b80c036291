#pragma once

#include "framework/document.h"

namespace buydesk {

/// A vendor's invoice. Its audit counts what it covers on receipts and returns.
class Invoice final : public Document {
public:
    explicit Invoice(const Desk& desk);

    void line_itemchanged(Row line, std::string_view column, Value& value) override;
    std::vector<Control*> add_buttons() override;
    /// Makes the invoice of the receipt in `stringparm`, which has none yet.
    void open_without_list(const st_parms& parms) override;
    void checkmaster() override;
    void checkdetail() override;
    void of_update_batchno() override;
    std::vector<Posting> postings() override;
    std::vector<Posting> reversals(Reversal reason) override;

private:
    void fill_new_header(Row header) override;
    void fill_new_line(Cells& line) const override;
    void header_itemchanged(Row header, std::string_view column, Value& value) override;
    void header_itemaccepted(std::string_view column) override;
    void enter_vendor(Row header, const Vendor& vendor) override;
    void enter_product(Row line, const Product& product, const Proposal& proposal) override;
    void update_amount() override;

    void of_update_taxamt();
    bool is_number_of_another(const Value& number) const;
};

}  // namespace buydesk

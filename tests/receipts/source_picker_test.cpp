/*
 * Opens the receipt picker for an invoice on three audited receipts, one without a vendor, and
 * checks which selections it takes. Rows of different vendors are refused, but a row without one
 * fits any.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

class SourcePicker : public Office {};

TEST_F(SourcePicker, TakesTheFirstVendorGivenAndLetsADocumentWithoutOneThrough) {
    const std::string without = audit(receipt_type, {{"P1"}});
    audit(receipt_type, {{"P1"}});
    audit(receipt_type, {{"P1"}}, "V2");
    change({concat("UPDATE Timport SET vendor_id = NULL WHERE import_id = '", without, "'")});

    const struct {
        std::vector<int> rows;
        Texts told;
    } cases[] = {
        {{1, 2}, {}},
        {{1, 3}, {}},
        {{1, 2, 3}, {"不能同时选择不同供应商的采购单！"}},
    };
    for (const auto& c : cases) {
        const Clerk picker{runtime().open(
            win::w_import_select, {.stringarr = {"", std::string{source_mode::receipts_to_invoice}}})};
        ASSERT_EQ(picker.header().row_count(), 3);
        for (const int row : c.rows) picker.header().row(row).select();
        EXPECT_EQ(press(picker, "cb_select"), c.told);
        EXPECT_EQ(picker.window().is_open(), !c.told.empty());
        // A refusal leaves the picker open, so it is closed here and the next case starts with
        // nothing selected.
        if (picker.window().is_open()) press(picker, "cb_exit");
    }
}

}  // namespace
}  // namespace buydesk::test

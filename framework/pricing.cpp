/*
 * Proposes a price for a product and keeps a line's price and rebate in step. PriceReads queues
 * two reads with add_to, and proposal chooses from their answers once they have run; propose_price
 * does both in one go, and offer writes the result into a line. rebate_of and
 * follow_price_or_rebate convert between a price and its percentage of bprice.
 */
#include "framework/pricing.h"

namespace buydesk {
namespace {

constexpr int rebate_decimals = 10;

bool wants_last_purchase(Proposing rule, std::string_view gs_saleprice) {
    // An empty setting, or one such as 2, gives false under the first rule and true under the
    // other.
    return rule == Proposing::last_purchase_if_1 ? gs_saleprice == "1" : gs_saleprice != "0";
}

}  // namespace

void PriceReads::add_to(std::vector<Request>& reads) {
    const auto first_into = [](std::optional<Record>& kept) {
        return [&kept](std::size_t, const Record& row) {
            if (!kept) kept = row;
        };
    };
    // The last price is read whether or not it is wanted: the settings that say so come in the same round
    // trip.
    reads.push_back({"SELECT price, vproduct_id FROM Tvendorprice WHERE vendor_id = ? AND product_id = ?",
                     {&pair_, 1},
                     first_into(agreed_)});
    reads.push_back(
        {"SELECT price FROM vall_importreport"
         " WHERE vendor_id = ? AND product_id = ? AND flag = '采购' AND importdate IS NOT NULL"
         " ORDER BY importdate DESC, line_id DESC LIMIT 1",
         {&pair_, 1},
         first_into(last_)});
}

Proposal PriceReads::proposal(const Product& product, const Settings& settings) const {
    // A row that was found decides even when its price is null; there is no fallback to the next
    // source.
    if (agreed_) return {agreed_->number(0), agreed_->text_value(1)};
    if (last_ && wants_last_purchase(rule_, settings.gs_saleprice)) return {last_->number(0)};
    return {product.bprice};
}

Proposal propose_price(Host& host, Proposing rule, std::string_view vendor_id, const Product& product) {
    PriceReads prices{rule, vendor_id, product.id};
    std::vector<Request> reads;
    prices.add_to(reads);
    return prices.proposal(product, host.settings_with(reads));
}

void offer(Row line, const Proposal& proposal, const Product& product) {
    line.set(col::price, proposal.price);
    line.set(col::bprice, product.bprice);
    if (proposal.vendors_code) line.set(col::remark, *proposal.vendors_code);
}

std::optional<Decimal> rebate_of(std::optional<Decimal> price, std::optional<Decimal> bprice) {
    // Tested before the price, so a line with neither figure still gets 100.
    if (!bprice || bprice->is_zero()) return 100;
    if (!price) return std::nullopt;
    // A price of 10 against a bprice of 30 gives 33.3333333333.
    return divide(*price * 100, *bprice, rebate_decimals);
}

void follow_price_or_rebate(Host& host, Row line, std::string_view column, const Value& typed) {
    // An entry without a number counts as 0.
    const Decimal number = typed.number().value_or(0);
    const auto bprice = line.number(col::bprice);
    if (column == col::price) line.set(col::rebate, rebate_of(number, bprice));
    if (column != col::rebate) return;

    std::optional<Decimal> price;
    if (bprice) {
        // With a bprice of 50, a rebate of 90 gives 45, to the number of decimals in the settings.
        price = divide(*bprice * number, 100, host.settings().gi_price_num);
        require_typable(*price, ColumnType::price);
    }
    // Without a bprice, a typed rebate empties the price.
    line.set(col::price, price);
}

}  // namespace buydesk

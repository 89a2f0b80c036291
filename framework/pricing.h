#pragma once

#include "framework/host.h"
#include "framework/master_data.h"

namespace buydesk {

/// When the last purchase price takes the place of the standard price. Orders read the setting
/// `gs_saleprice` more narrowly than the other documents do.
enum class Proposing { last_purchase_if_1, last_purchase_unless_0 };

struct Proposal {
    std::optional<Decimal> price;
    /// The vendor's own code of the product, when the price is an agreed one.
    std::optional<Value> vendors_code = {};
};

/// What proposing a price for a product reads, to be sent with other reads that need none of its answers.
/// Its reads deliver into it, so it stays where it is until they have run.
class PriceReads {
public:
    PriceReads(Proposing rule, std::string_view vendor_id, std::string_view product_id)
        : rule_(rule), pair_{vendor_id, product_id} {}
    PriceReads(const PriceReads&) = delete;
    PriceReads& operator=(const PriceReads&) = delete;

    void add_to(std::vector<Request>& reads);
    /// The price agreed with the vendor; else the last one paid to the vendor or the standard one, as the
    /// settings say.
    Proposal proposal(const Product& product, const Settings& settings) const;

private:
    Proposing rule_;
    Arguments pair_;
    std::optional<Record> agreed_;
    std::optional<Record> last_;
};

/// Reads a proposal for the product, with the settings, in one round trip.
Proposal propose_price(Host& host, Proposing rule, std::string_view vendor_id, const Product& product);

/// Writes the proposed and the standard price into a line, and the vendor's code into its remark.
void offer(Row line, const Proposal& proposal, const Product& product);

/// A price as a percentage of the standard price; 100 where there is none.
std::optional<Decimal> rebate_of(std::optional<Decimal> price, std::optional<Decimal> bprice);

/// Keeps a line's price and rebate in step when `typed` is about to go into either.
void follow_price_or_rebate(Host& host, Row line, std::string_view column, const Value& typed);

}  // namespace buydesk

#pragma once

#include "framework/host.h"

namespace buydesk {

/// Turns packs and loose units, and the price of a pack, into a line's quantity and unit price.
class PackUnitWindow final : public Window {
public:
    PackUnitWindow(Runtime& runtime, Host& host);

private:
    void open(const st_parms& parms) override;
    void follow(Row entry, std::string_view column, const Value& typed);

    Host& host_;
    Grid& dw_pack_;
    Label& st_product_;
    Decimal units_per_pack_ = 1;
};

}  // namespace buydesk

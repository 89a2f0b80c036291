#include "bench/entry.h"

#include "framework/names.h"

namespace buydesk::bench {

double look_up_price(Site& site, const History& history) {
    const std::vector<Record> purchases = site.sqlca().select(
        "SELECT vendor_id, product_id FROM Timport_product WHERE import_id = ? ORDER BY serial_no",
        {receipt_id(site.random_below(history.receipts))});
    const std::string vendor = purchases.at(0).text(0);
    const Clerk clerk = site.start(receipt_type, vendor);
    // The first line pays for the window being new.
    site.verify(clerk.enter({{purchases.at(0).text(1)}}), "the product is accepted");
    clerk.lines().insert_row();

    const std::string product = purchases.back().text(1);
    const double cost = site.measure([&] { clerk.type(2, col::product_id, product); });

    const Decimal last_price = site.figure(
        "SELECT price FROM Timport_product WHERE line_id = (SELECT max(line_id) FROM Timport_product"
        " JOIN Timport h USING (import_id) WHERE product_id = ? AND h.vendor_id = ? AND stat_flag = '1')",
        {product, vendor});
    site.verify(clerk.lines().row(2).number(col::price) == last_price,
                "the line has the last purchase price");
    site.close_windows();
    return cost;
}

double take_over_order(Site& site, int lines) {
    // A vendor without other orders, so that the picker shows this one.
    const std::string vendor =
        vendor_id(static_cast<int>(site.figure("SELECT count(*) FROM Tiorder").to_integer()));
    const std::string order = site.finish(site.type_document(order_type, vendor, lines));

    const Clerk clerk = site.start(receipt_type, vendor);
    const double cost = site.measure([&] { clerk.pick("cb_order", {order}); });

    site.verify(clerk.lines().row_count() == lines &&
                    clerk.lines().total(col::amt) ==
                        site.figure("SELECT amt FROM Tiorder WHERE iorder_id = ?", {order}),
                "the order is taken over");
    site.close_windows();
    return cost;
}

}  // namespace buydesk::bench

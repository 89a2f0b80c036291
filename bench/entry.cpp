#include "bench/entry.h"

#include <utility>

#include "bench/company.h"
#include "framework/names.h"

namespace buydesk::bench {

double look_up_price(Site& site, Side side) {
    const std::string receipt = receipt_id(site.random_below(years_of_trade.receipts));
    const std::vector<Record> purchases = site.sqlca().select(
        "SELECT vendor_id, product_id FROM Timport_product WHERE import_id = ? ORDER BY serial_no",
        {receipt});
    const std::string vendor = purchases.at(0).text(0);
    const std::string product = purchases.back().text(1);
    if (side == Side::floor) {
        // The product, the price agreed with the vendor, and the last price paid, which need none of
        // each other's answers. The receipt's lines have just been read, as by the window's connection.
        return site.measure(Floor{
            .warm_up = {{"SELECT vendor_id, product_id FROM Timport_product WHERE import_id = $1"
                         " ORDER BY serial_no",
                         {receipt}}},
            .trips =
                {{{"SELECT name, model, specs, productarea, unit, aboutprice, bprice, valid_day, useflag"
                   " FROM Tproduct WHERE product_id = $1",
                   {product}},
                  {"SELECT price, vproduct_id FROM Tvendorprice WHERE vendor_id = $1 AND product_id = $2",
                   {vendor, product}},
                  {"SELECT price FROM vall_importreport WHERE vendor_id = $1 AND product_id = $2"
                   " AND importdate IS NOT NULL ORDER BY importdate DESC, line_id DESC LIMIT 1",
                   {vendor, product}}}},
            .least_rows = 2});
    }

    const Clerk clerk = site.start(receipt_type, vendor);
    // The first line pays for the window being new.
    site.verify(clerk.enter({{purchases.at(0).text(1)}}), "the product is accepted");
    clerk.lines().insert_row();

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

double take_over_order(Site& site, Side side, int lines) {
    // A vendor without other orders, so that the picker shows this one.
    const std::string vendor =
        vendor_id(static_cast<int>(site.figure("SELECT count(*) FROM Tiorder").to_integer()));
    const std::string order = site.finish(site.type_document(order_type, vendor, lines));
    if (side == Side::floor) {
        // The vendor's audited orders for the picker, the lines that it shows of the order in focus, as
        // its grid reads them but multiplying out the amounts in the engine's own arithmetic, and the
        // chosen order's lines with what a receipt copies from their products. The window's connection
        // has them at hand, having just written them.
        std::string shown_lines =
            site.workstation().runtime().data_object(order_type.line_object()).select({order}, {}).sql;
        for (const auto& [ours, engines] : {std::pair{"numeric_mul(qty, price)", "qty * price"}, {"?", "$1"}})
            shown_lines.replace(shown_lines.find(ours), std::string_view{ours}.size(), engines);
        const Trip reads = {
            {"SELECT iorder_id, orderdate, predate, vendor_id, name, amt, duty_person FROM Tiorder"
             " WHERE stat_flag = '1' AND vendor_id = $1 ORDER BY iorder_id",
             {vendor}},
            {std::move(shown_lines), {order}},
            {"SELECT l.line_id, l.product_id, l.qty, l.price, l.iqty, l.remark, p.name, p.model, p.specs,"
             " p.productarea, p.unit, p.aboutprice, p.bprice"
             " FROM Tiorder h JOIN Tiorder_product l ON l.iorder_id = h.iorder_id"
             " JOIN Tproduct p ON p.product_id = l.product_id"
             " WHERE h.iorder_id = $1 AND h.stat_flag = '1' ORDER BY l.serial_no",
             {order}}};
        return site.measure(
            Floor{.warm_up = reads, .trips = {reads}, .least_rows = 2 * static_cast<std::size_t>(lines) + 1});
    }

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

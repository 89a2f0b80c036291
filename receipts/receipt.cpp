/*
 * Fills, checks and posts a purchase receipt, whose lines are typed or taken over from orders.
 * Costing decides how a line is treated: moving-average lines share one common batch, while other
 * lines each get a batch of their own. An audit writes the payable, moves the stock and counts
 * arrivals on the orders, and a reversal undoes these three, so postings and reversals must be
 * kept in step.
 */
#include "receipts/receipt.h"

#include "framework/document_buttons.h"
#include "framework/take_over.h"
#include "receipts/payables.h"
#include "receipts/stock.h"

namespace buydesk {
namespace {

constexpr PayableKind payable{"1", +1, "当前采购单已付款，不允许删除或反审核，请先删除付款单！"};

/// What is still to arrive, at the price that it was ordered for.
void fill_from_order(Cells& line, Row ordered, const Product& product) {
    // With 10 ordered and 4 arrived, 6 are still to come. An order line that leaves its quantity
    // open gives a line with an empty quantity.
    const auto qty = ordered.number(col::qty);
    line.set(col::qty, qty ? Value{*qty - ordered.number(col::iqty).value_or(0)} : Value{});
    line.copy(ordered, {col::price, col::remark});
    line.set(col::aboutprice, product.aboutprice);
    line.set(col::bprice, product.bprice);
    // Computed from the price just copied from the order, so it must follow that copy.
    line.set(col::rebate, rebate_of(line.value(col::price).number(), product.bprice));
}

}  // namespace

Receipt::Receipt(const Desk& desk) : StockDocument(desk) {
    dw_master.on(event::ue_iorderselected, [this](Picked picked) {
        take_over(*this, picked,
                  {.tally = arrivals_on_orders,
                   .repeat_message = "该订单上的 ",
                   .fill = fill_from_order,
                   .takes_shown_lines = true});
    });
}

void Receipt::fill_new_header(Row header) {
    StockDocument::fill_new_header(header);
    header.set(col::bover_flag, "n");
}

void Receipt::fill_new_line(Cells& line) const {
    StockDocument::fill_new_line(line);
    line.set(col::product_date, DateTime::now().date());
    line.set(col::back_qty, 0);
}

void Receipt::enter_product(Row line, const Product& product, const Proposal& proposal) {
    offer(line, proposal, product);
    product.describe(line);
    // Decides through is_moving_average how the line is batched, checked for repeats and moved in
    // stock.
    line.set(col::aboutprice, product.aboutprice);
}

std::vector<Control*> Receipt::add_buttons() {
    Grid& dw_cinvoice = window.add<Grid>("dw_cinvoice", object::d_import_cinvoice);
    const auto choose_orders = [this] {
        // Lends the master grid because the constructor listens there for the picker's answer.
        runtime().open(win::w_iorder_select,
                       {.dw = dw_master.lend(), .stringparm = vendor_for_picker(*this)});
    };
    return {
        &window.add_button("cb_order", {"选择订单", "选入订单，系统自动根据订单生成采购单", "", "Alt+O"},
                           choose_orders),
        &window.add_button("cb_invoice", {"进项发票", "根据当前采购单，自动生成对应的进项发票", "", "Alt+I"},
                           [this, &dw_cinvoice] { open_invoices(dw_cinvoice); }),
        &add_pay_button(*this, {.tooltip = "根据该采购单，自动生成该采购单对应的付款单",
                                .picture = "Formatdollar!",
                                .module = "pay",
                                .payable_type = payable.code,
                                .red_reversed_refusal =
                                    kind == WindowKind::view ? "红冲的采购单，不能查看付款单！" : ""}),
    };
}

void Receipt::open_invoices(Grid& dw_cinvoice) {
    require_right(host, invoice_type.word, right::input);
    if (status() == status::entered) throw Refusal("采购单未审核，不能查看进项发票！");

    // An invoice window that is open may still have this receipt's invoice to save, so it closes first.
    const std::string view = invoice_type.window(WindowKind::view);
    // If the close is stopped, the request ends here and the view is left as it is.
    if (const auto former = runtime().find_open(view); former && former->close() == Outcome::stopped)
        throw Refusal{};
    // Invoice::open_without_list takes the receipt's id from stringparm.
    runtime().open(view, {.dw = lend_for_document(*this, dw_cinvoice), .stringparm = id()});
}

void Receipt::checkdetail() {
    // The lines carry their vendor and day, for the index behind the last purchase price.
    const auto date = header().time(col::importdate);
    // Drops the time of day; a header without a date leaves the day of each line empty.
    const Value day = date ? Value{date->date()} : Value{};
    LineCheck check{*this};
    for (const Row line : dw_product.rows()) {
        check_goods(check, line, "采购数量不能为零或负数!");
        // Only a product costed by batch must have a production date.
        check.require(line.text(col::aboutprice) != costing::by_batch || line.time(col::product_date), line,
                      col::product_date, "采用个别计价的产品，必须输入生产日期!");
        line.set(col::serial_no, line.position());
        line.copy(header(), {col::vendor_id});
        line.set(col::importdate, day);
        // A product costed by batch may stand on many lines: each becomes a batch of its own.
        const int earlier = check.earlier_like(line, {col::product_id});
        // Moving-average lines share one lot, so a second line of the same product is refused.
        if (earlier != 0 && is_moving_average(line)) check.refuse_repeat(earlier, line);
    }
}

void Receipt::of_update_batchno() {
    // Provisional numbers by row, which of_update_depot replaces at the audit.
    for (const Row line : dw_product.rows()) line.set(col::batchno, std::to_string(line.position()));
}

std::vector<Posting> Receipt::postings() {
    return {
        of_update_pay(*this, payable),
        {[this] { of_update_depot(); }, "更新库存失败！", Posting::SqlErrors::logged},
        {[this] { count_arrivals(Direction::post); }, "更新采购订单失败！"},
    };
}

// The payable is listed first: if anything is paid on it, its posting refuses the reversal.
std::vector<Posting> Receipt::reversals(Reversal /*reason*/) {
    return {
        of_delete_pay(*this, payable),
        {[this] { of_delete_depot(); }, "删除库存失败！", Posting::SqlErrors::logged},
        {[this] { count_arrivals(Direction::reverse); }, "更新采购订单到货数量失败！"},
    };
}

/// Each line of an individually costed product becomes a batch of its own.
void Receipt::of_update_depot() {
    std::vector<Row> batch_lines;
    for (const Row line : dw_product.rows()) {
        if (is_moving_average(line)) {
            line.set(col::batchno, common_batch);
        } else {
            batch_lines.push_back(line);
        }
    }
    // The numbers are dealt out by position, so there must be one for each id, in the order of
    // batch_lines. They have to be on the lines before the stock is moved, because a lot is
    // identified by its batch number.
    const std::vector<std::string> batch_numbers = host.getbatchno(product_ids(batch_lines));
    for (auto batchno = batch_numbers.begin(); const Row line : batch_lines)
        line.set(col::batchno, *batchno++);

    // With opens_batches set, take_in refuses a new batch whose number is already in stock.
    move_stock(" 进", [](Stock& stock, const Settings& settings, std::string remark) {
        stock.take_in({.price_column = col::price, .remark = std::move(remark), .opens_batches = true},
                      settings);
    });
}

void Receipt::of_delete_depot() {
    Settings settings;
    // The constructor fills settings while it reads the stock, so take_out must come after it.
    Stock stock{sqlca(), host, depot_id(), dw_product, {}, settings};
    // Takes the goods out at the price of the line, not at the stock's average, so that the
    // average returns to what it was without this receipt.
    stock.take_out({.cost = Outflow::Cost::of_line,
                    .too_little = "采购单删除后，库存数量为负！",
                    .points_at_line = false},
                   settings);
}

void Receipt::count_arrivals(Direction direction) {
    const Counting arrivals{
        .tally = arrivals_on_orders,
        .direction = direction,
        .count = [direction](Row ordered,
                             Row line) { advance(ordered, col::iqty, holding_of(line).qty, direction); },
        .is_open = [](Row ordered) { return is_short(ordered, col::iqty); },
        .flag = col::stat_flag,
        .when_complete = status::completed,
        // An arrival never reopens an order that was completed by force; taking one back does.
        .when_open = direction == Direction::post ? "" : status::audited,
    };
    // Typed lines have no order behind them, so only the sourced lines are counted.
    count_on_sources(*this, sourced_lines(), arrivals);
}

}  // namespace buydesk

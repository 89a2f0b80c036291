/*
 * Builds a return from three sources and moves its goods, its payable and the counts on receipts
 * when it is posted or reversed. Lines come from receipts through `take_over`, from entered
 * products through `enter_product`, or from the batch picker through `take_batches`. `checkdetail`
 * then requires a batch on each line and refuses a product and batch that occur twice. Posting
 * stores in `cprice` the cost at which goods left the depot, and the reversal reads it back, so
 * that column has to survive between the two.
 */
#include "returns/return.h"

#include <algorithm>
#include <unordered_set>

#include "framework/document_buttons.h"
#include "framework/line_key.h"
#include "framework/take_over.h"
#include "receipts/payables.h"
#include "receipts/stock.h"

namespace buydesk {
namespace {

// Posting, reversal and the payment button all take the kind from this one constant, so they keep
// addressing the same payable.
constexpr PayableKind payable{"2", -1, "当前采购退货单已结算，不允许删除或反审核，请先删除付款单！"};

/// What has not gone back yet, at the price that it came in for.
void fill_from_receipt(Cells& line, Row received, const Product& /*product*/) {
    // An empty `back_qty` counts as nothing returned. With 10 received and 3 already back, the
    // line proposes 7.
    line.set(col::qty, holding_of(received).qty - received.number(col::back_qty).value_or(0));
    line.copy(received,
              {col::bprice, col::rebate, col::price, col::product_date, col::product_no, col::remark});
}

/// The whole batch. Its production date is worked back from its expiry.
void fill_from_batch(Row line, Row batch, const Product& product, const Proposal& proposal) {
    const auto expiry = batch.time(col::validday_date);
    // An expiry of 2026-03-31 and 30 valid days give 2026-03-01. If either is missing, the date is
    // set to null, which also clears what the line held before.
    line.set(col::product_date, expiry && product.valid_day
                                    ? Value{expiry->date().plus_days(-product.valid_day->to_integer())}
                                    : Value{});
    line.copy(batch, {col::product_id, col::batchno, col::product_no, col::qty});
    product.describe(line);
    line.set(col::aboutprice, product.aboutprice);
    // The batch's stock price is the cost here; the price asked of the vendor comes separately
    // from the proposal.
    line.set(col::cprice, batch.value(col::price));
    offer(line, proposal, product);
    line.set(col::rebate, rebate_of(proposal.price, product.bprice));
}

}  // namespace

Return::Return(const Desk& desk) : StockDocument(desk) {
    dw_master.on(event::ue_importselected, [this](Picked picked) {
        take_over(
            *this, picked,
            {.tally = returns_on_receipts, .repeat_message = "该采购单上的 ", .fill = fill_from_receipt});
    });
    dw_product.on(event::ue_productselected, [this](Picked picked) { take_batches(picked.rows); });
}

void Return::fill_new_line(Cells& line) const {
    StockDocument::fill_new_line(line);
    line.set(col::cprice, 0);
}

// A product costed by batch is left without one and the picker is opened; its answer comes back
// through `ue_productselected` to `take_batches`. Any other product goes straight to the common
// batch. The `cprice` set here is provisional, since posting overwrites it with the cost at which
// the goods leave.
void Return::enter_product(Row line, const Product& product, const Proposal& proposal) {
    const bool by_batch = product.aboutprice == costing::by_batch;
    if (by_batch) {
        // Until the picker answers the line has no batch, and the line check will ask for one.
        line.set(col::batchno, {});
        line.set(col::cprice, 0);
    } else {
        const auto stock = sqlca().select_one(
            "SELECT price FROM Tbatch_stock WHERE product_id = ? AND depot_id = ? AND batchno = ?",
            {product.id, depot_id(), common_batch});
        line.set(col::batchno, common_batch);
        // Without a stock row in this depot there is no cost to show, so the proposed price stands
        // in.
        line.set(col::cprice, stock ? stock->number(0) : proposal.price);
    }
    offer(line, proposal, product);
    product.describe(line);
    line.set(col::aboutprice, product.aboutprice);

    if (!by_batch) return;
    // The picker opens after the line is filled, because `awaits_answer` recognises a waiting line
    // by the costing kind and the empty batch set above.
    runtime().open(win::w_base_batchno_select,
                   {.dw = dw_product.lend(), .booleanparm = true, .stringarr = {depot_id(), product.id}});
}

bool Return::awaits_answer(Row line) const {
    return line.text(col::aboutprice) == costing::by_batch && line.text(col::batchno).empty();
}

/// A batch that the return holds already is passed over.
void Return::take_batches(Grid& picker) {
    // Seeded with the lines of the return, the set also drops repeats within the selection. If the
    // return holds batch B1 and the user picks B1, B2 and B2, one B2 remains. A waiting line is
    // entered with an empty batch number, so it does not block a real batch of its product.
    std::unordered_set<std::string> present;
    const auto is_first = [&present](Row row) {
        return present.insert(key_of(row, {col::product_id, col::batchno})).second;
    };
    for (const Row line : dw_product.rows()) is_first(line);
    std::vector<Row> batches;
    std::ranges::copy_if(picker.selected_rows(), std::back_inserter(batches), is_first);
    // The first batch goes into the current line, which may be one taken from a receipt.
    std::optional<Row> first_line = dw_product.current();
    if (first_line && !batches.empty()) {
        try {
            keep_sourced_goods(*first_line, batches.front().text(col::product_id),
                               batches.front().text(col::batchno));
        } catch (const Refusal& refusal) {
            // As with products picked, that line keeps its goods and the other batches still come in, the
            // first of them into a line that waits for one.
            runtime().tell(refusal.what());
            // The current line refused this batch, so it is dropped; the search below then looks
            // for a waiting line. If there is none, `first_line` stays empty and the remaining
            // batches all get new lines.
            batches.erase(batches.begin());
            first_line.reset();
            for (const Row line : dw_product.rows()) {
                if (!first_line && awaits_answer(line)) first_line = line;
            }
        }
    }

    const Products products{sqlca(), product_ids(batches)};
    std::vector<Proposal> proposals;
    proposals.reserve(batches.size());
    // Proposals are worked out for the whole selection before a line is filled, so an exception
    // here leaves the lines as they were.
    for (const Row batch : batches) proposals.push_back(proposal_for(products.of(batch)));

    for (std::size_t i = 0; i < batches.size(); ++i) {
        // Only the first batch may reuse an existing line; the others are appended.
        fill_from_batch(i == 0 && first_line ? *first_line : add_line(), batches[i], products.of(batches[i]),
                        proposals[i]);
    }
    follow_lines();
}

std::vector<Control*> Return::add_buttons() {
    return {
        &add_source_button(*this, "cb_import",
                           {"选择采购单", "若从采购单中选入，退货单中单价默认采购单的单价", "", "Alt+C"},
                           source_mode::receipts_to_return),
        &add_pay_button(*this, {.tooltip = "生成付款单",
                                .picture = "Custom048!",
                                .module = invoice_type.word,
                                .payable_type = payable.code}),
    };
}

void Return::checkdetail() {
    LineCheck check{*this};
    for (const Row line : dw_product.rows()) {
        check_goods(check, line, "退货数量不能为零或负数!");
        check.require(!line.text(col::batchno).empty(), line, col::product_id, "产品批次不存在！");
        // Serial numbers are rewritten from the current positions, so they follow lines that were
        // inserted or removed.
        line.set(col::serial_no, line.position());
        // `take_batches` filters picked batches, but entered products can still meet in the same
        // common batch, so the pair is checked again here.
        if (const int earlier = check.earlier_like(line, {col::product_id, col::batchno})) {
            check.refuse_repeat(earlier, line);
        }
    }
}

std::vector<Posting> Return::postings() {
    return {
        of_update_pay(*this, payable),
        {[this] { of_update_depot(); }, "更新库存失败！", Posting::SqlErrors::logged},
        count_on_receipts(Direction::post),
    };
}

// Mirrors `postings` step by step: what one adds to payables, stock and receipt counts, the other
// takes back. A new step in one needs its counterpart here. The reason changes just the message of
// the stock step.
std::vector<Posting> Return::reversals(Reversal reason) {
    return {
        of_delete_pay(*this, payable),
        {[this] { of_delete_depot(); }, reason == Reversal::unaudit ? "删除库存失败！" : "更新库存失败！",
         Posting::SqlErrors::logged},
        count_on_receipts(Direction::reverse),
    };
}

/// Goods leave at the stock's own cost, which the line keeps for the day it is taken back.
void Return::of_update_depot() {
    move_stock(" 采购退货", [](Stock& stock, const Settings& settings, std::string remark) {
        stock.take_out({.cost = Outflow::Cost::of_stock,
                        .too_little = "库存数量不足！",
                        .points_at_line = true,
                        .cost_column = col::cprice,
                        .opens_below_zero = std::move(remark)},
                       settings);
    });
}

// Takes goods back at the cost stored by `of_update_depot`, not at the line's price: goods that
// left at 8 and were priced at 9 to the vendor come back at 8. The remark is fixed text, so no
// vendor is read and `Stock` is built directly instead of through `move_stock`.
void Return::of_delete_depot() {
    Settings settings;
    Stock stock{sqlca(), host, depot_id(), dw_product, {}, settings};
    stock.take_in({.price_column = col::cprice, .remark = "采购退货单删除", .opens_batches = false},
                  settings);
}

// One description serves both directions: `advance` moves `back_qty` by the line's quantity, and
// `is_short` on the new count decides which flag value the receipt gets.
Posting Return::count_on_receipts(Direction direction) {
    const Counting returned{
        .tally = returns_on_receipts,
        .direction = direction,
        .count = [direction](Row received,
                             Row line) { advance(received, col::back_qty, holding_of(line).qty, direction); },
        .is_open = [](Row received) { return is_short(received, col::back_qty); },
        .flag = col::bover_flag,
        .when_complete = "y",
        .when_open = direction == Direction::post ? "" : "n",
    };
    // `returned` is captured by value because the posting runs after this function has ended.
    return {[this, returned] { count_on_sources(*this, sourced_lines(), returned); },
            "更新采购单退货数量失败！"};
}

}  // namespace buydesk

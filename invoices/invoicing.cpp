/*
 * Carries quantities and amounts between invoices and the receipts or returns they cover.
 * take_uninvoiced brings the uninvoiced rest of a source line onto the invoice, and count_invoiced
 * later adds the invoice's figures to the counters of that source line, or takes them off. Both
 * rest on the sign in Source, by which the counters of a return run below zero.
 */
#include "invoices/invoicing.h"

#include "framework/take_over.h"

namespace buydesk {
namespace {

struct Source {
    const Tally& tally;
    int sign;
};

constexpr Source receipts{invoices_on_receipts, +1};
constexpr Source returns{invoices_on_returns, -1};

// Reads an empty column as 0, so untouched counters need no special case.
Decimal figure(Row row, std::string_view column) { return row.number(column).value_or(0); }
Decimal amount_of(Row source_line) { return figure(source_line, col::qty) * figure(source_line, col::price); }

void count_on(const Source& source, Document& invoice, std::span<const Row> lines, Direction direction) {
    const std::string number = invoice.header().text(col::invoice_id);
    const auto count = [&](Row source_line, Row line) {
        // Rebate goods count as invoiced too: a quantity of 10 with a rebate quantity of 2
        // advances the counter by 12.
        advance(source_line, col::invoice_qty, figure(line, col::qty) + figure(line, col::rebate_qty),
                direction);
        advance(source_line, col::invoice_amt, figure(line, col::amt) + figure(line, col::rebate_amt),
                direction);
        const std::string numbers = source_line.text(col::invoice_id);
        source_line.set(col::invoice_id, direction == Direction::post
                                             ? numbers + number
                                             : invoice.host.gf_del_str(numbers, number));
    };
    const auto is_open = [&](Row line) {
        const auto invoiced = [&](std::string_view counter) {
            return source.sign < 0 ? abs(figure(line, counter)) : figure(line, counter);
        };
        // Short in either quantity or amount keeps the line open. A return of 5 is counted down to
        // -5, whose absolute value 5 is no longer below 5, so its quantity is done.
        return invoiced(col::invoice_qty) < figure(line, col::qty) ||
               invoiced(col::invoice_amt) < amount_of(line);
    };
    // The flag decides what can be invoiced next, since source_picker offers an invoice only
    // sources whose iover_flag is 'n'.
    count_on_sources(invoice, lines,
                     {.tally = source.tally,
                      .direction = direction,
                      .reads = {{.name = col::invoice_id}, {.name = col::price, .type = ColumnType::price}},
                      .count = count,
                      .is_open = is_open,
                      .flag = col::iover_flag,
                      .when_complete = "y",
                      .when_open = "n"});
}

}  // namespace

void take_uninvoiced(Document& invoice, Picked picked) {
    const Source& source = picked.rows.object().name == object::d_import_select_binvoice ? returns : receipts;
    const auto qty_left = [&](Row line) {
        // For a return of 5 with -2 invoiced, 5 * -1 - (-2) leaves -3.
        return figure(line, col::qty) * source.sign - figure(line, col::invoice_qty);
    };
    const auto amount_left = [&](Row line) {
        return amount_of(line) * source.sign - figure(line, col::invoice_amt);
    };
    const auto fill = [&](Cells& line, Row source_line, const Product&) {
        line.set(col::qty, qty_left(source_line));
        line.copy(source_line, {col::price});
    };
    // The test is for unequal to zero because the rest of a return is negative. A line whose
    // quantity is used up but whose amount is not still comes over, with quantity 0.
    take_over(
        invoice, picked,
        {.tally = source.tally, .repeat_message = "该采购单上的 ", .fill = fill, .is_wanted = [&](Row line) {
             return qty_left(line) != 0 || amount_left(line) != 0;
         }});
}

void count_invoiced(Document& invoice, Direction direction) {
    std::vector<Row> of_receipts;
    std::vector<Row> of_returns;
    for (const Row line : invoice.sourced_lines()) {
        // Lines that fail the test for the receipt prefix are counted on returns.
        const bool is_receipt = invoice.host.gf_find_str(line.text(col::import_id), receipt_type.id_prefix);
        (is_receipt ? of_receipts : of_returns).push_back(line);
    }
    count_on(receipts, invoice, of_receipts, direction);
    count_on(returns, invoice, of_returns, direction);
}

}  // namespace buydesk

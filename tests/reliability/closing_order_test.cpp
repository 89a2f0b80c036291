// Of two windows that know each other either may close first, and the other goes on working.
// The sanitizers see to it that the closed one is not touched.

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

// Declared ahead because Pair names the fixture in its function type, while the fixture takes Pair
// as its parameter.
class ClosingOrder;

struct Pair {
    std::string name;
    /// Opens the first window, and from it the second.
    std::function<void(ClosingOrder&)> open;
};

// Creates its documents anew for each test. The function audited is made public because the
// lambdas in pairs() call it from outside the class.
class ClosingOrder : public Trade, public testing::WithParamInterface<Pair> {
public:
    using Trade::audited;

protected:
    /// Something for every picker to offer, and stock for every return.
    ClosingOrder() {
        audited(order_type);
        audited(return_type);
        audit(receipt_type, {{"P1", "1000"}, {"B1", "1000"}});
    }

    /// Opens the pair and closes one of them for good. Returns the other.
    std::shared_ptr<Window> survivor(bool is_opener) {
        // Windows left from the round before are closed first, so that the last two shown are the
        // new pair: the opener, then the window it opened.
        close_windows(*this);
        GetParam().open(*this);
        // Weak pointers, so that the test itself does not keep either window alive.
        std::weak_ptr<Window> staying = screen.shown.end()[-2];
        std::weak_ptr<Window> going = screen.shown.back();
        if (!is_opener) std::swap(staying, going);

        screen.answers = {Answer::no};
        EXPECT_EQ(
            std::shared_ptr { going } -> close(), Outcome::done);
        runtime().attempt([] {});
        // The window must really be destroyed; if something still owned it, a stale pointer to it
        // would go unnoticed.
        EXPECT_TRUE(going.expired());
        // Throws if the other window went away along with the closed one.
        return std::shared_ptr{staying};
    }

    // Scripts the answers and a dialog beforehand, since a gesture may ask, and selects the first
    // row of every filled grid so that buttons have something to act on. Then it clicks, moves or
    // double-clicks, according to the type of the control.
    void use(Control& control) {
        screen.answers = {Answer::yes, Answer::yes};
        screen.in_dialogs = {[](Window& dialog) { dialog.default_button->click(); }};
        for (const auto& each : control.window().controls()) {
            if (auto* grid = dynamic_cast<Grid*>(each.get()); grid && grid->row_count() > 0)
                grid->row(1).select();
        }
        if (auto* button = dynamic_cast<Button*>(&control)) button->click();
        if (auto* trackbar = dynamic_cast<Trackbar*>(&control)) trackbar->move_to(0);
        if (auto* grid = dynamic_cast<Grid*>(&control)) grid->double_click(grid->current_column());
    }
};

// Every control gets a fresh pair, because using one may change or close windows. A window with 10
// controls is thus set up 11 times for each closing order, once to count and once for each
// control.
TEST_P(ClosingOrder, EveryControlOfTheOtherStillWorks) {
    for (const bool is_opener : {true, false}) {
        const std::size_t controls = survivor(is_opener)->controls().size();
        for (std::size_t index = 0; index < controls; ++index) {
            // Holding the window keeps its name readable for the message even if the gesture
            // closes it.
            const std::shared_ptr<Window> window = survivor(is_opener);
            Control& control = *window->controls()[index];
            use(control);
            EXPECT_THAT(told(), Each(Not(testing::HasSubstr("失败"))))
                << window->name() << " " << control.name();
        }
    }
}

// Runs while the tests are registered, before any fixture exists, so it only collects functions
// that open the windows later.
std::vector<Pair> pairs() {
    std::vector<Pair> all;
    // The stored function keeps a reference to the type, which must therefore outlive the tests.
    const auto from_entry = [&](const DocumentType& type, std::string_view name, auto gesture) {
        all.push_back({concat(type.word, "_", name),
                       [&type, gesture](ClosingOrder& test) { gesture(test.enter(type, {{"P1"}})); }});
    };
    const auto pressing = [](std::string_view button) {
        return [button](const Clerk& clerk) { clerk.press(button); };
    };
    const auto clicking = [](std::string_view column) {
        return [column](const Clerk& clerk) { clerk.lines().double_click(column); };
    };
    from_entry(receipt_type, "orders", pressing("cb_order"));
    from_entry(return_type, "receipts", pressing("cb_import"));
    from_entry(invoice_type, "returns", pressing("cb_bimport"));
    from_entry(order_type, "prices", clicking(col::price));
    from_entry(order_type, "stock", clicking(col::qty));
    from_entry(order_type, "packs", clicking(col::unit));
    from_entry(order_type, "products",
               [](const Clerk& clerk) { clerk.lines().press_button(col::product_id); });
    // No button is needed here: entering a product with batches on a return is the gesture that
    // opens the second window.
    from_entry(return_type, "batches", [](const Clerk& clerk) { clerk.enter({{"B1"}}); });

    for (const std::string_view button : {"cb_pay", "cb_invoice", "cb_print"}) {
        all.push_back({concat("import_", button), [button](ClosingOrder& test) {
                           test.view(receipt_type, test.audited(receipt_type)).press(button);
                       }});
    }
    // Viewing is enough for a pair, as survivor() takes whichever two windows were shown last.
    all.push_back(
        {"list_view", [](ClosingOrder& test) { test.view(return_type, test.audited(return_type)); }});
    all.push_back({"vendor_products", [](ClosingOrder& test) {
                       Grid& prices = test.runtime().open(win::w_basew_vendor)->control<Grid>("dw_prices");
                       prices.insert_row();
                       prices.press_button(col::product_id);
                   }});
    return all;
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, ClosingOrder, testing::ValuesIn(pairs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace buydesk::test

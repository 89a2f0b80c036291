/*
 * Drives the three sales graph windows, by month, customer and product, the way a user would and
 * compares what they plot. Analyst wraps an open window: it chooses a figure, a type and days,
 * presses the query button and turns the resulting plot into one line of text. The Graphs fixture
 * stores a small set of sales picked for their edge cases, and the expected strings are sums over
 * them. Dialogs open during a press, so their handling has to be queued on the shared screen
 * beforehand. The last tests cover preview, zoom and printing.
 */
#include "graphs/salechart.h"
#include "host/data_folder.h"
#include "runtime/graph_grid.h"
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

using namespace graphs;

DateTime day(std::string_view text) { return DateTime::parse(text).value(); }

/// An open graph window, by the names of its controls.
struct Analyst {
    GraphGrid& graph() const { return window->control<GraphGrid>("dw_graph"); }
    DropDownList& items() const { return window->control<DropDownList>("ddlb_values"); }
    DropDownList& types() const { return window->control<DropDownList>("ddplb_type"); }
    Outcome press(std::string_view button) const { return window->control<Button>(button).click(); }

    // Looks for the text in both lists, so a caller need not say whether it means a figure or a
    // type. The lists count from 1, hence the added one. A text found in neither list changes
    // nothing.
    void choose(std::string_view text) const {
        for (DropDownList* list : {&items(), &types()}) {
            const auto found = std::ranges::find(list->items(), text, &DropDownList::Item::text);
            if (found != list->items().end())
                list->selectitem(static_cast<int>(found - list->items().begin()) + 1);
        }
    }

    void choose_days(std::string_view first, std::string_view last) const {
        window->control<DatePicker>("uo_startdate").set_day(day(first));
        window->control<DatePicker>("uo_enddate").set_day(day(last));
    }

    /// Presses the query button, and gives "label=total" for each category, with its parts if it has any.
    std::string query() const {
        // The query button has a different name in some windows but is the default button in each,
        // so the click goes through that. "A=320|20|300|0" is a category of 320 made up of the
        // parts 20, 300 and 0, in the order of the plot's series.
        window->default_button->click();
        Texts categories;
        for (const auto& [label, total, parts] : graph().plot()->categories) {
            categories.push_back(concat(label, "=", total.to_string()));
            for (const Decimal& part : parts) categories.back() += concat("|", part.to_string());
        }
        return join(categories, " ");
    }

    std::shared_ptr<Window> window;
};

class Graphs : public Office {
protected:
    // The sales sit on the edges: the last second of a month or day, and midnight at the start of
    // one. One amount has more digits than a double can hold. C2 and C3 share a name, O'Neil has
    // none and a quote in the id, and P9 belongs to no class. The amounts of February 2025 use a
    // different digit each, so a sum tells which sales are in it.
    Graphs() {
        change({
            "UPDATE Tproduct SET lname = 'A', sname = 'a1' WHERE product_id = 'P1'",
            "UPDATE Tproduct SET lname = 'A', sname = 'a2' WHERE product_id = 'P2'",
            "UPDATE Tproduct SET lname = 'B', sname = 'b1' WHERE product_id = 'B1'",
            "INSERT INTO Tcustomer VALUES ('C1', '甲'), ('C2', '乙'), ('C3', '乙'), ('O''Neil', NULL)",
            R"(INSERT INTO Tsale (saledate, customer_id, product_id, qty, amt, camt) VALUES
                ('2024-11-30 23:59:59', 'C1',      'P1', 1, '0.1', '0'),
                ('2024-11-01',          'C1',      'P2', 1, '0.2', '0'),
                ('2024-12-01',          'C2',      'P1', 1, '9007199254740993.01', '9007199254740993'),
                ('2025-02-09 23:59:59', 'C1',      'P1', 1, '1', '0'),
                ('2025-02-10',          'C1',      'P1', 1, '20', '15'),
                ('2025-02-10 12:00:00', 'C2',      'P2', 1, '300', '100'),
                ('2025-02-11 23:59:59', 'C3',      'B1', 1, '4000', '4500'),
                ('2025-02-12',          'O''Neil', 'P9', 1, '50000', '49999'))",
        });
    }

    Analyst open(std::string_view window) { return {runtime().open(window)}; }

    /// Marks `rows` in the next dialog, which has to come up with none marked, and leaves it by `button`.
    void will_mark(std::vector<int> rows, std::string_view button = "cb_ok") {
        // The handler runs only when the dialog opens, after this function has returned, so it
        // owns the rows. The button's name is held as a view, and the callers pass literals, which
        // last.
        screen.in_dialogs.emplace_back([rows = std::move(rows), button](Window& dialog) {
            auto& list = dialog.control<Grid>("dw_master");
            EXPECT_TRUE(list.selected_rows().empty());
            for (const int row : rows) list.row(row).select();
            dialog.control<Button>(button).click();
        });
    }

    /// Runs `sql` with each number from 1 to `count` for both of its marks.
    void for_numbers(int count, std::string_view sql) {
        std::vector<Arguments> runs;
        // The number is given twice, padded and plain: 7 is bound as "0007" and 7. The padding
        // makes the ids sort as text in the order of their numbers.
        for (int n = 1; n <= count; ++n) runs.push_back({zero_padded(n, 4), n});
        // One unit of work around all the runs, so that thousands of rows are committed once.
        UnitOfWork work{workstation.sqlca()};
        workstation.sqlca().execute({sql, runs});
        work.commit();
    }
};

TEST_F(Graphs, MonthsRunAcrossYearsWithExactSums) {
    const Analyst month = open(w_graph_month);
    EXPECT_TRUE(month.graph().plot()->categories.empty());

    // January 2025 has no sales but still gets its place, with 0. 0.1 and 0.2 give exactly 0.3,
    // and the large amount keeps its last digit and its cents, which floating point would lose.
    EXPECT_EQ(month.query(), "2024-11=0.3 2024-12=9007199254740993.01 2025-01=0 2025-02=54321");
    EXPECT_EQ(month.graph().plot()->type, GraphType::column);
    EXPECT_EQ(month.graph().plot()->value_label, "销售额(元)");

    month.choose("毛利");
    // For February: 1 + 5 + 200 - 500 + 1 = -293, each term being an amount less its cost.
    EXPECT_EQ(month.query(), "2024-11=0.3 2024-12=0.01 2025-01=0 2025-02=-293");
    EXPECT_EQ(month.graph().plot()->value_label, "毛利(元)");
    // The format has no decimals, and a half is rounded away from zero.
    EXPECT_EQ(month.graph().plot()->formatted(Decimal::parse("-1234.5").value()), "-1,235");

    month.choose("立体堆叠式条形图");
    // The parts follow the series 未分类, A and B: in February 1 for P9, 1 + 5 + 200 = 206 for A and
    // -500 for B, together -293. A class without sales in a month still has its 0, so the parts
    // stay in line with the series.
    EXPECT_EQ(month.query(),
              "2024-11=0.3|0|0.3|0 2024-12=0.01|0|0.01|0 2025-01=0|0|0|0 2025-02=-293|1|206|-500");
    EXPECT_EQ(month.graph().plot()->series, (Texts{"未分类", "A", "B"}));
}

TEST_F(Graphs, EachTypeInTheListHasItsCodeAndItsPicture) {
    const Analyst month = open(w_graph_month);
    std::vector<int> codes;
    for (const DropDownList::Item& item : month.types().items()) {
        month.choose(item.text);
        // The plot takes over the chosen type only with a query, so each choice needs one before
        // its code is read.
        month.query();
        codes.push_back(static_cast<int>(month.graph().plot()->type));
        EXPECT_TRUE(exists(data_folder() / "pictures" / item.picture)) << item.picture;
    }
    // The codes follow the order of the list, not their own. All of them from 1 to 17 occur once,
    // so two entries that led to the same type would be noticed.
    EXPECT_EQ(codes, (std::vector{1, 2, 7, 12, 13, 14, 15, 3, 8, 16, 17, 5, 10, 4, 9, 6, 11}));
}

TEST_F(Graphs, AListWithoutAChoiceIsRefusedAndThePictureStays) {
    const Analyst month = open(w_graph_month);
    month.query();
    const auto picture = month.graph().plot();

    // Neither number picks an entry, so both lists are without a choice. Only the first gap is
    // reported and gets the focus; the type is asked for once the figure is chosen.
    month.items().selectitem(3);
    month.types().selectitem(0);
    EXPECT_EQ(month.press("cb_1"), Outcome::stopped);
    EXPECT_EQ(told(), Texts{"请选择分析项目！"});
    EXPECT_EQ(month.window->focused(), &month.items());

    month.choose("毛利");
    EXPECT_EQ(month.press("cb_1"), Outcome::stopped);
    EXPECT_EQ(told(), Texts{"请选择分析图类型！"});
    EXPECT_EQ(month.window->focused(), &month.types());
    // The graph already holds the expression for the new figure, yet the plot is the same object
    // as before the refusals. A refused query must not touch the picture on show.
    EXPECT_EQ(month.graph().gr_graph.values, "sum(amt - camt for graph)");
    EXPECT_EQ(month.graph().plot(), picture);
}

TEST_F(Graphs, ARangeHoldsBothOfItsDaysWhole) {
    const Analyst customer = open(w_graph_customer);
    const std::string today = DateTime::now().date().to_string();
    // The range starts out as the current month up to today: the first eight characters of
    // "2025-02-10" are "2025-02-", to which the first day is added.
    EXPECT_EQ(customer.window->control<DatePicker>("uo_startdate").of_getvalue(), today.substr(0, 8) + "01");
    EXPECT_EQ(customer.window->control<DatePicker>("uo_enddate").of_getvalue(), today);

    // The sale at 23:59:59 on the 11th belongs to a range that ends on that day. The id is added
    // to a name only if two customers in the result share it: both are there in the first range,
    // only C3 in the second. A customer without a name goes by the id. A range that ends before it
    // begins gives an empty plot and no message.
    for (const auto& [first, last, expected] : std::initializer_list<std::array<std::string_view, 3>>{
             {"2025-02-10", "2025-02-11", "乙(C3)=4000 乙(C2)=300 甲=20"},
             {"2025-02-11", "2025-02-11", "乙=4000"},
             {"2025-02-12", "2999-12-31", "O'Neil=50000"},
             {"2025-02-11", "2025-02-10", ""},
         }) {
        customer.choose_days(first, last);
        EXPECT_EQ(customer.query(), expected);
        EXPECT_EQ(told(), Texts{});
    }
}

TEST_F(Graphs, ProductsAreGroupedByLargeOrSmallClassAndStackedBySmall) {
    const Analyst product = open(w_graph_product);
    product.choose_days("2025-02-10", "2025-02-12");
    // Categories are ordered by their totals, the largest first. A is 20 + 300 over its two small
    // classes, and P9 is counted under 未分类.
    EXPECT_EQ(product.query(), "未分类=50000 B=4000 A=320");

    product.choose_days("2025-02-10", "2025-02-11");
    product.choose("堆叠式柱形图");
    // Each large class is split by the small classes a1, a2 and b1, with 0 for those of another
    // class.
    EXPECT_EQ(product.query(), "B=4000|0|0|4000 A=320|20|300|0");
    EXPECT_EQ(product.graph().plot()->series, (Texts{"a1", "a2", "b1"}));

    product.choose("饼形图");
    product.window->control<RadioButton>("rb_sname").check();
    // By small class the same sales fall into three categories, without parts, as a pie is not
    // stacked.
    EXPECT_EQ(product.query(), "b1=4000 a2=300 a1=20");
}

TEST_F(Graphs, TheSmallestOfTooManySeriesAreSummedAsOne) {
    for_numbers(20, "INSERT INTO Tproduct (product_id, lname, sname) VALUES (?, 'X', 's' || ?)");
    for_numbers(20,
                "INSERT INTO Tsale (saledate, customer_id, qty, camt, product_id, amt) VALUES ('2020-01-01', "
                "'C1', 1, 0, ?, ?)");
    const Analyst product = open(w_graph_product);
    product.choose_days("2020-01-01", "2020-01-01");
    product.choose("堆叠式条形图");
    // The 20 small classes have the amounts 1 to 20, together 210. The 16 largest, 5 to 20, stay
    // apart, and 1 + 2 + 3 + 4 = 10 is the last part. The kept ones stand in the text order of
    // their names, so s10 to s20 come before s5.
    EXPECT_EQ(product.query(), "X=210|10|11|12|13|14|15|16|17|18|19|20|5|6|7|8|9|10");
    EXPECT_EQ(product.graph().plot()->series.back(), "其余 4 类");
}

TEST_F(Graphs, AChoiceOfCustomersHoldsUntilTheNextOk) {
    const Analyst customer = open(w_graph_customer);
    customer.choose_days("2025-02-10", "2025-02-12");
    const auto after_marking = [&](std::vector<int> rows, std::string_view button = "cb_ok") {
        // Has to be queued before the press, since the dialog opens and closes within it.
        will_mark(std::move(rows), button);
        customer.press("cb_cus");
        return customer.query();
    };
    // The dialog lists C1, C2, C3 and O'Neil. Without C3 the name 乙 is unique again and shows no
    // id. Cancelling with row 3 marked keeps the former choice of 甲, and OK with nothing marked
    // lifts the restriction.
    EXPECT_EQ(after_marking({2, 4}), "O'Neil=50000 乙=300");
    EXPECT_EQ(after_marking({1}), "甲=20");
    EXPECT_EQ(after_marking({3}, "cb_cancel"), "甲=20");
    EXPECT_EQ(after_marking({}), "O'Neil=50000 乙(C3)=4000 乙(C2)=300 甲=20");
}

TEST_F(Graphs, StackedCustomersCarryTheirNamesBesideEveryPartOfTheProfit) {
    const Analyst customer = open(w_graph_customer);
    customer.choose_days("2025-02-10", "2025-02-12");
    customer.choose("毛利");
    customer.choose("堆叠式条形图");
    // C2 and C3 stay apart although they share a name, each with its own parts. The order goes by
    // profit, down to the loss of 500.
    EXPECT_EQ(customer.query(), "乙(C2)=200|0|200|0 甲=5|0|5|0 O'Neil=1|1|0|0 乙(C3)=-500|0|0|-500");
    EXPECT_EQ(customer.graph().plot()->series, (Texts{"未分类", "A", "B"}));
}

TEST_F(Graphs, FiveThousandCustomersCanBeChosen) {
    for_numbers(5000, "INSERT INTO Tcustomer VALUES (?, ?)");
    for_numbers(5000,
                "INSERT INTO Tsale (saledate, product_id, qty, camt, customer_id, amt) VALUES ('2025-02-10', "
                "'P1', 1, 0, ?, ?)");
    const Analyst customer = open(w_graph_customer);
    customer.choose_days("2025-02-10", "2025-02-12");
    // The range leaves out its end, so it marks rows 1 to 5000. The ids 0001 to 5000 sort before
    // those of the fixture, whose customers are therefore not chosen and add no category to the
    // 5000.
    const auto rows = std::views::iota(1, 5001);
    will_mark({rows.begin(), rows.end()});
    customer.press("cb_cus");

    EXPECT_THAT(customer.query(), testing::StartsWith("5000=5000 4999=4999 "));
    EXPECT_EQ(customer.graph().plot()->categories.size(), 5000);
}

TEST_F(Graphs, TheProductDialogGivesAConditionThatTheGraphsTake) {
    will_mark({1, 3});
    const auto condition = runtime().open_modal(w_graph_proselect);
    // The condition begins with "and", so it can be put behind another one, as is done below. Rows
    // 1 and 3 are B1 and P2.
    ASSERT_EQ(condition, " and (vall_salereport.product_id='B1' or vall_salereport.product_id='P2') ");

    const Analyst month = open(w_graph_month);
    month.graph().of_addcondition("convert(varchar(8),saledate,112)>='20250101' " + *condition);
    // 4000 for B1 and 300 for P2. The months start with February, the first with a sale that meets
    // the condition.
    EXPECT_EQ(month.query(), "2025-02=4300");
}

TEST_F(Graphs, EachWindowHasItsOwnPreviewZoomAndButtons) {
    for (const auto& [name, print, preview, printer, exit] :
         std::initializer_list<std::array<std::string_view, 5>>{
             {w_graph_month, "cb_4", "cb_3", "cb_2", "cb_5"},
             {w_graph_customer, "cb_print", "cb_preview", "cb_set", "cb_exit"},
             {w_graph_product, "cb_3", "cb_4", "cb_5", "cb_2"},
         }) {
        SCOPED_TRACE(name);
        const Analyst analyst = open(name);
        const PrintPreview& state = analyst.graph().preview();
        // Both this and the state are references, so the comparisons below see what each press has
        // changed without fetching them again.
        const std::string& caption = analyst.window->control<Button>(preview).face().text;

        // A click outside the preview must not count: the zoom is still 50 when the preview opens.
        // Within it each click goes one step on, 75, 100, 25, and then 50 again.
        analyst.graph().click();
        analyst.press(preview);
        EXPECT_EQ(std::tie(state.shown, state.rulers, state.zoom, caption),
                  std::tuple(true, true, 50, "取消(&C)"));
        for (const int zoom : {75, 100, 25, 50}) {
            analyst.graph().click();
            EXPECT_EQ(state.zoom, zoom);
        }
        analyst.press(preview);
        EXPECT_EQ(std::tie(state.shown, state.rulers, caption), std::tuple(false, false, "预览(&V)"));

        analyst.press(print);
        // Nothing has been queried in this window, so there is no picture to print.
        EXPECT_EQ(told(), Texts{"没有可打印的图形，请先检索！"});
        analyst.press(printer);
        // The count is reset while it is read, so that the next window again starts from 0.
        EXPECT_EQ(std::exchange(screen.printer_set_ups, 0), 1);
        EXPECT_EQ(analyst.window->cancel_button->name(), exit);
    }
}

TEST_F(Graphs, ThePrintWindowOutlivesItsGraph) {
    const Analyst month = open(w_graph_month);
    month.query();
    month.press("cb_4");
    // The graph window is closed before anything is printed, so the print window has to hold the
    // plot itself. The four categories are the months from November to February.
    month.press("cb_5");
    runtime().find_open(w_print_prompt)->control<Button>("cb_print").click();

    ASSERT_EQ(screen.printed.size(), 1);
    EXPECT_EQ(std::get<Plot>(screen.printed[0]).categories.size(), 4);
}

}  // namespace
}  // namespace buydesk::test

/*
 * Works the graph windows by keyboard and checks the plot that results. Each test sets up its own
 * database, screen and workstation, opens a window by name, sends keys through the typist and
 * reads back the focus or the plot. The plot is asked for afresh after a query.
 */
#include <gmock/gmock.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "desktop/desktop_screen.h"
#include "graphs/salechart.h"
#include "host/sample_company.h"
#include "host/workstation.h"
#include "runtime/graph_grid.h"
#include "tests/desktop/typist.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

TEST(GraphView, QueriesTheDatesThatItsFieldsShow) {
    Typist typist;
    const ScratchDatabase database;
    DesktopScreen screen;
    Workstation workstation{open_database(database.location()), screen};
    const auto window = workstation.runtime().open(graphs::w_graph_product);
    const auto range = [&] { return window->control<GraphGrid>("dw_graph").plot()->subtitle; };

    typist.tab_to("uo_startdate");
    typist.type("20250305");
    typist.tab_to("uo_enddate");
    typist.type("2025-11-2");
    // The end date is still being edited, so Alt+Q has to take it before it queries. Both ways of
    // typing a date come out in the full form.
    typist.press("Alt+Q");
    EXPECT_EQ(range(), "2025-03-05 至 2025-11-02");

    typist.type("2025-2-30");
    typist.press("Return");
    EXPECT_EQ(typist.take_messages(), Texts{"请输入有效的日期，例如 2026-03-01！"});
    typist.type("1");
    // Esc drops the 1, so the calendar opens on the last date accepted, November 2, and one step
    // to the right gives November 3. No Alt+Q follows: these keys alone bring the new range into
    // the graph.
    typist.press("Esc F4 Right Return Return");
    EXPECT_EQ(range(), "2025-03-05 至 2025-11-03");
}

TEST(GraphView, OpensOnTheQueryButtonAndTabGoesDownTheDatesAndThenDownTheSettings) {
    Typist typist;
    const ScratchDatabase database;
    DesktopScreen screen;
    Workstation workstation{open_database(database.location()), screen};
    for (const auto& [name, query, fields] :
         {std::tuple{graphs::w_graph_customer, "cb_search",
                     Texts{"uo_startdate", "uo_enddate", "ddlb_values", "ddplb_type", "cb_search"}},
          {graphs::w_graph_product, "cb_6",
           Texts{"uo_startdate", "uo_enddate", "ddlb_values", "ddplb_type", "rb_lname"}}}) {
        const auto window = workstation.runtime().open(name);
        EXPECT_EQ(typist.focus(), query) << "where a stray key changes no date";
        typist.tab_to("uo_startdate");
        // The starting field is the first entry, so one Tab fewer than there are fields is
        // pressed.
        Texts visited{typist.focus()};
        for (std::size_t field = 1; field < fields.size(); ++field) {
            typist.press("Tab");
            visited.push_back(typist.focus());
        }
        EXPECT_EQ(visited, fields) << name;
        window->close();
    }
}

TEST(GraphView, IsWorkedByKeyboardFromChoosingCustomersToThePreview) {
    Typist typist;
    const ScratchDatabase database;
    fill_with_sample_company(database.location());
    DesktopScreen screen;
    Workstation workstation{open_database(database.location()), screen};
    const auto window = workstation.runtime().open(graphs::w_graph_customer);
    const auto& graph = window->control<GraphGrid>("dw_graph");
    // Counted back from today, so that the length of the period does not depend on the day the
    // test runs.
    window->control<DatePicker>("uo_startdate").set_day(DateTime::now().plus_days(-365));

    // Alt+K opens the dialog, in which the queued keys run, and Alt+Q then queries; the categories
    // of the plot count the customers. Esc keeps the earlier choice of 2, while confirming with no
    // row marked gives 12.
    const auto customers_after = [&](std::string_view keys) {
        typist.in_dialogs.emplace_back([&] {
            EXPECT_THAT(typist.field("st_hint"),
                        testing::AllOf(testing::HasSubstr("Insert 或空格"), testing::HasSubstr("Shift"),
                                       testing::HasSubstr("Ctrl")));
            typist.press(keys);
        });
        typist.press("Alt+K Alt+Q");
        return graph.plot()->categories.size();
    };
    EXPECT_EQ(customers_after("Down Shift+Down Alt+S"), 2);
    EXPECT_EQ(customers_after("Insert Down Down Space Alt+S"), 2);
    EXPECT_EQ(customers_after("Esc"), 2);
    EXPECT_EQ(customers_after("Alt+S"), 12) << "the dialog came up with a row marked";

    typist.press("Alt+V");
    typist.tab_to("dw_graph");
    auto& pages = dynamic_cast<QAbstractScrollArea&>(*QApplication::focusWidget());
    typist.press("Space");
    // After one Space there is nothing to scroll; two more enlarge the pages beyond the view.
    EXPECT_EQ(pages.verticalScrollBar()->maximum(), 0);
    typist.press("Space Space");
    EXPECT_GT(pages.verticalScrollBar()->maximum(), 0);

    typist.press("Esc");
    EXPECT_FALSE(window->is_open());
}

}  // namespace
}  // namespace buydesk::test

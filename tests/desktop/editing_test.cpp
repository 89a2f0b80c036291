#include <gmock/gmock.h>

#include "desktop/desktop_screen.h"
#include "runtime/runtime.h"
#include "storage/database.h"
#include "tests/desktop/clerk.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

using testing::ElementsAre;
constexpr std::string_view no_number = "请输入有效的数字！";

DataObject header() {
    return {.name = "d_header",
            .style = DataObject::Style::form,
            .columns = {{.name = "id", .caption = "单号"},
                        {.name = "user",
                         .caption = "经办人",
                         .editable = true,
                         .choices_query = "SELECT userid, username FROM Tuser ORDER BY userid"},
                        {.name = "day", .caption = "日期", .type = ColumnType::date, .editable = true},
                        {.name = "memo", .caption = "备注", .editable = true}}};
}

DataObject lines() {
    return {.name = "d_lines",
            .columns = {{.name = "item", .caption = "产品", .editable = true, .button_caption = "选择"},
                        {.name = "unit", .caption = "单位", .double_click_caption = "包装"},
                        {.name = "qty",
                         .caption = "数量",
                         .type = ColumnType::quantity,
                         .editable = true,
                         .double_click_caption = "库存"}}};
}

/// A header over its lines, which notes every event that reaches it.
class Slip : public Window {
public:
    explicit Slip(Runtime& runtime) : Window(runtime, "w_slip") {
        master.append();
        master.ue_todetail = [this] { set_focus(detail); };
        detail.append();
        detail.ib_allowrightclick = true;
        detail.itemchanged = [this](Row, std::string_view column, Value& value) {
            events.push_back(concat(column, "=", value.text()));
        };
        detail.ue_buttonclick = [this](auto column) { events.push_back(concat("button ", column)); };
        detail.doubleclicked = [this](auto column) { events.push_back(concat("double ", column)); };
        Button& save = add_button("cb_save", {"保存(&S)"}, [this] { events.emplace_back("save"); });
        layout = {{{&master}}, {{&detail}, {}, 1}, {{&save}, {&add_exit_button()}}};
    }

    Grid& master = add<Grid>("dw_master", header());
    Grid& detail = add<Grid>("dw_detail", lines());
    Texts events;
};

/// A filter box over a list of five rows.
class Picker : public Window {
public:
    explicit Picker(Runtime& runtime) : Window(runtime, "w_picker") {
        list.read_only = list.ib_rowselect = true;
        fill();
        default_button = &add_button("cb_ok", {"确定"}, [this] {
            std::string picked;
            for (const Row row : list.selected_rows()) picked += row.text("item");
            close_with(picked);
        });
        layout = {{{&add<TextBox>("filter", [this] { fill(); })}}, {{&list}, {}, 1}, {{default_button}}};
    }

private:
    void fill() {
        list.clear();
        for (const char* item : {"a", "b", "c", "d", "e"}) list.append().set("item", item);
        list.set_row(1);
    }

    Grid& list = add<Grid>("dw_list", lines());
};

class Desktop : public testing::Test {
protected:
    Desktop() {
        runtime.define_window("w_slip", [this] { return slip; });
        runtime.define_window("w_picker", [this] { return std::make_shared<Picker>(runtime); });
        runtime.open("w_slip");
    }

    Clerk clerk;
    ScratchDatabase database;
    Transaction sqlca{open_database(database.location()).connection};
    DesktopScreen screen;
    Runtime runtime{sqlca, screen};
    std::shared_ptr<Slip> slip = std::make_shared<Slip>(runtime);
};

TEST_F(Desktop, EnterAndTabLeadOverTheEditableFieldsToTheButtons) {
    slip->detail.append();
    slip->detail.set_row(1);
    for (const char* key : {"Return", "Tab"}) {
        for (const char* field : {"user", "day", "memo", "item", "qty", "item", "qty"}) {
            EXPECT_EQ(clerk.focus(), field) << key;
            clerk.press(key);
        }
        EXPECT_EQ(clerk.focus(), "cb_save");
        clerk.press("Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab");
    }
    clerk.tab_to("item");
    clerk.press("Ctrl+Tab Return");
    EXPECT_THAT(slip->events, ElementsAre("save"));
}

TEST_F(Desktop, ARefusedValueIsReportedOnceAndStopsWhateverCameNext) {
    clerk.tab_to("qty");
    clerk.type("5");
    clerk.press("Alt+S");
    EXPECT_THAT(std::exchange(slip->events, {}), ElementsAre("qty=5", "save"));

    const std::map<std::string, std::function<void()>> gestures{
        {"Enter", [&] { clerk.press("Return"); }},
        {"Tab", [&] { clerk.press("Tab"); }},
        {"Alt key", [&] { clerk.press("Alt+S"); }},
        {"F2", [&] { clerk.press("F2"); }},
        {"button", [&] { clerk.click("cb_save"); }},
        {"header field", [&] { clerk.click("memo"); }},
        {"other cell", [&] { clerk.click_cell("dw_detail", 1, "item"); }},
        {"close box", [&] { clerk.front().close(); }},
    };
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        clerk.type("x");
        gesture();
        EXPECT_THAT(clerk.take_messages(), ElementsAre(no_number));
        EXPECT_EQ(clerk.focus(), "qty");
        EXPECT_EQ(clerk.field("qty"), "5");
        EXPECT_EQ(slip->detail.row_count(), 1);
        EXPECT_EQ(slip->events, Texts{});
    }
}

TEST_F(Desktop, EscLeavesTheEditFirstAndTheWindowSecond) {
    clerk.tab_to("qty");
    clerk.type("x");
    clerk.press("Esc");
    EXPECT_EQ(clerk.field("qty"), "");
    clerk.press("Esc");
    EXPECT_EQ(clerk.front_name(), "");
    EXPECT_EQ(slip->events, Texts{});
}

TEST_F(Desktop, AnotherWindowComingUpLeavesAnEditAsItIs) {
    clerk.tab_to("qty");
    clerk.type("1");
    runtime.tell("<b>稍候</b>");
    EXPECT_THAT(clerk.take_messages(), ElementsAre("<b>稍候</b>"));
    runtime.open("w_picker");
    clerk.press("Return");
    clerk.type("2");
    clerk.press("Return");
    EXPECT_THAT(slip->events, ElementsAre("qty=12"));
}

TEST_F(Desktop, LinesAreAddedAndDeletedByKeyAndMouse) {
    clerk.press("F2");  // from the header
    clerk.type("two");
    clerk.click("dw_detail", Qt::RightButton);
    clerk.type("three");
    clerk.click("insert_row");
    clerk.press("Up Up Ctrl+Del");
    EXPECT_EQ(clerk.cell("dw_detail", 2, "item"), "three");
    EXPECT_EQ(slip->detail.row_count(), 3);

    slip->detail.read_only = true;
    clerk.press("Down F2 Ctrl+Del");
    clerk.type("x");
    EXPECT_EQ(slip->detail.row_count(), 3);
    EXPECT_FALSE(slip->detail.typed_text());
}

TEST_F(Desktop, WhatAColumnOffersHasAKey) {
    clerk.tab_to("item");
    clerk.press("F3 F4 F5 F6");
    clerk.double_click_cell("dw_detail", 1, "qty");
    clerk.double_click_cell("dw_detail", 1, "unit");
    EXPECT_THAT(slip->events, ElementsAre("button item", "button item", "double unit", "double qty",
                                          "double qty", "double unit"));
}

TEST_F(Desktop, AnInputMethodTypesIntoListsFieldsAndCells) {
    write(sqlca, {"INSERT INTO Tuser (userid, username) VALUES ('li', '李娜')"});  // after the window opened
    clerk.compose("娜");
    clerk.press("Return Return");
    clerk.compose("加急");
    clerk.press("Return");
    clerk.compose("luo", false);
    clerk.compose("螺丝");
    clerk.press("Return");
    EXPECT_EQ(slip->master.row(1).text("user"), "li");
    EXPECT_EQ(clerk.field("user"), "李娜");
    EXPECT_EQ(slip->master.row(1).text("memo"), "加急");
    EXPECT_EQ(clerk.cell("dw_detail", 1, "item"), "螺丝");
}

TEST_F(Desktop, ListsAndCalendarsOpenByKey) {
    clerk.press("F4 Down Return");
    EXPECT_EQ(slip->master.row(1).text("user"), "admin");
    clerk.press("Return");
    clerk.type("2026-03-01");
    clerk.press("F4 Right Return");
    EXPECT_EQ(slip->master.row(1).text("day"), "2026-03-02");
    EXPECT_EQ(clerk.focus(), "day");
}

TEST_F(Desktop, RowsArePickedAsInAnyList) {
    const auto click = [&](int row, Qt::KeyboardModifiers held = {}) {
        clerk.click_cell("dw_list", row, "item", held);
    };
    const std::map<std::string, std::function<void()>> ways{
        {"a", [&] { clerk.press("Down x Return"); }},
        {"c", [&] { clerk.press("Down Down Return"); }},
        {"bcd", [&] { clerk.press("Tab Down Shift+Down Shift+Down Return"); }},
        {"ac", [&] { clerk.press("Tab Ctrl+Down Ctrl+Down Space Return"); }},
        {"abcde", [&] { clerk.press("Tab Ctrl+A Return"); }},
        {"d", [&] { clerk.double_click_cell("dw_list", 4, "item"); }},
        {"bde",
         [&] {
             click(5);
             click(2, Qt::ShiftModifier);
             click(3, Qt::ControlModifier);
             clerk.click("cb_ok");
         }},
    };
    for (const auto& [picked, way] : ways) {
        clerk.in_dialogs = {way};
        EXPECT_EQ(runtime.open_modal("w_picker"), picked);
    }
}

TEST_F(Desktop, QuestionsAreAnsweredByKeyAndEscNeverMeansYes) {
    clerk.answers = {"Return", "Alt+N", "Esc", "Esc"};
    EXPECT_EQ(screen.ask("?", Answers::yes_no), Answer::yes);
    EXPECT_EQ(screen.ask("?", Answers::yes_no_cancel), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::yes_no), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::yes_no_cancel), Answer::cancel);
    EXPECT_EQ(clerk.take_messages().size(), 4U);
}

TEST_F(Desktop, AMissingHelpPageIsReported) {
    screen.open_page("/nowhere/import.html");
    EXPECT_THAT(clerk.take_messages(), ElementsAre("找不到帮助页面：/nowhere/import.html"));
}

}  // namespace
}  // namespace buydesk::test

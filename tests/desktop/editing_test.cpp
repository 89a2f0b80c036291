/*
 * Drives the desktop windows as a user does, by key, mouse and input method, and checks what
 * reaches the data, the event log and the screen. The fixture opens one window, a header over its
 * lines, on a scratch database; the editing tests act on it through the typist and then compare
 * its rows and noted events. A second window serves for picking rows and for taking the front
 * away. A modal dialog holds up the call that opens it, so its handling is queued in the typist
 * beforehand. The tests of the save dialog point XDG_CONFIG_HOME at an empty folder before they
 * open it.
 */
#include <gmock/gmock.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <fstream>

#include "desktop/cell_editor.h"
#include "desktop/desktop_screen.h"
#include "desktop/sheet.h"
#include "runtime/runtime.h"
#include "storage/database.h"
#include "tests/desktop/typist.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
constexpr std::string_view no_number = "请输入有效的数字！";

// Only `id` is not editable, so the keyboard starts on `user`. The choices of `user` pair a stored
// id with the name shown, which is why a row may hold "li" while the field reads "李娜".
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

// The column `unit` is not editable, so Enter and Tab pass from `item` straight to `qty`, but it
// still answers a double click. The button and the two double-click captions give the function
// keys something to call. The picker shows the same columns, of which it fills only `item`.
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
    // Gives each grid one row, so that a test finds row 1 to type into. The handlers of the detail
    // only note what reached them: `itemchanged` gets the value by reference but leaves it as
    // typed.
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
    // In order of arrival. A test that checks in several rounds empties it with `std::exchange`
    // between them.
    Texts events;
};

/// A filter box over a list of five rows.
class Picker : public Window {
public:
    // The members are initialised before this body runs, so `list` is ready for `fill` although it
    // is declared at the end of the class. The callback of the filter box refills the list with
    // the same five rows; the text of the filter is not looked at.
    explicit Picker(Runtime& runtime) : Window(runtime, "w_picker") {
        list.read_only = list.ib_rowselect = true;
        fill();
        // The items picked are joined in the order of `selected_rows` and become the result of
        // `open_modal`: rows 2, 3 and 4 give "bcd".
        default_button = &add_button("cb_ok", {"确定"}, [this] {
            std::string picked;
            for (const Row row : list.selected_rows()) picked += row.text("item");
            close_with(picked);
        });
        layout = {{{&add<TextBox>("filter", [this] { fill(); })}},
                  {{&list}, {}, 1},
                  {{default_button, &add_exit_button()}}};
    }

private:
    void fill() {
        list.clear();
        for (const char* item : {"a", "b", "c", "d", "e"}) list.append().set("item", item);
        // Rows count from 1. With "a" current, Enter right after a refill picks "a".
        list.set_row(1);
    }

    Grid& list = add<Grid>("dw_list", lines());
};

class Desktop : public testing::Test {
protected:
    // Opening w_slip hands out the one `slip` that the tests look into, while w_picker is made
    // anew each time, with fresh rows and no picks from an earlier round.
    Desktop() {
        runtime.define_window("w_slip", [this] { return slip; });
        runtime.define_window("w_picker", [this] { return std::make_shared<Picker>(runtime); });
        runtime.open("w_slip");
    }

    // The order of declaration matters: the database, connection and screen must exist before the
    // runtime that is given them, and the runtime before the window. They are destroyed in
    // reverse.
    Typist typist;
    ScratchDatabase database;
    Transaction sqlca{open_database(database.location()).connection};
    DesktopScreen screen;
    Runtime runtime{sqlca, screen};
    std::shared_ptr<Slip> slip = std::make_shared<Slip>(runtime);
};

TEST_F(Desktop, EnterAndTabLeadOverTheEditableFieldsAndOnlyTabOnToTheButtons) {
    slip->detail.append();
    slip->detail.set_row(1);
    for (const char* key : {"Return", "Tab"}) {
        EXPECT_EQ(typist.focus(), "user");
        for (const char* field : {"day", "memo", "item", "qty", "item", "qty"}) {
            typist.press(key);
            EXPECT_EQ(typist.focus(), field) << key;
        }
        typist.type("5");
        typist.press("Return Return Return");
        EXPECT_EQ(slip->detail.row(2).text("qty"), "5");
        typist.press("Tab");
        EXPECT_EQ(typist.focus(), "cb_save");
        typist.press("Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab");
    }
    // The second round typed the same 5 again and noted nothing, so "qty=5" stands only once
    // below. Ctrl+Tab leaves the lines in one step for the save button, which Enter then presses.
    typist.tab_to("item");
    typist.press("Ctrl+Tab Return");
    EXPECT_THAT(slip->events, ElementsAre("qty=5", "save"));
}

TEST_F(Desktop, AnAltKeyOfNoButtonTypesNothing) {
    typist.tab_to("memo");
    typist.press("Alt+Q");
    EXPECT_EQ(typist.field("memo"), "");
}

TEST_F(Desktop, ARefusedValueIsReportedOnceAndStopsWhateverCameNext) {
    typist.tab_to("qty");
    typist.type("5");
    // Alt+S comes while the cell is still being edited: the value has to be taken before the
    // button acts, hence this order of events.
    typist.press("Alt+S");
    EXPECT_THAT(std::exchange(slip->events, {}), ElementsAre("qty=5", "save"));

    // Each gesture would move on, act or close if the cell let go of its text. The map runs them
    // sorted by name, not as written; that does not matter, as each round must leave the window as
    // it found it.
    const std::map<std::string, std::function<void()>> gestures{
        {"Enter", [&] { typist.press("Return"); }},
        {"Tab", [&] { typist.press("Tab"); }},
        {"Alt key", [&] { typist.press("Alt+S"); }},
        {"F2", [&] { typist.press("F2"); }},
        {"button", [&] { typist.click("cb_save"); }},
        {"header field", [&] { typist.click("memo"); }},
        {"other cell", [&] { typist.click_cell("dw_detail", 1, "item"); }},
        {"close box", [&] { typist.front().close(); }},
    };
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        // The x replaces the 5 in the cell. After the refusal the cell shows the 5 again and has
        // the keyboard, ready for the next round.
        typist.type("x");
        gesture();
        EXPECT_THAT(typist.take_messages(), ElementsAre(no_number));
        EXPECT_EQ(typist.focus(), "qty");
        EXPECT_EQ(typist.field("qty"), "5");
        // F2 would have added a second line.
        EXPECT_EQ(slip->detail.row_count(), 1);
        // Neither a change to x nor the save that was asked for may be noted.
        EXPECT_EQ(slip->events, Texts{});
    }
}

// Esc steps out one level at a time: from the cell to its grid, and from the grid out of the
// window.
TEST_F(Desktop, EscInALineLeavesTheCellFirstAndTheWindowSecond) {
    typist.tab_to("qty");
    typist.press("Esc");
    EXPECT_EQ(typist.focus(), "dw_detail") << "the cell was left";
    typist.type("8");
    EXPECT_EQ(typist.focus(), "qty") << "typing goes back into it";
    typist.press("Return");
    EXPECT_THAT(slip->events, ElementsAre("qty=8"));

    // Unlike Enter, Esc gives up the text without judging it: no event is noted, and the cell
    // shows 8 again.
    typist.type("x");
    typist.press("Esc");
    EXPECT_EQ(typist.front_name(), "w_slip");
    EXPECT_EQ(typist.focus(), "dw_detail");
    EXPECT_EQ(typist.cell("dw_detail", 1, "qty"), "8");
    typist.press("Esc");
    EXPECT_EQ(typist.front_name(), "");
    EXPECT_THAT(slip->events, ElementsAre("qty=8"));
}

TEST_F(Desktop, ACellLeftForAnotherWindowIsTypedOverAfterwards) {
    // Takes the place of the handler that notes double clicks, so the log holds only changes.
    slip->detail.doubleclicked = [this](auto) { runtime.open("w_picker"); };
    const std::map<std::string, std::function<void()>> windows{
        {"opened by a double click", [&] { typist.double_click_cell("dw_detail", 1, "qty"); }},
        {"coming up by itself", [&] { runtime.open("w_picker"); }},
    };
    for (const auto& [name, open_window] : windows) {
        SCOPED_TRACE(name);
        // Puts back a value other than the 150 of the round before, so that typing 150 is a change
        // again. Setting it from code notes no event.
        slip->detail.row(1).set("qty", 160);
        typist.click_cell("dw_detail", 1, "qty");
        typist.click_cell("dw_detail", 1, "qty");  // the caret is placed, but nothing typed
        open_window();
        ASSERT_EQ(typist.front_name(), "w_picker");
        typist.press("Esc");
        // Must replace the 160 as a whole. Were the caret still where the second click put it, the
        // new digits would be added to the old ones.
        typist.type("150");
        typist.press("Return");
        EXPECT_THAT(std::exchange(slip->events, {}), ElementsAre("qty=150"));
    }
}

// The counterpart of the test before: here something has been typed, so the edit goes on where it
// stopped, and the 2 joins the 1 to make 12.
TEST_F(Desktop, AnotherWindowComingUpLeavesAnEditAsItIs) {
    typist.tab_to("qty");
    typist.type("1");
    runtime.tell("<b>稍候</b>");
    EXPECT_THAT(typist.take_messages(), ElementsAre("<b>稍候</b>"));
    runtime.open("w_picker");
    // This Return goes to the picker, whose default button closes it; the cell behind it stays in
    // edit.
    typist.press("Return");
    typist.type("2");
    typist.press("Return");
    EXPECT_THAT(slip->events, ElementsAre("qty=12"));
}

TEST_F(Desktop, LinesAreAddedAndDeletedByKeyAndMouse) {
    typist.press("F2");  // from the header
    typist.type("two");
    typist.click("dw_detail", Qt::RightButton);
    typist.type("three");
    typist.click("insert_row");
    typist.press("Up Up Ctrl+Del");
    EXPECT_EQ(typist.cell("dw_detail", 2, "item"), "three");
    EXPECT_EQ(slip->detail.row_count(), 3);

    // The same keys now change nothing, and typing starts no edit, so there is no typed text to
    // ask for.
    slip->detail.read_only = true;
    typist.press("Down F2 Ctrl+Del");
    typist.type("x");
    EXPECT_EQ(slip->detail.row_count(), 3);
    EXPECT_FALSE(slip->detail.typed_text());
}

// With the keyboard in `item`, F3 and F4 both press the button of that column, while F5 and F6
// raise the double clicks of `unit` and `qty`, in the order of the columns. The mouse then raises
// the same two events directly.
TEST_F(Desktop, WhatAColumnOffersHasAKey) {
    typist.tab_to("item");
    typist.press("F3 F4 F5 F6");
    typist.double_click_cell("dw_detail", 1, "qty");
    typist.double_click_cell("dw_detail", 1, "unit");
    EXPECT_THAT(slip->events, ElementsAre("button item", "button item", "double unit", "double qty",
                                          "double qty", "double unit"));
}

TEST_F(Desktop, AnInputMethodTypesIntoListsFieldsAndCells) {
    // The new user can be found only if the choices are read again after the window has opened.
    // The second character of the name is enough to find it, and the row stores the id.
    write(sqlca, {"INSERT INTO Tuser (userid, username) VALUES ('li', '李娜')"});  // after the window opened
    typist.compose("娜");
    typist.press("Return Return");
    typist.compose("加急");
    typist.press("Return");
    // Text still being composed: the cell must end up with 螺丝 alone, without the luo.
    typist.compose("luo", false);
    typist.compose("螺丝");
    typist.press("Return");
    EXPECT_EQ(slip->master.row(1).text("user"), "li");
    EXPECT_EQ(typist.field("user"), "李娜");
    EXPECT_EQ(slip->master.row(1).text("memo"), "加急");
    EXPECT_EQ(typist.cell("dw_detail", 1, "item"), "螺丝");
}

// The first Return takes the entry of the list, and only the next one moves on to `day`. The
// calendar opens on the day typed, so one step to the right gives March 2, and taking it leaves
// the keyboard in the field.
TEST_F(Desktop, ListsAndCalendarsOpenByKey) {
    typist.press("F4 Down Return");
    EXPECT_EQ(slip->master.row(1).text("user"), "admin");
    typist.press("Return");
    typist.type("2026-03-01");
    typist.press("F4 Right Return");
    EXPECT_EQ(slip->master.row(1).text("day"), "2026-03-02");
    EXPECT_EQ(typist.focus(), "day");
}

TEST_F(Desktop, RowsArePickedAsInAnyList) {
    const auto click = [&](int row, Qt::KeyboardModifiers held = {}) {
        typist.click_cell("dw_list", row, "item", held);
    };
    // Pairs in a vector rather than a map, as "a" is expected more than once. Until Tab is pressed
    // the keyboard is in the filter box, from which the arrows and Insert still work the list. In
    // the first way the x typed there refills the list, which takes the row back from "b" to "a".
    // Where Space is pressed twice, the second takes the only pick back, so Down selects "b" as
    // usual.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"a", [&] { typist.press("Down x Return"); }},
        {"c", [&] { typist.press("Down Down Return"); }},
        {"bcd", [&] { typist.press("Tab Down Shift+Down Shift+Down Return"); }},
        {"ac", [&] { typist.press("Tab Ctrl+Down Ctrl+Down Space Return"); }},
        // Picking one by one: the row that the list opens on is the first pick, and moving keeps the picks.
        {"a", [&] { typist.press("Tab Space Return"); }},
        {"ace", [&] { typist.press("Tab Space Down Down Space Down Down Space Return"); }},
        {"acd", [&] { typist.press("Insert Down Down Insert Down Insert Return"); }},
        {"b", [&] { typist.press("Tab Space Space Down Return"); }},
        {"e",
         [&] {
             // Picks "a" and moves on to "c"; the plain click then drops the pick and selects row
             // 5 alone.
             typist.press("Tab Space Down Down");
             click(5);
             typist.press("Return");
         }},
        {"abcde", [&] { typist.press("Tab Ctrl+A Return"); }},
        {"d", [&] { typist.double_click_cell("dw_list", 4, "item"); }},
        {"bde",
         [&] {
             // Shift extends the selection from row 5 up to row 2, which gives "bcde", and Ctrl
             // takes "c" out again.
             click(5);
             click(2, Qt::ShiftModifier);
             click(3, Qt::ControlModifier);
             typist.click("cb_ok");
         }},
    };
    for (const auto& [picked, way] : ways) {
        // Queued first, since `open_modal` returns only when the way has closed the picker.
        typist.in_dialogs = {way};
        EXPECT_EQ(runtime.open_modal("w_picker"), picked);
    }
}

TEST_F(Desktop, QuestionsAreAnsweredByKeyAndEscNeverMeansYes) {
    // Each question uses up the next entry, so the order must match the calls below. Esc answers
    // no where there is no cancel, and cancel where there is one.
    typist.answers = {"Return", "Alt+N", "Esc", "Esc", "Return", "Return", "Space", "Alt+Y"};
    EXPECT_EQ(screen.ask("?", Answers::yes_no), Answer::yes);
    EXPECT_EQ(screen.ask("?", Answers::yes_no_cancel), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::yes_no), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::yes_no_cancel), Answer::cancel);
    // Where Enter could lose the work or store it unasked, it keeps the window open.
    EXPECT_EQ(screen.ask("?", Answers::yes_no_cancel), Answer::cancel);
    // Nor does a stray key take back what is stored.
    EXPECT_EQ(screen.ask("?", Answers::no_yes), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::no_yes), Answer::no);
    EXPECT_EQ(screen.ask("?", Answers::no_yes), Answer::yes);
    EXPECT_EQ(typist.take_messages().size(), 8U);
}

TEST_F(Desktop, AColumnOfNumbersWidensToShowItsValuesWhole) {
    auto& sheet = typist.find<Sheet>("dw_detail");
    const int qty = sheet.cells().section_of("qty");
    sheet.setColumnWidth(qty, 30);  // as the user may have narrowed it
    typist.tab_to("qty");
    typist.type("123456789.125");
    typist.press("Return");
    // The width has to fit the text as displayed: the separators make it 15 characters, two more
    // than were typed.
    const QString shown = to_qt(typist.cell("dw_detail", 1, "qty"));
    EXPECT_EQ(shown, "123,456,789.125");
    EXPECT_GE(sheet.columnWidth(qty), sheet.fontMetrics().horizontalAdvance(shown) + 2 * cell_padding);
}

TEST_F(Desktop, TheSaveDialogStartsInTheFolderLastSavedIn) {
    const QTemporaryDir settings;
    const QTemporaryDir chosen;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QStringList started_in;
    // Queues the handling of the dialog and then opens it. The new `DesktopScreen` holds nothing
    // from the call before, so the folder has to come from the stored settings.
    const auto save = [&] {
        typist.in_dialogs.emplace_back([&] {
            auto& dialog = dynamic_cast<QFileDialog&>(typist.front());
            started_in.push_back(dialog.directory().absolutePath());
            dialog.setDirectory(chosen.path());
            // `accept` is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the version of the file dialog.
            static_cast<QDialog&>(dialog).accept();  // as the save button does
        });
        return DesktopScreen{}.ask_save_path("清单.xlsx");  // as after a new start
    };
    EXPECT_EQ(save(), std::filesystem::path{chosen.filePath("清单.xlsx").toStdString()});
    save();
    ASSERT_EQ(started_in.size(), 2);
    EXPECT_NE(started_in[0], chosen.path());
    EXPECT_EQ(started_in[1], chosen.path());
}

// SQLite guards its files with POSIX record locks, which the system drops as soon as the process
// closes any descriptor of the file. A dialog that opened the books merely to tell their kind
// would thus release the locks while the connection lives on. So the set of locked files is
// compared before and during the dialog.
TEST_F(Desktop, TheSaveDialogLeavesTheBooksLockedWhileItShowsTheirFolder) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const fs::path books = database.location();
    const fs::path wal = concat(books.native(), "-wal");
    const std::set<fs::path> held = books_files_locked(books);
    ASSERT_FALSE(held.empty());
    ASSERT_TRUE(fs::exists(wal));
    const QString folder = to_qt(books.parent_path().string());

    // The user goes to the books' folder in the first dialog; the second starts there.
    QStringList started_in;
    for (const char* suffix : {".xlsx", ".pdf"}) {
        const std::ofstream saved{
            concat(books.native(), suffix)};  // earlier, and listed once the folder is read
        typist.in_dialogs.emplace_back([&] {
            auto& dialog = dynamic_cast<QFileDialog&>(typist.front());
            started_in.push_back(dialog.directory().absolutePath());
            dialog.setDirectory(folder);
            const auto& model = *dialog.findChild<QFileSystemModel*>();
            // The model reads the folder in the background, hence the wait. One row is right
            // although the books lie there as well, and in the second round also the file of the
            // first: only files of the kind being saved are listed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount(model.index(folder)) == 1; }));

            EXPECT_EQ(books_files_locked(books), held) << suffix;
            // Another program that may write to the books, as sqlite3 without -readonly, takes itself for the
            // last connection only if this one has let go.
            QProcess backup;
            backup.start("sqlite3", {to_qt(books.string()), ".backup " + settings.filePath("copy.db")});
            EXPECT_TRUE(backup.waitForFinished());
            EXPECT_EQ(backup.exitCode(), 0);
            // A program that took itself for the last connection would remove the log on closing.
            EXPECT_TRUE(fs::exists(wal)) << suffix;
            static_cast<QDialog&>(dialog).accept();
        });
        const std::string name = concat("清单", suffix);
        EXPECT_EQ(screen.ask_save_path(name), books.parent_path() / name);
    }
    EXPECT_EQ(started_in.back(), folder);
}

/// Names the file in the save dialog in front, in `folder`, over the name that it proposes: at once, as
/// pasted, so that no list of completions comes up over the dialog.
QFileDialog& name_file(Typist& typist, const QString& folder, const QString& name) {
    auto& dialog = dynamic_cast<QFileDialog&>(typist.front());
    dialog.setDirectory(folder);
    typist.find<QLineEdit>("fileNameEdit").setText(name);
    return dialog;
}

TEST_F(Desktop, TheSaveDialogGivesEveryFileTheEndingOfItsKind) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir{folder.path()}.mkdir("a.b"));
    // `kind` is the name proposed, which sets the ending; `written` is relative to the folder of
    // the test.
    struct Case {
        const char* kind;
        QString typed;
        QString written;
        bool clicked = false;  // on the save button, which takes the keyboard from the name
    };
    // The ending is added unless the name has it already, in either case of letters: list.csv
    // becomes list.csv.xlsx, while LIST.XLSX stays. A last dot is not doubled, and a dot in the
    // name of a folder does not count as an ending.
    const Case cases[] = {
        {"清单.xlsx", "list.csv", "list.csv.xlsx"},
        {"清单.xlsx", "list.csv", "list.csv.xlsx", true},
        {"清单.xlsx", "list", "list.xlsx"},
        {"清单.xlsx", "list.xlsx", "list.xlsx"},
        {"清单.xlsx", "LIST.XLSX", "LIST.XLSX"},
        {"清单.xlsx", "list.", "list.xlsx"},
        {"清单.xlsx", ".xlsx", ".xlsx"},
        {"清单.xlsx", "a.b/list", "a.b/list.xlsx"},
        {"清单.xlsx", folder.filePath("a.b/list.csv"), "a.b/list.csv.xlsx"},
        {"清单.xlsx", "missing/list.csv", "missing/list.csv.xlsx"},
        {"单据.pdf", "单据.xlsx", "单据.xlsx.pdf"},
        {"单据.pdf", "单据.PDF", "单据.PDF"},
    };
    for (const auto& [kind, typed, written, clicked] : cases) {
        typist.in_dialogs.emplace_back([&] {
            QFileDialog& dialog = name_file(typist, folder.path(), typed);
            if (!clicked) return typist.press("Return");
            QPushButton* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
            QTest::mouseClick(save, Qt::LeftButton);
        });
        EXPECT_EQ(screen.ask_save_path(kind), fs::path{folder.filePath(written).toStdString()})
            << typed.toStdString() << (clicked ? " clicked" : "");
    }

    // The name of a folder opens it, whatever its name ends in.
    typist.in_dialogs.emplace_back([&] {
        QFileDialog& dialog = name_file(typist, folder.path(), "a.b");
        typist.press("Return");
        EXPECT_EQ(dialog.directory().absolutePath(), folder.filePath("a.b"));
        // The dialog is still open and now in a.b, so this name lands there.
        typist.find<QLineEdit>("fileNameEdit").setText("list.csv");
        typist.press("Return");
    });
    EXPECT_EQ(screen.ask_save_path("清单.xlsx"),
              fs::path{folder.filePath("a.b/list.csv.xlsx").toStdString()});
}

TEST_F(Desktop, TheSaveDialogAsksBeforeItReplacesTheFileThatItsEndingNames) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QTemporaryDir folder;
    // The name typed below is list.csv, which does not exist; only the completed name does.
    const fs::path earlier = folder.filePath("list.csv.xlsx").toStdString();
    std::ofstream{earlier} << "earlier";

    // No leaves the dialog open on the name that would be written, to choose again or give up.
    typist.in_dialogs.emplace_back([&] {
        QFileDialog& dialog = name_file(typist, folder.path(), "list.csv");
        // Set before Return, as the question comes up while that key is being handled.
        typist.answers = {"Alt+N"};
        typist.press("Return");
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(typist.field("fileNameEdit"), "list.csv.xlsx");
        typist.press("Esc");
    });
    EXPECT_EQ(screen.ask_save_path("清单.xlsx"), std::nullopt);
    typist.in_dialogs.emplace_back([&] {
        name_file(typist, folder.path(), "list.csv");
        typist.answers = {"Alt+Y"};
        typist.press("Return");
    });
    EXPECT_EQ(screen.ask_save_path("清单.xlsx"), earlier);
    // One question for each attempt, both about the completed name.
    EXPECT_THAT(typist.take_messages(),
                ElementsAre(testing::StartsWith("list.csv.xlsx "), testing::StartsWith("list.csv.xlsx ")));
}

// Stands outside the fixture, whose typist would be made before the locale could be set.
TEST(MachineLocale, TheSaveDialogDescribesFilesAndFoldersInChineseOnAMachineWithoutChinese) {
    qputenv("LC_ALL", "C");  // before the application is made, which reads it
    Typist typist;
    const QTemporaryDir settings;
    const QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    ASSERT_TRUE(QDir{folder.path()}.mkdir("往年"));
    QFile earlier{folder.filePath("去年.xlsx")};
    // Flushed before the time is set, as a write left for `close` would change the time again.
    ASSERT_TRUE(earlier.open(QFile::WriteOnly) && earlier.write("abc") == 3 && earlier.flush());
    ASSERT_TRUE(earlier.setFileTime({{2027, 1, 5}, {10, 0}}, QFile::FileModificationTime));
    earlier.close();

    std::vector<std::string> shown;
    typist.in_dialogs.emplace_back([&] {
        auto& dialog = dynamic_cast<QFileDialog&>(typist.front());
        dialog.setDirectory(folder.path());
        const auto& model = *dialog.findChild<QFileSystemModel*>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount(model.index(folder.path())) == 2; }));
        const auto columns = [&](const QString& path, std::initializer_list<int> numbers) {
            for (const int column : numbers)
                shown.push_back(model.index(path).siblingAtColumn(column).data().toString().toStdString());
        };
        // `fileName` gives the whole path that the QFile was made with. In this model column 1 is
        // the size, 2 the type and 3 the time of the last change.
        columns(earlier.fileName(), {1, 3});
        columns(folder.filePath("往年"), {2});
        columns("/", {2});
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(DesktopScreen{}.ask_save_path("清单.xlsx"), std::nullopt);
    EXPECT_THAT(shown, ElementsAre("3 字节", "2027/1/5 10:00", "文件夹", "驱动器"));
}

TEST_F(Desktop, TheSaveDialogShowsTheSizeKindAndDateOfAFileWhole) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QTemporaryDir folder;
    std::ofstream{folder.filePath("上月.xlsx").toStdString()} << std::string(12'000, 'x');
    typist.in_dialogs.emplace_back([&] {
        auto& dialog = dynamic_cast<QFileDialog&>(typist.front());
        dialog.setDirectory(folder.path());
        const auto& model = *dialog.findChild<QFileSystemModel*>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount(model.index(folder.path())) == 1; }));
        const auto& view = typist.find<QTreeView>("treeView");
        // The margins that an item view leaves on each side of a text.
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        for (const int column : {1, 2, 3}) {
            const QString text =
                model.index(folder.filePath("上月.xlsx")).siblingAtColumn(column).data().toString();
            // An item view shortens a text that does not fit, so the column has to hold the text
            // and a margin on both sides.
            EXPECT_GE(view.columnWidth(column), view.fontMetrics().horizontalAdvance(text) + 2 * margin)
                << text.toStdString();
        }
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(screen.ask_save_path("清单.xlsx"), std::nullopt);
}

TEST_F(Desktop, AWindowOpenedFromAnotherStaysInFrontOfIt) {
    // Taken before the picker opens and becomes the front window. The transient parent tells the
    // window manager which window to keep the other above.
    const QWindow* opener = typist.front().windowHandle();
    runtime.open("w_picker");
    ASSERT_EQ(typist.front_name(), "w_picker");
    EXPECT_EQ(typist.front().windowHandle()->transientParent(), opener);
    EXPECT_EQ(typist.front().windowType(), Qt::Dialog);
}

TEST_F(Desktop, AMissingHelpPageIsReported) {
    screen.open_page("/nowhere/import.html");
    EXPECT_THAT(typist.take_messages(), ElementsAre("找不到帮助页面：/nowhere/import.html"));
}

}  // namespace
}  // namespace buydesk::test

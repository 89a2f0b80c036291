#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/desktop_screen.h"
#include "desktop/sheet.h"
#include "framework/document_type.h"
#include "host/main_window.h"
#include "host/sample_company.h"
#include "tests/desktop/text_places.h"
#include "tests/desktop/typist.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

using testing::ElementsAre;
constexpr std::string_view saved = "保存成功!";

Database sample_company(const std::string& location) {
    fill_with_sample_company(location);
    return open_database(location);
}

/// The whole program on the sample company, worked only by keys and clicks.
class Roads : public testing::Test {
protected:
    Roads() { main_window.show(); }

    std::string books(std::string_view sql, const Arguments& arguments = {}) {
        return query(workstation.sqlca(), sql, arguments);
    }

    /// Types a text and presses Enter for each of the fields that follow. An empty text keeps the field's
    /// own.
    void fill(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            typist.type(text);
            typist.press("Return");
        }
    }

    /// Presses keys that lead to `question`, says yes, and returns what is reported then.
    Texts confirm(std::string_view keys, std::string_view question) {
        typist.answers = {"Alt+Y"};
        typist.press(keys);
        Texts messages = typist.take_messages();
        EXPECT_EQ(std::erase(messages, question), 1U) << question;
        return messages;
    }

    /// Searches a list window without conditions, and opens the view window on the newest document.
    void view_newest() {
        typist.in_dialogs = {[this] { typist.press("Alt+O"); }};
        typist.press("Alt+Q End Return");
    }

    /// Audits the document in front, closes its window and returns its id.
    std::string audit(const DocumentType& type) {
        std::string id = typist.field(type.id_column);
        typist.click("cb_check");
        EXPECT_THAT(typist.take_messages(), ElementsAre(saved));
        typist.click("cb_exit");
        return id;
    }

    /// Takes a document over by a double click in the picker that `button` opens.
    void take_over(std::string_view button, const DocumentType& source, const std::string& id) {
        typist.click(button);
        const Grid& offered =
            workstation.runtime().find_open(typist.front_name())->control<Grid>("dw_master");
        typist.double_click_cell("dw_master", offered.find(source.id_column, id), source.id_column);
    }

    /// Checks what every window owes its user, on the one in front.
    /// A window that asks for one figure opens on the one that it proposes.
    void expect_usable(std::string_view name, bool asks_for_a_figure = false) {
        ASSERT_EQ(typist.front_name(), name);
        SCOPED_TRACE(name);
        QWidget& window = typist.front();
        EXPECT_NE(window.windowTitle(), "");
        EXPECT_LE(window.minimumSizeHint().width(), 1366);
        EXPECT_LE(window.minimumSizeHint().height(), 700);
        // It opens where a stray key writes over nothing.
        const auto* field = qobject_cast<const QLineEdit*>(window.focusWidget());
        if (field && !asks_for_a_figure) {
            EXPECT_TRUE(field->text().isEmpty() || field->isReadOnly()) << field->objectName().toStdString();
        }
        if (const auto* list = qobject_cast<const QComboBox*>(window.focusWidget())) {
            EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();
        }
        QSet<QKeySequence> alt_keys;
        for (const QWidget* part : window.findChildren<QWidget*>(QRegularExpression{"^(cb|dw|htb)_"})) {
            if (!part->isVisible() || part->focusPolicy() == Qt::NoFocus) continue;
            const std::string part_name = part->objectName().toStdString();
            EXPECT_NE(part->accessibleName(), "") << part_name;
            const auto* button = qobject_cast<const QAbstractButton*>(part);
            if (!button) continue;
            typist.tab_to(part_name);
            EXPECT_FALSE(alt_keys.contains(button->shortcut())) << part_name << " shares its Alt key";
            if (!button->shortcut().isEmpty()) alt_keys.insert(button->shortcut());
            // A key of its own, underlined in its text or named in its tooltip.
            const QString key = button->shortcut().isEmpty()
                                    ? QString{button->toolTip().contains("PageUp") ? "PageUp" : "PageDown"}
                                    : button->shortcut().toString();
            EXPECT_TRUE(button->text().contains(u'&') || button->toolTip().contains(key))
                << part_name << " has no key that its tooltip names";
        }
    }

    /// Esc, and No if it is asked whether to save.
    void leave() {
        typist.answers = {"Alt+N"};
        typist.press("Esc");
        typist.answers.clear();
        EXPECT_THAT(typist.take_messages(), testing::Each(testing::StartsWith("保存当前")));
    }

    Typist typist;
    ScratchDatabase database;
    DesktopScreen screen;
    Workstation workstation{sample_company(database.location()), screen};
    MainWindow main_window{workstation, "示例"};
};

TEST_F(Roads, AnOrderLivesItsWholeLifeByKeyboard) {
    typist.press("Alt+1 1 F4");
    typist.type("02");
    typist.press("Return Return");
    const std::string id = typist.field("iorder_id");
    const auto stored = [&] { return books("SELECT stat_flag, amt FROM Tiorder WHERE iorder_id = ?", {id}); };
    EXPECT_EQ(typist.field("vendor_id"), "V002");
    fill({"20260301", "2026/3/9", "", "P2001", "10", "20.5"});
    typist.press("F2");
    fill({"P2002", "4"});
    typist.type("33");
    typist.press("Alt+S");
    EXPECT_THAT(typist.take_messages(), ElementsAre(saved));
    EXPECT_EQ(stored(), "0|337");
    typist.press("Alt+G Esc Esc");  // the first Esc leaves the cell
    EXPECT_THAT(typist.take_messages(), ElementsAre(saved));

    typist.press("Alt+1 3");
    view_newest();
    ASSERT_EQ(typist.field("iorder_id"), id);
    EXPECT_EQ(typist.field("stat_flag"), "已审核");
    typist.tab_to("cb_break");
    const auto stray_enter = [&](std::string_view keys, std::string_view question) {
        typist.answers = {"Return"};
        typist.press(keys);
        EXPECT_THAT(typist.take_messages(), ElementsAre(question));
        return stored();
    };
    EXPECT_EQ(stray_enter("Alt+D", "删除当前单据？"), "1|337");
    EXPECT_EQ(stray_enter("Alt+R", "取消审核？"), "1|337");
    EXPECT_EQ(stray_enter("Return", "强制完成订单？"), "1|337");
    confirm("Return", "强制完成订单？");
    EXPECT_EQ(stored(), "2|337");
    EXPECT_EQ(stray_enter("Space", "解除完成标志？"), "2|337");
    confirm("Space", "解除完成标志？");
    EXPECT_EQ(stored(), "1|337");
    EXPECT_THAT(confirm("Alt+R", "取消审核？"), ElementsAre("取消审核成功！"));

    typist.tab_to("qty");
    typist.type("2");
    typist.press("Down Ctrl+Del Alt+S");
    EXPECT_THAT(typist.take_messages(), ElementsAre(saved));
    EXPECT_EQ(stored(), "0|41");
    EXPECT_THAT(confirm("Alt+D", "删除当前单据？"), ElementsAre(saved));
    EXPECT_EQ(stored(), "");
}

TEST_F(Roads, AnOrderIsReceivedPartlyReturnedAndInvoiced) {
    const auto in_stock = [&] {
        return *Decimal::parse(books("SELECT qty FROM Tbatch_stock WHERE product_id = 'P1001'"));
    };
    const Decimal before = in_stock();

    typist.click("w_iorder_input");
    fill({"V001", "", "", "", "P1001", "10", "60"});
    const std::string order = audit(order_type);

    typist.click("w_import_input");
    typist.type("V001");
    take_over("cb_order", order_type, order);
    const std::string receipt = audit(receipt_type);
    EXPECT_EQ(books("SELECT stat_flag FROM Tiorder WHERE iorder_id = ?", {order}), "2");

    typist.click("w_bimport_input");
    typist.type("V001");
    take_over("cb_import", receipt_type, receipt);
    ASSERT_EQ(typist.focus(), "qty") << "the picker leaves the cursor on the quantity of the first line";
    typist.type("3");
    const std::string returned = audit(return_type);
    EXPECT_EQ(in_stock(), before + 7);

    typist.click("w_cinvoice_input");
    fill({"V001", "", "88001234"});
    take_over("cb_order", receipt_type, receipt);
    take_over("cb_bimport", return_type, returned);
    const std::string invoice = audit(invoice_type);

    EXPECT_EQ(books("SELECT amt FROM Tcinvoice WHERE cinvoice_id = ?", {invoice}), "420");
    EXPECT_EQ(books("SELECT back_qty, invoice_qty, invoice_amt FROM Timport_product WHERE import_id = ?",
                    {receipt}),
              "3|10|600");
    EXPECT_EQ(books("SELECT amt FROM Tpay_account WHERE orgbill_id IN (?, ?) ORDER BY orgbill_type",
                    {receipt, returned}),
              "600; -180");
}

TEST_F(Roads, DocumentsToLookOverOpenWhereAKeyChangesNothingAndArePagedThrough) {
    typist.click("w_iorder_check");
    const std::string first = typist.field("iorder_id");
    const std::string vendor = typist.field("vendor_id");
    typist.type("9");
    typist.press("PgDown");  // nothing has changed, so nothing is asked
    EXPECT_NE(typist.field("iorder_id"), first);
    typist.tab_to("vendor_id");
    typist.press("PgUp");
    EXPECT_EQ(typist.field("iorder_id"), first);
    EXPECT_EQ(typist.field("vendor_id"), vendor);
    typist.press("Esc");

    typist.click("w_iorder_list");
    view_newest();
    const std::string newest = typist.field("iorder_id");
    typist.type("9");
    typist.press("PgUp");
    EXPECT_NE(typist.field("iorder_id"), newest);
    typist.press("PgDown");
    EXPECT_EQ(typist.field("iorder_id"), newest);
}

TEST_F(Roads, ListsOpenWithTheirNumbersInSightAndMarkOnlyThoseTooWideForTheirColumn) {
    for (const DocumentType* type : {&receipt_type, &invoice_type}) {
        typist.click(type->list_window());
        typist.front().resize(1100, 700);  // narrower than the columns at their ease
        typist.in_dialogs = {[this] { typist.press("Alt+O"); }};
        typist.press("Alt+Q");
        SCOPED_TRACE(type->list_window());
        auto& sheet = typist.find<Sheet>("dw_list");
        const auto right_edge = [&](int section) {
            return sheet.columnViewportPosition(section) + sheet.columnWidth(section);
        };
        for (int section = 0; section < sheet.cells().columnCount(); ++section) {
            if (is_number(sheet.cells().column(section).type)) {
                EXPECT_LE(right_edge(section), sheet.viewport()->width())
                    << sheet.cells().column(section).name;
            }
        }

        const auto drawn = [&] {
            TextRecorder recorder{typist.front().size()};
            typist.front().render(&recorder);
            Texts texts;
            for (const auto& [text, place] : recorder.places.texts) texts.push_back(text);
            return texts;
        };
        const int amt = sheet.cells().section_of("amt");
        const std::string amount = typist.cell("dw_list", 1, "amt");
        const std::string total = sheet.cells().total_text(amt).toStdString();
        const int name = sheet.cells().section_of("vendor_name");
        const int half_out = sheet.viewport()->width() - right_edge(amt) + sheet.columnWidth(amt) / 2;
        sheet.setColumnWidth(name, sheet.columnWidth(name) + half_out);
        EXPECT_THAT(drawn(), testing::AllOf(testing::Contains(amount), testing::Contains(total),
                                            testing::Not(testing::Contains(testing::StartsWith("#")))));
        sheet.setColumnWidth(amt, sheet.fontMetrics().horizontalAdvance(to_qt(amount)) / 2);
        EXPECT_THAT(drawn(), testing::AllOf(testing::Not(testing::Contains(amount)),
                                            testing::Contains(testing::StartsWith("#"))));
        typist.press("Esc");
    }
}

TEST_F(Roads, AnExportWritesASpreadsheetUnderTheNameThatItReports) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QTemporaryDir folder;
    const std::filesystem::path written = folder.filePath("list.csv.xlsx").toStdString();
    std::filesystem::create_symlink(database.location(), folder.filePath("books.xlsx").toStdString());
    typist.click("w_import_list");
    typist.in_dialogs = {[this] { typist.press("Alt+O"); }};
    typist.press("Alt+Q");
    const int rows = workstation.runtime().find_open("w_import_list")->control<Grid>("dw_list").row_count();
    ASSERT_GT(rows, 0);
    // Exports under the name typed, and answers the question whether to replace a file with `answer`.
    const auto export_as = [&](std::string_view typed, std::string_view answer = "") {
        typist.in_dialogs = {[&] {
            typist.find<QLineEdit>("fileNameEdit").setText(folder.filePath(to_qt(typed)));
            if (!answer.empty()) typist.answers = {std::string{answer}};
            typist.press("Return");
            if (answer == "Alt+N") typist.press("Esc");
        }};
        typist.press("Alt+O");
        return typist.take_messages();
    };

    EXPECT_THAT(export_as("list.csv"),
                ElementsAre(concat("已导出 ", std::to_string(rows), " 行到 ", written.string())));
    QFile book{to_qt(written.string())};
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.read(4) == "PK\3\4");  // a spreadsheet is a zip archive
    EXPECT_FALSE(std::filesystem::exists(folder.filePath("list.csv").toStdString()));

    std::filesystem::resize_file(written, 2);
    EXPECT_THAT(export_as("list.csv", "Alt+N"), ElementsAre(testing::StartsWith("list.csv.xlsx ")));
    EXPECT_EQ(std::filesystem::file_size(written), 2U);

    const std::string books = folder.filePath("books.xlsx").toStdString();
    EXPECT_THAT(export_as("books", "Alt+Y"),
                ElementsAre(testing::StartsWith("books.xlsx "),
                            concat("不能导出到数据库文件 ", books, "，请另选文件名！")));
}

TEST_F(Roads, TheTrackbarSpringsBackFromARefusedMove) {
    typist.click("w_iorder_check");
    const std::string first = typist.field("iorder_id");
    typist.tab_to("vendor_id");
    typist.type("nobody");
    auto& trackbar = typist.find<QSlider>("htb_1");
    const auto click_far_end = [&] {
        const QPoint end =
            trackbar.mapTo(&typist.front(), QPoint{trackbar.width() - 2, trackbar.height() / 2});
        QTest::mouseClick(typist.front().windowHandle(), Qt::LeftButton, {}, end);
    };
    click_far_end();
    EXPECT_EQ(typist.take_messages().size(), 1U);
    EXPECT_EQ(trackbar.sliderPosition(), 0);
    EXPECT_EQ(typist.field("iorder_id"), first);
    click_far_end();
    EXPECT_NE(typist.field("iorder_id"), first);
}

TEST_F(Roads, TheTrackbarLetGoWhereItStandsAsksAsAnyMove) {
    typist.click("w_iorder_check");
    const std::string clerk = typist.field("duty_person");
    typist.click("duty_person");
    typist.type("x");
    auto& trackbar = typist.find<QSlider>("htb_1");
    const QPoint thumb = trackbar.mapTo(&typist.front(), QPoint{2, trackbar.height() / 2});
    typist.answers = {"Alt+N"};
    QTest::mousePress(typist.front().windowHandle(), Qt::LeftButton, {}, thumb);
    QTest::mouseRelease(typist.front().windowHandle(), Qt::LeftButton, {}, thumb);
    EXPECT_THAT(typist.take_messages(), ElementsAre("保存当前采购订单？"));
    EXPECT_EQ(typist.field("duty_person"), clerk);
    EXPECT_EQ(trackbar.value(), 0);
}

TEST_F(Roads, EveryWindowOfTheMenuOpensAndIsWithinReachOfTheKeys) {
    for (const Menu& menu : main_menu()) {
        for (const MenuEntry& entry : menu.entries) {
            typist.click(entry.window);
            expect_usable(entry.window);
            leave();
            ASSERT_EQ(typist.front_name(), "w_main") << entry.window;
        }
    }
}

TEST_F(Roads, SoIsEveryWindowThatAnotherOpens) {
    for (const DocumentType* type : document_types) {
        typist.click(type->list_window());
        view_newest();
        expect_usable(type->window(WindowKind::view));
        leave();
        leave();
    }
    for (const auto& [entry, picker] :
         {std::pair{"w_import_input", "w_iorder_select"}, {"w_cinvoice_input", "w_import_select"}}) {
        typist.click(entry);
        typist.type("V001");
        typist.click("cb_order");
        expect_usable(picker);
        leave();
        leave();
    }
    // An audited receipt without an invoice makes one, which waits for the invoice's number.
    typist.click("w_import_list");
    view_newest();
    for (int back = 0; back < 5 && typist.field("stat_flag") != "已审核"; ++back) typist.press("PgUp");
    typist.press("Alt+I");
    EXPECT_EQ(typist.focus(), "invoice_id");
    expect_usable("w_cinvoice_delete");
    leave();
    for (const auto& [key, window] : {std::pair{"Alt+F", "w_pay_delete"}, {"Alt+P", "w_print"}}) {
        typist.press(key);
        expect_usable(window);
        leave();
    }
    leave();
    for (const auto& [key, dialog] : {std::pair{"Alt+Q", "w_query"}, {"Alt+P", "w_sort"}}) {
        typist.in_dialogs = {[&] {
            expect_usable(dialog);
            leave();
        }};
        typist.press(key);
    }
    leave();
    typist.click("w_iorder_check");
    for (const auto& [key, window] : {std::pair{"F3", "w_base_product_select"},
                                      {"F5", "w_packunit_input"},
                                      {"F6", "w_productshow"},
                                      {"F7", "w_importprice_select"}}) {
        typist.press(key);
        expect_usable(window, std::string_view{window} == "w_packunit_input");
        leave();
    }
    leave();
    for (const char* dialog : {"w_graph_cusselect", "w_graph_proselect"}) {
        typist.in_dialogs = {[&] {
            expect_usable(dialog);
            leave();
        }};
        workstation.runtime().open_modal(dialog);
    }
}

TEST_F(Roads, TheProductPickersHintNamesEveryKeyThatPicks) {
    typist.click("w_iorder_check");
    typist.press("F3");
    Grid& list = workstation.runtime().find_open("w_base_product_select")->control<Grid>("dw_list");
    typist.press("Insert");  // from the filter box
    typist.tab_to("dw_list");
    typist.press("Down Space");
    EXPECT_EQ(list.selected_rows().size(), 2U);
    EXPECT_THAT(typist.field("st_hint"),
                testing::AllOf(testing::HasSubstr("Insert"), testing::HasSubstr("空格"),
                               testing::HasSubstr("Shift+↑↓"), testing::HasSubstr("Ctrl+单击")));
    leave();
    leave();
}

TEST_F(Roads, AWindowLeftReturnsTheKeyboardToItsButtonHoweverItWasOpened) {
    typist.press("Alt+2 1");
    ASSERT_EQ(typist.front_name(), "w_import_input");
    leave();
    EXPECT_EQ(typist.focus(), "w_import_input") << "Enter opens again the window just left";

    typist.click("w_cinvoice_list");
    typist.press("Esc Alt+3 3");
    ASSERT_EQ(typist.front_name(), "w_bimport_list");
    typist.press("Esc");
    EXPECT_EQ(typist.focus(), "w_bimport_list");
}

TEST_F(Roads, ClosingTheMainWindowClosesAllUnlessOneObjects) {
    typist.click("w_import_list");
    workstation.runtime().open("w_iorder_input");
    typist.answers = {"Esc", "Alt+N"};
    EXPECT_FALSE(main_window.close());
    EXPECT_EQ(typist.front_name(), "w_iorder_input");
    EXPECT_TRUE(main_window.close());
    EXPECT_EQ(typist.front_name(), "");
    EXPECT_THAT(typist.take_messages(), ElementsAre("保存当前采购订单？", "保存当前采购订单？"));
}

}  // namespace
}  // namespace buydesk::test

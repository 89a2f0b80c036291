/*
 * Prints documents and saves them as PDF, with the screen object catching the output in place of a
 * printer or disk. Content is read back from the stored document and compared as plain texts. The
 * larger part concerns where a PDF may go: a chosen path is followed through its symbolic links,
 * refused when it leads to database files or into a loop, and otherwise written at the place the
 * links lead to. The tests open a document, press print and then use the buttons of the print
 * window, which stays open for further attempts.
 */
#include <fstream>

#include "tests/support/office.h"

namespace buydesk::test {
namespace {

/// A form's fields, headings, lines and total, one to a text.
Texts wording(const Printable& content) {
    // Content of another kind than a form makes std::get throw, which fails the test.
    const auto& form = std::get<PrintedForm>(content);
    Texts texts{form.title};
    for (const auto& [caption, text] : form.fields) texts.push_back(concat(caption, ":", text));
    texts.push_back(join(form.headings | std::views::transform(&PrintedForm::Heading::caption), "|"));
    for (const PrintedForm::Line& line : form.lines) texts.push_back(join(line, "|"));
    texts.push_back(join(form.total, "|"));
    return texts;
}

class Printing : public Office {
protected:
    void press_in_print_window(std::string_view button) {
        const auto window = runtime().find_open(win::w_print);
        // A failed ASSERT leaves this helper alone; the calling test runs on.
        ASSERT_TRUE(window);
        window->control<Button>(button).click();
    }
};

TEST_F(Printing, ADocumentIsPrintedAsItIsStored) {
    // Without a model and specs, the product column is expected to hold the bare name.
    change({"UPDATE Tproduct SET name = product_id || '名', unit = '个', model = NULL, specs = NULL",
            "UPDATE Tdepot SET name = '总仓'"});
    const std::string id = save(receipt_type, {{"P1", "1000", "1.005"}, {"P2", "2.5", "3"}});
    const Clerk clerk = view(receipt_type, id);
    // The 7 is typed but not saved, and the question about saving is answered no, so the form must
    // still show the stored 1,000.
    clerk.type(1, col::qty, "7");
    press(clerk, "cb_print", Answer::no);
    press_in_print_window("cb_print");

    ASSERT_EQ(screen.printed.size(), 1);
    // Amounts are 1000 × 1.005 = 1,005.00 and 2.5 × 3 = 7.50, together 1,012.50. A price shows at
    // least two decimals but keeps a third when it has one.
    EXPECT_EQ(
        wording(screen.printed[0]),
        (Texts{"采购单", "单据号:" + id, "采购日期:" + DateTime::now().date().to_string(), "状态:未审核",
               "供应商:V1", "供应商名称:甲公司", "仓库:总仓", "业务员:张三", "操作员:管理员",
               "序号|产品代码|产品名称|单位|数量|单价|金额", "1|P1|P1名|个|1,000|1.005|1,005.00",
               "2|P2|P2名|个|2.5|3.00|7.50", "合计||||1,002.5||1,012.50"}));
}

TEST_F(Printing, OrdersAndReturnsGoIntoTheChosenFile) {
    // Puts 5 of P1 into stock for the return of 3 to draw on.
    audit(receipt_type, {{"P1", "5", "2"}});
    for (const DocumentType* type : {&order_type, &return_type}) {
        press(view(*type, save(*type, {{"P1", "3", "2"}})), "cb_print");
        // No path stands for a file dialog that was cancelled: nothing may be written.
        screen.save_path.reset();
        press_in_print_window("cb_pdf");
        EXPECT_TRUE(screen.pdf_files.empty());

        screen.save_path = "a.pdf";
        press_in_print_window("cb_pdf");
        EXPECT_EQ(told(), Texts{"已保存到 a.pdf"});
        // The file is recorded under its full path although a relative one was chosen. Extracting
        // it empties the map, which the check at the start of the next round needs.
        const Texts texts =
            wording(screen.pdf_files.extract(std::filesystem::canonical(".") / "a.pdf").mapped());
        EXPECT_EQ(texts.front(), type->noun);
        EXPECT_THAT(texts.back(), testing::EndsWith("|3||6.00"));
    }
}

TEST_F(Printing, NoPdfIsSavedOverTheOpenBooks) {
    if (on_postgresql()) GTEST_SKIP() << "The books are on the server, and no file of theirs is at hand.";
    press(view(order_type, save(order_type, {{"P1", "3", "2"}})), "cb_print");
    const std::filesystem::path books_file = location();
    const std::filesystem::path link = books_file.parent_path() / "journal.pdf";
    // The link has a harmless name but leads to the journal beside the books, so comparing the
    // chosen name alone would miss it.
    std::filesystem::create_symlink(concat(books_file.filename().native(), "-journal"), link);
    for (const std::filesystem::path& target :
         {books_file, books_file.parent_path() / "." / books_file.filename(),
          std::filesystem::path{concat(books_file.native(), "-wal")}, link}) {
        screen.save_path = target;
        press_in_print_window("cb_pdf");
        // The message repeats the path as the user chose it, not the one it resolves to.
        EXPECT_EQ(told(), Texts{concat("不能保存到数据库文件 ", target.string(), "，请另选文件名！")});
    }
    EXPECT_TRUE(screen.pdf_files.empty());
}

TEST_F(Printing, NoPdfIsSavedOverAnyBooks) {
    press(view(order_type, save(order_type, {{"P1", "3", "2"}})), "cb_print");
    const ScratchFolder folder;
    const std::filesystem::path other = folder.path() / "g.db";
    // Creates a second set of books that this seat is not working in. They need the same
    // protection, as do the journal and write-ahead log names beside them.
    open_database(other.string());
    std::filesystem::create_symlink("g.db-wal", folder.path() / "link.pdf");
    for (const std::filesystem::path& target :
         {other, folder.path() / "g.db-journal", folder.path() / "link.pdf"}) {
        screen.save_path = target;
        press_in_print_window("cb_pdf");
        EXPECT_EQ(told(), Texts{concat("不能保存到数据库文件 ", target.string(), "，请另选文件名！")});
    }
    EXPECT_TRUE(screen.pdf_files.empty());

    // A link that climbs out of a linked folder leads where the system takes it, not back to g.db as its
    // name reads: the PDF goes where the refusal looked.
    std::filesystem::create_directories(folder.path() / "deep/in");
    // Following the links, in/up.pdf is deep/in/up.pdf, and ../g.db from there is deep/g.db.
    // Shortening the text in/../g.db first would give the g.db of the outer folder and a wrong
    // refusal.
    std::filesystem::create_directory_symlink("deep/in", folder.path() / "in");
    std::filesystem::create_symlink("../g.db", folder.path() / "deep/in/up.pdf");
    screen.save_path = folder.path() / "in/up.pdf";
    press_in_print_window("cb_pdf");
    EXPECT_EQ(told(), Texts{concat("已保存到 ", screen.save_path->string())});
    ASSERT_EQ(screen.pdf_files.size(), 1U);
    // The folder is made canonical because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(screen.pdf_files.begin()->first, std::filesystem::canonical(folder.path()) / "deep/g.db");
}

TEST_F(Printing, APdfGoesThroughALinkAndNotIntoALoop) {
    namespace fs = std::filesystem;
    press(view(order_type, save(order_type, {{"P1", "3", "2"}})), "cb_print");
    const ScratchFolder scratch;
    const fs::path folder = fs::canonical(scratch.path());
    std::ofstream{folder / "a.pdf"} << "former";
    fs::create_directory(folder / "made");
    fs::create_symlink("a.pdf", folder / "link.pdf");
    // Its target does not exist yet, but the folder made does, so the PDF can be created there.
    fs::create_symlink("made/new.pdf", folder / "dangling.pdf");
    // Three kinds of loop follow: a link to itself, two links to each other, and a folder link
    // that is passed through on the way to a file.
    fs::create_symlink("loop.pdf", folder / "loop.pdf");
    fs::create_symlink("b.pdf", folder / "a-b.pdf");
    fs::create_symlink("a-b.pdf", folder / "b.pdf");
    fs::create_directory_symlink("ring", folder / "ring");

    // Each target is paired with the file that must be written; nullopt means that it must be
    // refused.
    const std::pair<fs::path, std::optional<fs::path>> cases[] = {
        {folder / "link.pdf", folder / "a.pdf"}, {folder / "dangling.pdf", folder / "made/new.pdf"},
        {folder / "loop.pdf", std::nullopt},     {folder / "a-b.pdf", std::nullopt},
        {folder / "ring/a.pdf", std::nullopt},
    };
    for (const auto& [target, written] : cases) {
        screen.save_path = target;
        press_in_print_window("cb_pdf");
        if (written) {
            EXPECT_EQ(told(), Texts{concat("已保存到 ", target.string())});
            // Removing the expected file leaves the map empty, so the check after both branches
            // also catches a PDF written anywhere else.
            EXPECT_EQ(screen.pdf_files.erase(*written), 1) << target;
        } else {
            EXPECT_EQ(told(), Texts{concat("不能保存到 ", target.string(),
                                           "，路径中的链接成环或层数过多，请另选文件名！")});
        }
        EXPECT_TRUE(screen.pdf_files.empty()) << target;
    }
}

TEST_F(Printing, ADocumentThatIsNotStoredGetsAMessage) {
    // Declining to save leaves a new order with nothing stored to print, so a message appears and
    // the print window does not open.
    EXPECT_EQ(press(enter(order_type, {{"P1", "3", "2"}}), "cb_print", Answer::no),
              (Texts{"数据已改变，保存否？", "单据尚未保存或已被删除，不能打印！"}));
    EXPECT_FALSE(runtime().find_open(win::w_print));
}

}  // namespace
}  // namespace buydesk::test

/*
 * Tests the search, sort and spreadsheet export offered by a list window, here that of the orders.
 * The fixture stores two orders with three lines, opens the list and makes a scratch folder for
 * exports. Dialogs are answered by handlers queued on the shared screen before a button is
 * pressed, and the path to save to is put there in the same way. Exported books are unpacked again
 * and their XML is searched. The later tests are about where an export may write: a failed or
 * refused one has to leave the files and links as they were.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/grid_services/spreadsheet.h"
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using Fields = std::vector<std::pair<std::string_view, std::string>>;

std::string contents(const fs::path& file) {
    return (std::stringstream{} << std::ifstream{file}.rdbuf()).str();
}

// P2 gets a name that looks like a formula and holds a quote, both LIKE wildcards and a backslash.
// The two orders lie on either side of a midnight, one in its last second and one at the start of
// the next day. The folder carries the process id, so that test runs side by side do not share it.
class GridServices : public Office {
protected:
    GridServices() {
        change({R"(UPDATE Tproduct SET name = '=1+1 O''K 5%_\' WHERE product_id = 'P2')"});
        audit(order_type, {{"P1", "9", "0.07"}, {"P2", "10", "2"}});
        save(order_type, {{"P1", "1234567890.123", "98765.4321"}}, "V2");
        change({"UPDATE Tiorder SET orderdate = '2026-03-01 23:59:59' WHERE vendor_id = 'V1'",
                "UPDATE Tiorder SET orderdate = '2026-03-02' WHERE vendor_id = 'V2'"});
        fs::create_directory(folder);
    }
    ~GridServices() override { fs::remove_all(folder); }

    static void fill(Grid& form, const Fields& fields) {
        for (const auto& [column, text] : fields) type_into(form, 1, column, text);
        form.window().control<Button>("cb_ok").click();
    }
    /// The quantities of the lines found.
    std::string search(const Fields& fields, std::string_view match = "rb_contains") {
        // The dialog opens within the press below, so the handler may refer to the arguments of
        // this call. Without it queued first, there would be nobody to fill in the conditions.
        screen.in_dialogs.emplace_back([&](Window& dialog) {
            dialog.control<RadioButton>(match).check();
            fill(dialog.control<Grid>("dw_query"), fields);
        });
        list.press("cb_query");
        return cells(found, {col::qty});
    }
    std::string sheet(int number, const fs::path& book) const {
        // The book is unpacked by a program of its own, so the test also shows that another reader
        // accepts the file. The pipe is closed by its deleter.
        const std::string command =
            concat("unzip -p ", book.string(), " xl/worksheets/sheet", std::to_string(number), ".xml");
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe{popen(command.c_str(), "r"), pclose};
        std::string xml;
        for (int c = 0; (c = std::fgetc(pipe.get())) != EOF;) xml += static_cast<char>(c);
        return xml;
    }
    std::string sheet(int number) const { return sheet(number, file); }
    /// Every name in the folder, and where each link among them leads.
    std::map<fs::path, fs::path> names() const {
        std::map<fs::path, fs::path> found;
        // The iterator does not descend into linked folders, so a link to a folder is one entry
        // and a ring of links does no harm. A plain file or folder is paired with an empty path,
        // and a link with its target just as it was written.
        for (const auto& entry : fs::recursive_directory_iterator{folder})
            found[entry.path()] = entry.is_symlink() ? fs::read_symlink(entry) : fs::path{};
        return found;
    }

    // The order of these members counts: the grid is taken from the list window, and the file's
    // path from the folder.
    const Clerk list{runtime().open(order_type.list_window())};
    Grid& found = list.window().control<Grid>("dw_list");
    const fs::path folder =
        fs::temp_directory_path() / concat("buydesk-export-test-", std::to_string(getpid()));
    const fs::path file = folder / "orders.xlsx";
};

TEST_F(GridServices, SearchCombinesConditionsAndTakesTextLiterally) {
    // Conditions are joined by "and": from 9.5 up leaves 10 and the large quantity, and an amount
    // up to 20 leaves only 10. The range of one day finds the order of 23:59:59 but not that of
    // the next midnight. Case does not matter, while an underscore or a quote stands for itself:
    // no vendor's name has an underscore, so that search finds nothing.
    const std::pair<Fields, std::string> cases[] = {
        {{}, "9; 10; 1234567890.123"},
        {{{"orderdate_from", "20260301"}, {"orderdate_to", "20260301"}}, "9; 10"},
        {{{"qty_from", "9.5"}, {"amt_to", "20"}}, "10"},
        {{{"stat_flag", "1"}, {"product_id", "p1"}}, "9"},
        {{{"name", R"(o'k 5%_\)"}}, "10"},
        {{{"vendor_name", "_"}}, ""},
        {{{"name", "' OR ''='"}}, ""},
    };
    for (const auto& [fields, lines] : cases) EXPECT_EQ(search(fields), lines);
    // With this choice a part of a name is not enough, whereas the whole name is found.
    EXPECT_EQ(search({{"name", "米"}}, "rb_equals"), "");
    EXPECT_EQ(search({{"name", "大米"}, {"vendor_id", "V1"}}, "rb_equals"), "9");
    EXPECT_EQ(told(), Texts{});
}

TEST_F(GridServices, SearchKeepsItsConditionsWhenOneIsRefused) {
    screen.in_dialogs.emplace_back([&](Window& dialog) {
        Grid& form = dialog.control<Grid>("dw_query");
        fill(form, {{"vendor_id", "V1"}, {"qty_from", "10"}, {"qty_to", "9"}});
        // The refusal leaves the dialog open with its fields as they were, so it is enough to
        // empty the one at fault. The result shows that V1 still applies: without it the large
        // quantity of V2 would be found too.
        EXPECT_EQ(told(), Texts{"“数量”的起始值不能大于截止值！"});
        fill(form, {{"qty_to", ""}});
    });
    list.press("cb_query");
    EXPECT_EQ(cells(found, {col::qty}), "10");
}

TEST_F(GridServices, SortsBySeveralColumns) {
    search({});
    screen.in_dialogs.emplace_back([](Window& dialog) {
        fill(dialog.control<Grid>("dw_sort"),
             {{"column_1", "product_id"}, {"column_2", "qty"}, {"direction_2", "desc"}});
    });
    list.press("cb_sort");
    // The two lines of P1 come first, the larger quantity ahead of 9. The second column only
    // decides between lines that are equal in the first.
    EXPECT_EQ(cells(found, {col::qty}), "1234567890.123; 9; 10");
}

TEST_F(GridServices, ExportWritesEachValueAsWhatItIs) {
    search({});
    screen.save_path = file;
    list.press("cb_saveas");
    const std::string xml = sheet(1);
    // A caption, a word for a code, a day without its time, a number, and an amount too long for a number.
    for (const char* cell : {"<t>订货日期</t>", "<t>已审核</t>", "<v>46082</v>", "<v>1234567890.123</v>",
                             "<t>121,932,631,124,783.4171483</t>", "<t>=1+1 O'K"}) {
        EXPECT_THAT(xml, HasSubstr(cell));
    }
    // The name that begins with "=1+1" must arrive as text. A formula element would make the
    // spreadsheet program calculate it.
    EXPECT_THAT(xml, Not(HasSubstr("<f>")));
}

TEST_F(GridServices, ExportGoesOnToFurtherSheets) {
    search({});
    // At most 2 rows to a sheet, so the three lines take two sheets: both lines of V1 on the
    // first, that of V2 on the second, below captions of its own.
    export_spreadsheet(found, file, {}, 2);
    EXPECT_THAT(sheet(1), AllOf(HasSubstr("<t>P2</t>"), Not(HasSubstr("<t>V2</t>"))));
    EXPECT_THAT(sheet(2),
                AllOf(HasSubstr("<t>单据号</t>"), HasSubstr("<t>V2</t>"), Not(HasSubstr("<t>V1</t>"))));
}

TEST_F(GridServices, AFailedExportLeavesTheFormerFileAndNothingElse) {
    search({});
    // Many equal rows make the unpacked sheet far larger than the packed book, which leaves room
    // for limits between the two sizes.
    for (int copies = 0; copies < 200; ++copies)
        found.append().copy(found.row(1), {col::iorder_id, col::name});
    export_spreadsheet(found, file, {});
    // Measured on a successful export, so that the limits below fit the real size whatever the
    // format adds.
    const std::size_t unpacked_size = sheet(1).size();
    std::ofstream{file} << "former";
    screen.save_path = file;

    // A limit on the size of files stands in for a full disk. The larger ones leave room for the packed
    // file, but not for the scratch files that it is packed from.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    for (const std::size_t room : {std::size_t{100}, unpacked_size / 2, unpacked_size - 10}) {
        // Only the soft limit is lowered. The hard one stays, or the usual limit could not be
        // restored.
        const rlimit limited{room, usual.rlim_max};
        // By default the signal sent on passing the limit ends the process. Ignored, it lets the
        // write fail with an error that the export can report.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        list.press("cb_saveas");
        // Lifted before anything is checked, so that the test's own output is not held to the
        // limit.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);

        EXPECT_THAT(told(), ElementsAre(HasSubstr("导出失败"))) << room;
        // The old file still has its six bytes and is alone in the folder, so no half-written book
        // or draft was left behind.
        EXPECT_EQ(fs::file_size(file), std::string_view{"former"}.size());
        EXPECT_EQ(std::distance(fs::directory_iterator{folder}, {}), 1);
    }
}

TEST_F(GridServices, ExportWritesNothingOverTheOpenBooksHoweverTheyAreNamed) {
    if (on_postgresql()) GTEST_SKIP() << "The books are on the server, and no file of theirs is at hand.";
    search({});
    const fs::path books_file = location();
    const auto files_beside_books = [&] {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator{books_file.parent_path()}) names.insert(entry.path());
        return names;
    };
    const std::set<fs::path> before = files_beside_books();
    // The log beside the books has to be there, or the targets that name it would not test an
    // existing file.
    ASSERT_TRUE(before.contains(concat(books_file.native(), "-wal")));
    const std::set<fs::path> locked = books_files_locked(books_file);
    // An empty set would make the comparison at the end pass without proving anything.
    ASSERT_FALSE(locked.empty());
    fs::create_symlink(books_file, folder / "link.xlsx");
    fs::create_directory_symlink(books_file.parent_path(), folder / "books");
    // A hard link is a second name for the same file and has no path to follow, so comparing
    // resolved paths cannot reveal it.
    fs::create_hard_link(books_file, folder / "hard.xlsx");  // to be told without opening it

    const fs::path targets[] = {
        books_file,
        fs::relative(books_file),
        folder / ".." / books_file.parent_path().filename() / books_file.filename(),
        folder / "link.xlsx",
        folder / "hard.xlsx",
        folder / "books" / books_file.filename(),
        folder / "books" / concat(books_file.filename().native(), "-wal"),
        folder / "books" / concat(books_file.filename().native(), "-shm"),
        concat(books_file.native(), "-journal"),  // not there, but the engine would make it there
    };
    for (const fs::path& target : targets) {
        screen.save_path = target;
        list.press("cb_saveas");
        EXPECT_EQ(told(), Texts{concat("不能导出到数据库文件 ", target.string(), "，请另选文件名！")});
    }
    EXPECT_EQ(files_beside_books(), before);
    // On POSIX systems, closing any descriptor of a file drops the process's record locks on it.
    // An export that opened the books just to look at them could so take away the locks the engine
    // relies on.
    EXPECT_EQ(books_files_locked(books_file), locked);  // looked at without being opened
    // Only the three links made above are in the folder, so no draft was left by the refusals.
    EXPECT_EQ(std::distance(fs::directory_iterator{folder}, {}), 3);
    EXPECT_EQ(books("SELECT count(*) FROM Tiorder_product"), "3");

    // A name that only looks like theirs is any other file.
    screen.save_path = folder / "books" / concat(books_file.filename().native(), ".xlsx");
    list.press("cb_saveas");
    EXPECT_THAT(told(), ElementsAre(HasSubstr("已导出 3 行")));
}

TEST_F(GridServices, ExportReplacesNoBooksAtAll) {
    search({});
    // Another program's books, which this one does not know of, and a copy of them named as a spreadsheet.
    const fs::path other = folder / "g.db";
    open_database(other.string());
    // Neither the name nor the identity of this copy links it to a database; only its contents can
    // tell.
    fs::copy_file(other, folder / "g.xlsx");
    fs::create_symlink("g.db-journal", folder / "link.xlsx");  // leads to where the engine would make one
    // Pairs each name with a hash of what it holds, so a changed, added or removed file is
    // noticed. The link that leads to no file reads as empty.
    const auto fingerprints = [&] {
        std::map<fs::path, std::size_t> files;
        for (const auto& entry : fs::directory_iterator{folder})
            files[entry.path()] = std::hash<std::string>{}(contents(entry.path()));
        return files;
    };
    const auto before = fingerprints();

    const fs::path targets[] = {
        other,
        fs::relative(other),
        folder / "g.xlsx",
        folder / "g.db-wal",
        folder / "g.db-shm",
        folder / "g.db-journal",
        folder / "link.xlsx",
    };
    for (const fs::path& target : targets) {
        screen.save_path = target;
        list.press("cb_saveas");
        EXPECT_EQ(told(), Texts{concat("不能导出到数据库文件 ", target.string(), "，请另选文件名！")});
    }
    EXPECT_EQ(fingerprints(), before);

    // A name that only begins as theirs is any other file.
    screen.save_path = folder / "g.db.xlsx";
    list.press("cb_saveas");
    EXPECT_THAT(told(), ElementsAre(HasSubstr("已导出 3 行")));
}

TEST_F(GridServices, ExportWritesThroughALinkAndLeavesItALink) {
    search({});
    std::ofstream{file} << "former";
    fs::create_directories(folder / "deep/in");
    fs::create_directory(folder / "made");
    fs::create_symlink("orders.xlsx", folder / "link.xlsx");
    fs::create_symlink(folder / "link.xlsx", folder / "link-to-link.xlsx");
    fs::create_symlink(folder / "made/new.xlsx", folder / "dangling.xlsx");
    fs::create_directory_symlink("deep/in", folder / "in");
    // Two links in a row: "in" leads to deep/in, and from there "../up.xlsx" is deep/up.xlsx.
    // Joining the names as text would give up.xlsx in the top folder, which is the wrong place.
    fs::create_symlink("../up.xlsx", folder / "deep/in/up.xlsx");
    const std::map<fs::path, fs::path> before = names();

    const std::pair<fs::path, fs::path> written[] = {
        {folder / "link.xlsx", file},
        {folder / "link-to-link.xlsx", file},
        {fs::relative(folder / "link.xlsx"), file},
        {folder / "dangling.xlsx", folder / "made/new.xlsx"},  // made where the link leads
        {folder / "in/up.xlsx", folder / "deep/up.xlsx"},      // climbs out of where the folder's link leads
    };
    for (const auto& [target, book] : written) {
        // Puts the folder back to the state recorded in "before", as each round may have made one
        // of these books or written over the former one.
        fs::remove(folder / "made/new.xlsx");
        fs::remove(folder / "deep/up.xlsx");
        std::ofstream{file} << "former";
        screen.save_path = target;
        list.press("cb_saveas");
        EXPECT_EQ(told(), Texts{concat("已导出 3 行到 ", target.string())});
        EXPECT_THAT(sheet(1, book), HasSubstr("<t>V2</t>")) << target;
        auto expected = before;
        // Adds the book if the export made it and changes nothing if the name was there already.
        // The empty path says that it is a plain file, not a link.
        expected.emplace(book, fs::path{});
        EXPECT_EQ(names(), expected) << target;  // the links as they were, and nothing else new
    }
}

TEST_F(GridServices, ExportRefusesANameWhoseLinksLeadNowhere) {
    search({});
    // Three kinds of loop: a link to itself, two that lead to each other, and a folder's link in
    // the middle of a path. Following any of them without a limit would never end.
    fs::create_symlink("loop.xlsx", folder / "loop.xlsx");
    fs::create_symlink("b.xlsx", folder / "a.xlsx");
    fs::create_symlink("a.xlsx", folder / "b.xlsx");
    fs::create_directory_symlink("ring", folder / "ring");
    const std::map<fs::path, fs::path> before = names();
    const fs::path targets[] = {
        folder / "loop.xlsx",
        fs::relative(folder) / "loop.xlsx",
        folder / "a.xlsx",
        folder / "ring/orders.xlsx",
    };
    for (const fs::path& target : targets) {
        screen.save_path = target;
        list.press("cb_saveas");
        EXPECT_EQ(told(), Texts{concat("不能导出到 ", target.string(),
                                       "，路径中的链接成环或层数过多，请另选文件名！")});
    }
    // The refusal comes before anything is written, so neither a book nor a draft has appeared and
    // the links are untouched.
    EXPECT_EQ(names(), before);
}

TEST_F(GridServices, ExportWritesNothingThroughAFileThatTakesTheDraftsName) {
    search({});
    const fs::path kept = folder / "kept.txt";
    std::ofstream{kept} << "kept";
    // The name that the export gives its draft, made of a fixed beginning and the process id. The
    // test must build the same name, or the export would never meet the file put there.
    const fs::path draft = folder / concat(".buydesk-export-", std::to_string(getpid()));
    for (const bool hard : {true, false}) {
        // Once as a second name of the kept file and once as a link to it. Opening the draft's
        // name for writing would empty or overwrite the kept file in both cases.
        hard ? fs::create_hard_link(kept, draft) : fs::create_symlink(kept, draft);
        screen.save_path = file;
        list.press("cb_saveas");
        EXPECT_THAT(told(), ElementsAre(HasSubstr("已导出 3 行")));
        EXPECT_EQ(contents(kept), "kept") << hard;
        // The export has to succeed all the same, with the real lines in the book.
        EXPECT_THAT(sheet(1), HasSubstr("<t>V2</t>"));
        // Frees the name for the next round, where creating the link would otherwise fail. Nothing
        // happens if the export has removed it already.
        fs::remove(draft);
    }
}

}  // namespace
}  // namespace buydesk::test

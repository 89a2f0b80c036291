/*
 * Prints forms and graphs to PDF and checks their pages, their layout and what a failure leaves
 * behind. The text is read back page by page with pdftotext, while the breaking of lines and pages
 * is checked on the layout itself, without printing. Labels between hash signs let each line be
 * counted, as "#1#" does not occur in "#10#".
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <fstream>
#include <ranges>

#include "desktop/drawing/ink.h"
#include "desktop/printing/form_layout.h"
#include "desktop/printing/printer.h"
#include "runtime/text.h"
#include "tests/desktop/typist.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

// The second field takes at most 300 bytes of `name`. A Chinese character here has three bytes in
// UTF-8, so the cut falls between characters: of 2000, which are 6000 bytes, 100 remain.
PrintedForm form_of(int lines, const std::string& name = "大米") {
    PrintedForm form{.title = "采购单",
                     .fields = {{"单据号", "CG001"}, {"供应商名称", name.substr(0, 300)}},
                     .headings = {{"序号", true}, {"产品名称"}, {"金额", true}},
                     .total = {"合计", "", "9,876,543,210.123456"},
                     .signatures = {{"审核"}}};
    for (int line = 1; line <= lines; ++line)
        form.lines.push_back({concat("#", std::to_string(line), "#"), name, "1.00"});
    return form;
}

class Paperwork : public testing::Test {
protected:
    /// Prints to a PDF file, and reads the text of each of its pages back, without blanks.
    QStringList printed(const Printable& content) {
        printer.print_to_pdf(content, file);
        QProcess reader;
        reader.start("pdftotext", {"-raw", to_qt(file.string()), "-"});
        reader.waitForFinished();
        // pdftotext ends each page with a form feed, so the part after the last one is empty and
        // has to be skipped for the count of pages to be right.
        return QString::fromUtf8(reader.readAllStandardOutput())
            .remove(' ')
            .remove('\n')
            .split('\f', Qt::SkipEmptyParts);
    }

    QByteArray file_bytes() const {
        QFile opened{file};
        return opened.open(QFile::ReadOnly) ? opened.readAll() : QByteArray{};
    }

    // The application is declared first, so that it exists before the printer and is destroyed
    // after it; `file` likewise needs `folder`.
    Typist application;
    ScratchFolder folder;
    std::filesystem::path file = folder.path() / "单据.pdf";
    Printer printer;
};

TEST_F(Paperwork, EveryPageHasTheHeadingsAndItsNumberAndTheLastTheTotal) {
    // The tags and the entity must be printed as they stand, not read as markup.
    const QStringList pages = printed(form_of(100, "<b>A&amp;B</b>"));
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        for (const QString& text :
             QStringList{"采购单", "CG001", "序号产品名称金额", QString{"第%1页，共3页"}.arg(page + 1)}) {
            EXPECT_THAT(pages[page].toStdString(), testing::HasSubstr(text.toStdString()));
        }
        EXPECT_EQ(pages[page].contains("合计9,876,543,210.123456"), page == 2);
    }
    // Exactly once over all pages: no line is lost at a page break or printed twice.
    for (int line = 1; line <= 100; ++line) {
        EXPECT_EQ(pages.join("").count(QString{"#%1#<b>A&amp;B</b>1.00"}.arg(line)), 1) << line;
    }
}

TEST_F(Paperwork, NothingIsCutOffAndTheTotalNeverStandsAlone) {
    const auto repeated = [](int times) { return QString{"长"}.repeated(times).toStdString(); };
    // No lines at all, names that need several rows, very long names, and then 10 to 19 lines, so
    // that the total meets the end of the page at different heights.
    std::vector<PrintedForm> forms{form_of(0), form_of(9, repeated(100)), form_of(2, repeated(2000))};
    for (int lines = 10; lines < 20; ++lines) forms.push_back(form_of(lines));

    for (const PrintedForm& form : forms) {
        SCOPED_TRACE(form.lines.size());
        const FormLayout layout{form, {400, 500}};
        QString names;
        for (const FormLayout::Page& page : layout.pages()) {
            double height = FormLayout::title_height;
            for (const FormLayout::Strip& strip : page) {
                height += strip.height();
                for (const FormLayout::Cell& cell : strip.cells) {
                    // The small allowance is for rounding when widths are added up.
                    EXPECT_LE(cell.left + cell.width, layout.size().width() + 0.01);
                    EXPECT_TRUE(!cell.at_right || cell.lines.size() <= 1) << "a number was broken";
                    for (const QString& line : cell.lines) EXPECT_LT(ink::width_of(line), cell.width);
                }
                if (strip.look == FormLayout::Strip::Look::ruled) names += strip.cells[1].lines.join("");
            }
            EXPECT_LE(height, layout.size().height());
            // A ruled strip belongs to a line of the form. Each page must have one, also the page
            // with the total, unless the form has no lines.
            EXPECT_EQ(std::ranges::count(page, FormLayout::Strip::Look::ruled, &FormLayout::Strip::look) == 0,
                      form.lines.empty());
        }
        // Joined over all pages, the pieces of the names give back the whole, so breaking them
        // loses nothing.
        EXPECT_EQ(names.toStdString(),
                  join(form.lines | std::views::transform([](const auto& line) { return line[1]; }), ""));
    }
}

TEST_F(Paperwork, ALongGraphGoesOverSeveralPagesAsVectors) {
    Plot plot{.type = GraphType::bar_3d, .title = "客户销售对比", .value_label = "销售额(元)"};
    for (int n = 1; n <= 70; ++n) plot.categories.push_back({concat("#", std::to_string(n), "#"), n});

    const QStringList pages = printed(plot);
    ASSERT_EQ(pages.size(), 3);
    for (const Plot::Category& category : plot.categories)
        EXPECT_EQ(pages.join("").count(to_qt(category.label)), 1);
    // A graph printed as a bitmap would leave an image object in the file.
    EXPECT_FALSE(file_bytes().contains("/Subtype /Image"));
}

TEST_F(Paperwork, TheSetUpOffersPapersByTheirNames) {
    QStringList papers;
    application.in_dialogs.emplace_back([&] {
        QWidget& dialog = application.front();
        for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
            // The list of papers is told from other lists by its data, not by its texts.
            if (list->findData(QPageSize::A4) < 0) continue;
            for (int item = 0; item < list->count(); ++item) papers.push_back(list->itemText(item));
        }
        static_cast<QDialog&>(dialog).reject();
    });
    printer.set_up(nullptr);
    EXPECT_EQ(papers.join(", ").toStdString(), "A4, A3, A5, B5, 美国信纸 (Letter) / ANSI A");
}

TEST_F(Paperwork, AFailedPrintIsToldAndLeavesTheFormerFile) {
    EXPECT_THROW(printer.print_to_pdf(form_of(1), folder.path() / "missing" / "a.pdf"), Refusal);

    std::ofstream{file} << "former";
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; with the hard one kept, the process may raise it again
    // afterwards.
    const rlimit as_if_disk_were_full{1000, limit.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &as_if_disk_were_full);
    EXPECT_THROW(printer.print_to_pdf(form_of(1), file), Refusal);
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(file_bytes().toStdString(), "former");
    // The one entry is the former file: nothing half-written is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1);
}

}  // namespace
}  // namespace buydesk::test

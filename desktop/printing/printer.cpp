#include "desktop/printing/printer.h"

#include <QBuffer>
#include <QFileSystemModel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "desktop/drawing/ink.h"
#include "desktop/file_types.h"
#include "desktop/printing/set_up_dialog.h"
#include "desktop/qt_text.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

QString title_of(const Printable& content) {
    return to_qt(std::visit([](const auto& each) { return each.title; }, content));
}

/// False if it fails.
bool draw_pages(const Pages& pages, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.scale(device.logicalDpiX() / ink::dots_per_inch, device.logicalDpiY() / ink::dots_per_inch);
    for (int page = 0; page < pages.count(); ++page) {
        if (page > 0 && !device.newPage()) return false;
        pages.draw(painter, page);
    }
    return painter.end();
}

}  // namespace

void Printer::set_up(QWidget* parent) {
    SetUpDialog dialog{name_, paper_, parent};
    if (dialog.exec() != QDialog::Accepted) return;
    name_ = dialog.printer_name();
    paper_ = dialog.paper();
}

void Printer::print(const Printable& content, QWidget* parent) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        throw Refusal("没有找到打印机！请先安装打印机，或者存为 PDF 文件。");
    }
    const Pages proposed{content, paper_};
    QPrinter printer{QPrinterInfo::printerInfo(name_), QPrinter::HighResolution};
    printer.setDocName(title_of(content));
    printer.setFullPage(true);
    printer.setPageSize(proposed.layout().pageSize());
    printer.setPageOrientation(proposed.layout().orientation());

    FileTypesByName types;
    QPrintDialog dialog{&printer, parent};
    // Its field for a file's name, hidden here, completes names from the home folder, which may hold the
    // books.
    for (QFileSystemModel* files : dialog.findChildren<QFileSystemModel*>()) files->setIconProvider(&types);
    // The dialog's own printing to a file would destroy the former one before it knew that it could succeed.
    dialog.setOption(QPrintDialog::PrintToFile, false);
    // The print server picks out the pages that the user asks for.
    dialog.setOption(QPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) throw Refusal{};
    name_ = printer.printerName();

    const Pages pages{content, {printer.pageLayout().pageSize(), printer.pageLayout().orientation()}};
    if (!draw_pages(pages, printer) || printer.printerState() == QPrinter::Error) {
        throw Refusal("打印失败，请检查打印机！");
    }
}

void Printer::print_to_pdf(const Printable& content, const std::filesystem::path& file) const {
    // Made in memory, because the writer does not report a full disk.
    const Pages pages{content, paper_};
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer{&pdf};
    writer.setTitle(title_of(content));
    writer.setPageLayout(pages.layout());

    QSaveFile target{to_qt(file.string())};
    // Left to itself, commit overlooks a failure to write the last bytes.
    const bool saved = draw_pages(pages, writer) && target.open(QIODevice::WriteOnly) &&
                       target.write(pdf.data()) == pdf.data().size() && target.flush() && target.commit();
    if (!saved) throw Refusal(concat("无法写入文件 ", file.string(), "，请检查文件夹、权限和磁盘空间！"));
}

}  // namespace buydesk

/*
 * Fills three drop-down lists from the current printer and paper, and reads the paper back out of
 * them. Sizes and orientations carry their Qt values as item data, so choices are found and
 * returned by value, never by the text shown.
 */
#include "desktop/printing/set_up_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrinterInfo>

namespace buydesk {

SetUpDialog::SetUpDialog(const QString& printer_name, const Paper& paper, QWidget* parent) : QDialog(parent) {
    setWindowTitle("打印机设置");

    printers_.addItems(QPrinterInfo::availablePrinterNames());
    printers_.setPlaceholderText("没有找到打印机");
    // A name that is not among the installed printers matches no entry and leaves the selection as
    // it was.
    printers_.setCurrentText(printer_name.isEmpty() ? QPrinterInfo::defaultPrinterName() : printer_name);
    printers_.setEnabled(printers_.count() > 0);

    for (const auto id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5, QPageSize::Letter}) {
        sizes_.addItem(QPageSize::name(id), id);
    }
    sizes_.setCurrentIndex(sizes_.findData(paper.size.id()));

    // This entry carries no data, which `paper()` takes for no fixed orientation.
    orientations_.addItem("自动（单据纵向，图形横向）");
    orientations_.addItem("纵向", QPageLayout::Portrait);
    orientations_.addItem("横向", QPageLayout::Landscape);
    if (paper.orientation) orientations_.setCurrentIndex(orientations_.findData(*paper.orientation));

    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The layout makes the lists children of the dialog. Being members, they are destroyed before
    // QDialog deletes its children, so none is deleted twice.
    auto* form = new QFormLayout{this};
    form->addRow("打印机(&N)：", &printers_);
    form->addRow("纸张(&Z)：", &sizes_);
    form->addRow("方向(&O)：", &orientations_);
    form->addRow(buttons);
}

Paper SetUpDialog::paper() const {
    Paper paper{QPageSize{sizes_.currentData().value<QPageSize::PageSizeId>()}};
    if (const QVariant chosen = orientations_.currentData(); chosen.isValid()) {
        paper.orientation = chosen.value<QPageLayout::Orientation>();
    }
    return paper;
}

}  // namespace buydesk

#include "desktop/save_dialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace buydesk {
namespace {

/// `file` as it is where its name ends in `suffix`, in any case, and with `suffix` added otherwise.
QString with_suffix(const QString& file, const QString& suffix) {
    const QString name = QFileInfo{file}.fileName();
    if (name.isEmpty() || suffix.isEmpty() || name.endsWith(u'.' + suffix, Qt::CaseInsensitive)) return file;
    // A name that ends in a dot lacks only the word after it.
    return name.endsWith(u'.') ? file + suffix : file + u'.' + suffix;
}

}  // namespace

SaveDialog::SaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
    : QFileDialog(parent, caption, folder, filter) {
    // The name is mended in the name field of Qt's own widgets. The dialog of a desktop, which Qt takes on
    // some, has none, nor would it tell the types of files as ours do.
    setOption(DontUseNativeDialog);
    // Qt gives the columns after the name fixed widths, which the sizes and kinds of files told in Chinese
    // outgrow; and they then need more room than Qt gives the dialog, to stay in sight beside the name.
    if (auto* files = findChild<QTreeView*>("treeView")) {
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    constexpr QSize roomy{820, 480};
    resize(size().expandedTo(roomy));
}

void SaveDialog::accept() {
    const QStringList chosen = selectedFiles();
    // The name of a folder opens it, as in any dialog.
    if (!chosen.isEmpty() && !QFileInfo{chosen.constFirst()}.isDir()) {
        const QString file = with_suffix(chosen.constFirst(), defaultSuffix());
        if (file != chosen.constFirst()) {
            // Clears the rows picked in the list, and goes to the file's folder where there is one; but
            // it leaves the name field as it was while the user is typing there.
            selectFile(file);
            const QFileInfo mended{file};
            if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
                name->setText(mended.absolutePath() == directory().absolutePath() ? mended.fileName() : file);
        }
    }
    QFileDialog::accept();
}

}  // namespace buydesk

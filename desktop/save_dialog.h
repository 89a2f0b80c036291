#pragma once

#include <QFileDialog>

namespace buydesk {

/// A dialog that saves a file of the kind that its default suffix names, and gives every file that suffix:
/// Qt's own dialog adds it only to a name without a dot, and `list.csv` would be a spreadsheet under the
/// name of another kind. The name is mended before the dialog accepts it, so that the dialog's own question
/// whether to replace a file is asked of the file that is written.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

    void accept() override;
};

}  // namespace buydesk

#pragma once

#include <QComboBox>
#include <QDialog>

#include "desktop/printing/pages.h"

namespace buydesk {

/// Chooses the printer and the paper. Qt has a dialog for each, but none for both that does not print.
class SetUpDialog : public QDialog {
public:
    SetUpDialog(const QString& printer_name, const Paper& paper, QWidget* parent);

    QString printer_name() const { return printers_.currentText(); }
    Paper paper() const;

private:
    QComboBox printers_;
    QComboBox sizes_;
    QComboBox orientations_;
};

}  // namespace buydesk

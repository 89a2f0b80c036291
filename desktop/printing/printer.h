#pragma once

#include <QWidget>

#include <filesystem>

#include "desktop/printing/pages.h"

namespace buydesk {

/// The workstation's choice of printer and paper, and the printing itself. A failure throws `Refusal`.
class Printer {
public:
    const Paper& paper() const { return paper_; }

    void set_up(QWidget* parent);
    void print(const Printable& content, QWidget* parent);
    void print_to_pdf(const Printable& content, const std::filesystem::path& file) const;

private:
    /// Empty for the system's default printer.
    QString name_;
    Paper paper_;
};

}  // namespace buydesk

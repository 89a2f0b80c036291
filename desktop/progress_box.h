#pragma once

#include <QWidget>

#include <string_view>

class QLabel;
class QProgressBar;

namespace buydesk {

/// Says that long work goes on. It is modal, so no window can be closed under that work.
class ProgressBox : public QWidget {
public:
    ProgressBox();

    /// `total` is 0 where it is not known.
    void report(std::string_view label, std::size_t done, std::size_t total);

private:
    void closeEvent(QCloseEvent* event) override;

    QLabel& label_;
    QProgressBar& bar_;
};

}  // namespace buydesk

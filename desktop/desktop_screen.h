#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "desktop/printing/printer.h"
#include "runtime/screen.h"

namespace buydesk {

class ProgressBox;
class WindowFrame;

/// Shows windows, messages and prompts with Qt Widgets. It needs a `QApplication`.
class DesktopScreen : public Screen {
public:
    DesktopScreen();
    ~DesktopScreen() override;
    DesktopScreen(const DesktopScreen&) = delete;
    DesktopScreen& operator=(const DesktopScreen&) = delete;

    void show(const std::shared_ptr<Window>& window) override;
    void show_modal(const std::shared_ptr<Window>& window) override;

    void tell(std::string_view message) override;
    Answer ask(std::string_view question, Answers answers) override;
    std::optional<std::filesystem::path> ask_save_path(std::string_view suggested_name) override;

    void show_progress(std::string_view label, std::size_t done, std::size_t total) override;
    void hide_progress() override;

    void set_up_printer() override;
    void print(const Printable& content) override;
    void print_to_pdf(const Printable& content, const std::filesystem::path& file) override;

    void open_page(const std::filesystem::path& page) override;

private:
    WindowFrame& frame_of(const std::shared_ptr<Window>& window);

    Printer printer_;
    std::vector<QPointer<WindowFrame>> frames_;
    std::unique_ptr<ProgressBox> progress_;
};

}  // namespace buydesk

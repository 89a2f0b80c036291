#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace buydesk::test {

using Texts = std::vector<std::string>;

/// A screen with nobody in front of it: it notes what it is told and gives the answers it was given.
class ScriptedScreen : public Screen {
public:
    /// The messages and questions since the last call.
    Texts take_messages();

    /// For the next questions; an empty one is Enter, which gives the answer that the question offers
    /// first. A question that finds none fails the test.
    std::deque<std::optional<Answer>> answers;
    /// What the user does in the next modal windows; each has to close its window.
    std::deque<std::function<void(Window&)>> in_dialogs;
    /// Runs while a message or question is up.
    std::function<void()> while_waiting;
    /// The windows that came up, other than modal ones.
    std::vector<std::weak_ptr<Window>> shown;
    std::optional<std::filesystem::path> save_path;
    std::vector<std::filesystem::path> opened_pages;
    int printer_set_ups = 0;
    /// What went to the printer, and what into which file.
    std::vector<Printable> printed;
    std::map<std::filesystem::path, Printable> pdf_files;

    void show(const std::shared_ptr<Window>& window) override { shown.push_back(window); }
    void show_modal(const std::shared_ptr<Window>& window) override;
    void tell(std::string_view message) override;
    Answer ask(std::string_view question, Answers offered) override;
    std::optional<std::filesystem::path> ask_save_path(std::string_view /*name*/) override {
        return save_path;
    }
    void show_progress(std::string_view /*label*/, std::size_t /*done*/, std::size_t /*total*/) override {}
    void hide_progress() override {}
    void set_up_printer() override { ++printer_set_ups; }
    void print(const Printable& content) override { printed.push_back(content); }
    void print_to_pdf(const Printable& content, const std::filesystem::path& file) override {
        pdf_files.insert_or_assign(file, content);
    }
    void open_page(const std::filesystem::path& page) override { opened_pages.push_back(page); }

private:
    Texts messages_;
};

}  // namespace buydesk::test

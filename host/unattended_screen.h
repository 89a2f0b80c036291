#pragma once

#include <functional>

#include "runtime/screen.h"

namespace buydesk {

/// The screen of a `Clerk`, which nobody watches. Its last message tells why a step failed.
class UnattendedScreen final : public Screen {
public:
    std::string last_message;
    /// The first since this was emptied. Where a failure has several messages, it gives the reason.
    std::string first_message;
    /// Given to every question.
    Answer answer = Answer::no;
    /// Works a modal window, and closes it.
    std::function<void(Window&)> in_dialog;

    void show(const std::shared_ptr<Window>& /*window*/) override {}
    void show_modal(const std::shared_ptr<Window>& window) override { in_dialog(*window); }
    void tell(std::string_view message) override {
        if (first_message.empty()) first_message = message;
        last_message = message;
    }
    Answer ask(std::string_view /*question*/, Answers /*answers*/) override { return answer; }
    std::optional<std::filesystem::path> ask_save_path(std::string_view /*name*/) override { return {}; }
    void show_progress(std::string_view /*label*/, std::size_t /*done*/, std::size_t /*total*/) override {}
    void hide_progress() override {}
    void set_up_printer() override {}
    void print(const Printable& /*content*/) override {}
    void print_to_pdf(const Printable& /*content*/, const std::filesystem::path& /*file*/) override {}
    void open_page(const std::filesystem::path& /*page*/) override {}
};

}  // namespace buydesk

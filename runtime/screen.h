#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/printable.h"

namespace buydesk {

class Window;

/// The title of every message box.
inline constexpr std::string_view message_title = "提示";

enum class Answer { yes, no, cancel };

/// What a question offers, and what Enter answers to it.
struct Answers {
    bool offers_cancel;
    Answer on_enter;

    friend bool operator==(const Answers&, const Answers&) = default;

    /// Yes stores what was typed.
    static const Answers yes_no;
    /// Yes deletes, takes back or changes what is stored, which a stray Enter must not do.
    static const Answers no_yes;
    /// On closing, Enter neither stores a document unasked nor drops the work.
    static const Answers yes_no_cancel;
};

inline constexpr Answers Answers::yes_no{.offers_cancel = false, .on_enter = Answer::yes};
inline constexpr Answers Answers::no_yes{.offers_cancel = false, .on_enter = Answer::no};
inline constexpr Answers Answers::yes_no_cancel{.offers_cancel = true, .on_enter = Answer::cancel};

/// Whatever shows windows to a person. All texts are plain text, never markup.
class Screen {
public:
    virtual ~Screen() = default;

    /// Shows the window until it closes, or brings it to the front if it is shown already.
    virtual void show(const std::shared_ptr<Window>& window) = 0;
    /// Returns once the window has closed; meanwhile no other takes input.
    virtual void show_modal(const std::shared_ptr<Window>& window) = 0;

    virtual void tell(std::string_view message) = 0;
    virtual Answer ask(std::string_view question, Answers answers) = 0;
    /// Asks where to save a file of the kind of `suggested_name`, and gives it the ending of that kind where
    /// the name typed ends in another or in none. Empty when the user gives up.
    virtual std::optional<std::filesystem::path> ask_save_path(std::string_view suggested_name) = 0;

    /// Shows that long work goes on, and keeps the windows painted without taking input.
    /// `total` is 0 where it is not known.
    virtual void show_progress(std::string_view label, std::size_t done, std::size_t total) = 0;
    virtual void hide_progress() = 0;

    /// Lets the user choose the printer and the paper for all later previews and prints.
    virtual void set_up_printer() = 0;
    /// Asks for the pages and copies, and prints them. Throws `Refusal` if the user gives up or it fails.
    virtual void print(const Printable& content) = 0;
    /// Throws `Refusal` if it fails; a file that was there is then left as it was.
    virtual void print_to_pdf(const Printable& content, const std::filesystem::path& file) = 0;

    /// Opens a local page in the browser.
    virtual void open_page(const std::filesystem::path& page) = 0;
};

}  // namespace buydesk

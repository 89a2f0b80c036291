#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace buydesk {

class Grid;

/// Where a refusal puts the cursor. Row 0 leaves the grid on its current row.
struct Cursor {
    Grid* grid = nullptr;
    int row = 0;
    std::string_view column = {};
};

/// Thrown by a handler to stop the user's action. By the time the runtime shows its messages
/// the stack has unwound, so any unit of work has been rolled back and no lock is held.
struct Refusal : std::exception {
    /// Stops without a word: the user has been told already, or said no.
    Refusal() = default;
    explicit Refusal(std::string_view message, Cursor where = {})
        : messages{std::string{message}}, cursor(where) {}

    const char* what() const noexcept override { return messages.empty() ? "refused" : messages[0].c_str(); }

    std::vector<std::string> messages;
    Cursor cursor;
};

/// How a user's action ended.
enum class Outcome { done = 0, stopped = -1 };

inline constexpr std::string_view number_too_large = "数值过大，无法计算！";

}  // namespace buydesk

#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace buydesk {

/// What is wrong with a command line, in words for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    /// Takes "--flag value" and "--flag=value". Throws `UsageError`, also for a window that no menu has.
    static CommandLine parse(std::span<char* const> arguments);

    std::optional<std::string> database;
    std::optional<std::string> user;
    std::optional<std::string> window;
    bool wants_help = false;
};

std::string usage();

}  // namespace buydesk

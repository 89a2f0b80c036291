#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/connection.h"

namespace buydesk {

/// The user that a new file starts with.
inline constexpr std::string_view default_administrator = "admin";

/// Why the books cannot be opened, in words for the user. It never holds a password.
class CannotOpen : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    /// The words for the kind of failure, as the rest of the program tells it, or else the server's words.
    explicit CannotOpen(const DatabaseError& error);
};

/// The user chose not to give the password that the server asked for.
class SignInCancelled : public CannotOpen {
public:
    SignInCancelled() : CannotOpen("已取消登录。") {}
};

/// What the prompt for a server's password tells the user.
struct PasswordPrompt {
    /// Whose password it is.
    std::string login;
    /// Why the server refused the password given before, in words for the user; empty when none was.
    std::string refusal;
};

struct OpenOptions {
    /// Asked when the server wants a password that libpq's usual sources do not have, or refuses the one
    /// given, up to three times in all. None is a cancel, which `open_database` throws as `SignInCancelled`.
    std::function<std::optional<std::string>(const PasswordPrompt&)> ask_password = {};
    /// How long to wait for a lock held elsewhere.
    std::chrono::milliseconds lock_timeout{10'000};
    /// Whether an empty database is given the schema. If not, it is refused.
    bool create = true;
};

struct Database {
    std::unique_ptr<Connection> connection;
    /// The role that logged in to a server. A file has no login.
    std::optional<std::string> login;
    /// The file that holds the books, with every link resolved. A server has none.
    std::optional<std::filesystem::path> file;
};

bool is_server_address(std::string_view location);

/// The file that writing to `target` would write, a path without links: they are followed as the system
/// follows them, even one that leads to no file yet, where writing would make it. Empty where the system
/// would follow none to its end, in a loop or past the number of links that it follows. Where it cannot look,
/// as behind a folder that may not be searched, the name as far as it was followed, which cannot be written.
std::optional<std::filesystem::path> written_file(std::filesystem::path target);

/// Whether writing `written`, a file as `written_file` gives it, would replace books: the open ones in `file`
/// (a path without links; none on a server) or a file that the engine keeps beside them, however named, any
/// other file that begins as an SQLite database, or one named as such a database's -wal, -shm or -journal.
/// A companion that is not there yet would be made at the database's own path and a suffix.
bool is_books_file(const std::filesystem::path& written, const std::optional<std::filesystem::path>& file);

/// Opens the books at `location`, a file or a `postgresql://` address. A new file or an empty database
/// gets the schema and one administrator. Anything that is not our books is left untouched.
Database open_database(const std::string& location, const OpenOptions& options = {});

}  // namespace buydesk

#include "storage/database.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "runtime/text.h"
#include "storage/engine.h"
#include "storage/schema.h"

namespace buydesk {
namespace {

namespace fs = std::filesystem;

void run(Engine& engine, std::string_view sql, const Arguments& arguments = {}, RowSink on_row = {}) {
    engine.run({sql, {&arguments, 1}, std::move(on_row)});
}

std::vector<std::string> first_column(Engine& engine, std::string_view sql) {
    std::vector<std::string> texts;
    run(engine, sql, {}, [&texts](std::size_t, const Record& row) { texts.push_back(row.text(0)); });
    return texts;
}

/// False for an empty database. Throws for one that holds anything but books that we can read.
bool holds_books(Engine& engine, const std::vector<std::string>& names) {
    if (names.empty()) return false;
    if (std::ranges::count(names, "tbuydesk_schema") == 0) throw CannotOpen("这不是本系统的账套。");
    if (first_column(engine, "SELECT version FROM Tbuydesk_schema") !=
        std::vector{std::to_string(schema_version)}) {
        throw CannotOpen("该账套由更新版本的程序建立，请先升级本程序。");
    }
    return true;
}

/// The suffixes of the files that the engine keeps beside a database.
constexpr std::array<std::string_view, 3> companions{"-wal", "-shm", "-journal"};

bool begins_as_database(const fs::path& file) {
    constexpr std::string_view header{"SQLite format 3\0", 16};
    std::error_code unknown;
    if (!fs::is_regular_file(file, unknown)) return false;
    std::array<char, header.size()> start{};
    std::ifstream{file, std::ios::binary}.read(start.data(), start.size());
    return std::string_view{start.data(), start.size()} == header;
}

bool holds_books(Engine& engine) {
    return holds_books(engine, first_column(engine, engine.object_names_query()));
}

/// The indexes of the schema that `names` lacks: those that books made by earlier versions do not have yet.
/// They change no data, so those versions still open the books.
std::vector<LaterIndex> later_indexes_missing(const std::vector<std::string>& statements,
                                              const std::vector<std::string>& names) {
    constexpr std::string_view later = "CREATE INDEX IF NOT EXISTS ";
    std::vector<LaterIndex> missing;
    for (const std::string_view statement : statements) {
        if (!statement.starts_with(later)) continue;
        // "CREATE INDEX IF NOT EXISTS name ON table (columns);"
        const std::string_view name =
            statement.substr(later.size(), statement.find(' ', later.size()) - later.size());
        const std::size_t table_at = later.size() + name.size() + std::string_view{" ON "}.size();
        const std::string_view table = statement.substr(table_at, statement.find(' ', table_at) - table_at);
        if (std::ranges::count(names, in_lower_case(name)) == 0) missing.push_back({name, table, statement});
    }
    return missing;
}

/// A failure closes the connection, which rolls back.
void create_books(Engine& engine) {
    engine.begin();
    if (!holds_books(engine)) {  // another workstation may have been quicker
        for (const std::string& statement : schema_statements(engine)) run(engine, statement);
        run(engine, "INSERT INTO Tbuydesk_schema VALUES (?)", {schema_version});
        run(engine, "INSERT INTO Tuser (userid, username, is_admin) VALUES (?, '管理员', 'y')",
            {engine.login().value_or(std::string{default_administrator})});
    }
    engine.commit();
}

/// The words for a kind of failure where it has them, as anywhere else in the program. An opening has no
/// document whose outcome to look up.
std::string why_not_opened(const DatabaseError& error) {
    const std::string advice =
        error.kind() == DatabaseError::Kind::outcome_unknown ? std::string{} : error.advice();
    return advice.empty() ? std::string{error.what()} : advice;
}

}  // namespace

CannotOpen::CannotOpen(const DatabaseError& error)
    : std::runtime_error(concat("无法打开账套：", why_not_opened(error))) {}

bool is_server_address(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::optional<fs::path> written_file(fs::path target) {
    constexpr int most_links = 40;  // that the system follows in one name
    std::error_code unknown;
    // The system counts the links of the folders on the way too, which the steps below take one by one.
    const fs::file_status whole = fs::status(target, unknown);
    if (!fs::status_known(whole) && unknown == std::errc::too_many_symbolic_link_levels) return std::nullopt;
    for (int links = 0; fs::is_symlink(fs::symlink_status(target, unknown)); ++links) {
        if (links == most_links) return std::nullopt;
        const fs::path leads_to = fs::read_symlink(target, unknown);
        if (unknown) break;
        target = target.parent_path() / leads_to;
    }
    fs::path written = fs::absolute(target, unknown);
    if (!unknown) written = fs::weakly_canonical(written, unknown);
    if (unknown == std::errc::too_many_symbolic_link_levels) return std::nullopt;
    // Behind a folder that may not be searched, say, the writing itself fails and says so.
    return unknown ? target : written;
}

bool is_books_file(const fs::path& written, const std::optional<fs::path>& file) {
    std::error_code unknown;
    const auto is_open_books = [&](const fs::path& candidate) {
        const auto is = [&](const fs::path& own) {
            return candidate == own || fs::equivalent(candidate, own, unknown);
        };
        return file && (is(*file) || std::ranges::any_of(companions, [&](std::string_view suffix) {
                            return is(concat(file->native(), suffix));
                        }));
    };
    // Ours are told by their names and identity alone: closing a file of theirs that was opened here
    // would let go of the locks that SQLite holds on it.
    const auto is_database = [&](const fs::path& candidate) {
        return is_open_books(candidate) || begins_as_database(candidate);
    };
    const std::string_view name = written.native();
    return is_database(written) || std::ranges::any_of(companions, [&](std::string_view suffix) {
               return name.ends_with(suffix) &&
                      is_database(fs::path{name.substr(0, name.size() - suffix.size())});
           });
}

Database open_database(const std::string& location, const OpenOptions& options) {
    try {
        auto engine =
            is_server_address(location) ? open_postgresql(location, options) : open_sqlite(location, options);
        const std::vector<std::string> names = first_column(*engine, engine->object_names_query());
        const bool is_empty = !holds_books(*engine, names);
        if (is_empty && !options.create) throw CannotOpen("该账套尚未建立。");
        engine->adopt();
        if (is_empty) {
            create_books(*engine);
        } else {
            const std::vector<std::string> statements = schema_statements(*engine);
            const std::vector<LaterIndex> missing = later_indexes_missing(statements, names);
            if (!missing.empty()) engine->add_indexes(missing);  // current books take no lock
        }
        auto login = engine->login();
        auto file = login ? std::nullopt : std::optional{std::filesystem::canonical(location)};
        return {std::move(engine), std::move(login), std::move(file)};
    } catch (const DatabaseError& error) {
        throw CannotOpen(error);
    }
}

}  // namespace buydesk

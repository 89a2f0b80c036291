// The embedded engine: one file, one writer at a time.

#include <sqlite3.h>

#include <thread>
#include <unordered_map>
#include <utility>

#include "runtime/text.h"
#include "storage/engine.h"
#include "storage/sqlite_functions.h"

namespace buydesk {
namespace {

namespace fs = std::filesystem;
using Kind = DatabaseError::Kind;

struct Release {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

/// A statement left unfinished would keep its snapshot of the file.
struct Reset {
    void operator()(sqlite3_stmt* statement) const { sqlite3_reset(statement); }
};

// Expects SQLite's extended code, whose low byte is the primary one. The constraint cases are
// compared whole, because they share one primary code and could not be told apart after masking. A
// busy variant such as SQLITE_BUSY_SNAPSHOT, 517, becomes 517 & 0xFF = 5, which is SQLITE_BUSY.
Kind kind_of(int code) {
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) return Kind::duplicate_key;
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY) return Kind::broken_reference;
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY) return Kind::busy;
    return primary == SQLITE_FULL ? Kind::disk_full : Kind::other;
}

class Sqlite final : public Engine {
public:
    Sqlite(const fs::path& file, const OpenOptions& options) : lock_timeout_(options.lock_timeout) {
        sqlite3* handle = nullptr;
        const int flags =
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
        const int code = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
        handle_.reset(handle);
        if (code != SQLITE_OK) throw CannotOpen(concat("无法打开账套文件 ", file.native(), "。"));
        // Asked for read and write access, SQLite falls back to opening a protected file read-only
        // and still reports success, so this has to be asked separately.
        if (sqlite3_db_readonly(handle, "main") == 1 || is_write_protected(file)) {
            throw CannotOpen("账套文件是只读的。");
        }
        sqlite3_busy_handler(handle, &Sqlite::on_busy, this);
        sqlite3_progress_handler(handle, instructions_between_reports, &Sqlite::on_progress, this);
        add_sql_functions(handle);
        // Opening does not read the file yet; this query makes SQLite read its header, where a
        // file of another kind shows itself.
        if (sqlite3_exec(handle, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_NOTADB) {
            throw CannotOpen("这不是本系统的账套。");
        }
    }

    // Decimals are stored as text: a REAL cannot hold them exactly.
    TypeNames type_names() const override {
        return {"TEXT", "TEXT", "TEXT", "INTEGER PRIMARY KEY AUTOINCREMENT"};
    }
    std::string_view object_names_query() const override { return "SELECT lower(name) FROM sqlite_schema"; }
    std::optional<std::string> login() const override { return std::nullopt; }

    void adopt() override {
        // Two workstations that find the same new file both switch it, and the switch does not wait by
        // itself.
        for (int tries = 0; !try_command("PRAGMA journal_mode = WAL"); ++tries) {
            // on_busy is called by hand with the number of the try, so that try 0 starts the clock
            // and the same lock timeout holds here; an error other than busy ends the loop at
            // once.
            if (sqlite3_errcode(handle_.get()) != SQLITE_BUSY || on_busy(this, tries) == 0) fail({});
        }
        // WAL mode is recorded in the file, but these settings belong to the connection and are
        // needed after each opening.
        command("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA cache_size = -32000");
    }

    /// One try, which waits for no other writer: the index is built while this one alone writes, and another
    /// workstation that comes to write meanwhile waits for the build, once.
    void add_indexes(std::span<const LaterIndex> missing) override {
        // With a timeout of zero on_busy gives up at its first call, so BEGIN fails at once if
        // another writer is active. The old value is put back before the early return, for the
        // statements that follow.
        const auto patience = std::exchange(lock_timeout_, std::chrono::milliseconds{0});
        const bool is_writer = try_command("BEGIN IMMEDIATE");
        lock_timeout_ = patience;
        if (!is_writer) return;
        try {
            // run executes a statement once per set of arguments, so one without parameters needs
            // one empty set; with no set it would not execute at all.
            const Arguments none;
            for (const LaterIndex& index : missing) run({index.statement, {&none, 1}});
            commit();
        } catch (const DatabaseError&) {
            rollback();
        }
    }

    // Takes the write lock at the start, so the wait for another writer falls here. A plain BEGIN
    // would take it at the first write, where a snapshot grown old in the meantime fails as busy
    // without waiting.
    void begin() override { command("BEGIN IMMEDIATE"); }
    void commit() override { command("COMMIT"); }
    void rollback() noexcept override { try_command("ROLLBACK"); }

    std::size_t run(const Request& request) override {
        sqlite3_stmt* statement = prepared(request.sql);
        // Reading statements must be left out of the sum: sqlite3_changes keeps the count of the
        // last write on the connection, which a SELECT would add again.
        const bool writes = sqlite3_stmt_readonly(statement) == 0;
        std::size_t changed = 0;
        for (std::size_t run = 0; run < request.runs.size(); ++run) {
            // Declared before bind so that a failure in binding, stepping or on_row resets the
            // statement too. SQLite refuses to bind to a statement that is still running, so each
            // run must end with a reset.
            const std::unique_ptr<sqlite3_stmt, Reset> running{statement};
            bind(statement, request.runs[run]);
            while (step(statement, request)) {
                if (request.on_row) request.on_row(run, current_row(statement));
            }
            if (writes) changed += static_cast<std::size_t>(sqlite3_changes(handle_.get()));
        }
        return changed;
    }

private:
    static constexpr int instructions_between_reports = 50'000;
    static constexpr std::size_t most_cached_statements = 256;

    /// The file's owner meant it, even where this user could write to it all the same.
    static bool is_write_protected(const fs::path& file) {
        constexpr auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        std::error_code ignored;
        return (fs::status(file, ignored).permissions() & write) == fs::perms::none;
    }

    /// Polls at a steady pace: the default backs off, and so starves whoever has waited longest.
    static int on_busy(void* self, int tries) {
        // SQLite passes 0 for the first call of each wait, which starts the clock anew. Returning
        // 0 gives up and lets the statement fail as busy; 1 tries the lock again.
        auto& engine = *static_cast<Sqlite*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0) engine.waiting_since_ = now;
        if (now - engine.waiting_since_ >= engine.lock_timeout_) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
        return 1;
    }

    // Runs in the middle of sqlite3_step, where a result other than 0 would interrupt the
    // statement. While plain commands run, stepping_ is null and nothing is reported.
    static int on_progress(void* self) {
        const Request* request = static_cast<Sqlite*>(self)->stepping_;
        if (request && request->on_wait) request->on_wait();
        return 0;
    }

    [[noreturn]] void fail(std::string_view sql) const {
        throw DatabaseError(kind_of(sqlite3_extended_errcode(handle_.get())), sqlite3_errmsg(handle_.get()),
                            sql);
    }

    bool try_command(const char* sql) noexcept {
        return sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    void command(const char* sql) {
        if (!try_command(sql)) fail(sql);
    }

    // Statements are compiled once and kept under the SQL as the caller wrote it. When 256 are
    // held, the next new one clears them all, after which no pointer returned earlier may be used.
    sqlite3_stmt* prepared(std::string_view sql) {
        if (const auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
        if (statements_.size() >= most_cached_statements) statements_.clear();

        // The writer has the whole file to itself, so there are no row locks to ask for.
        constexpr std::string_view row_lock = " FOR UPDATE";
        const std::string text{sql.substr(0, sql.size() - (sql.ends_with(row_lock) ? row_lock.size() : 0))};
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_.get(), text.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(sql);
        statements_[std::string{sql}].reset(statement);
        return statement;
    }

    void bind(sqlite3_stmt* statement, const Arguments& arguments) const {
        // A reset keeps the old bindings, so an argument too few would silently reuse the value of
        // the previous run.
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(arguments.size())) {
            throw DatabaseError(Kind::other, "wrong number of arguments", sqlite3_sql(statement));
        }
        int index = 0;
        const auto bind_text = [&](std::string_view text, sqlite3_destructor_type lifetime) {
            return sqlite3_bind_text64(statement, ++index, text.data(), text.size(), lifetime, SQLITE_UTF8);
        };
        // Parameters count from 1, and whichever branch is taken advances the index once. Text
        // held by the argument is passed in place and must stay unchanged while the statement
        // runs; SQLite copies the other kind before the bind returns.
        for (const Value& argument : arguments) {
            const auto text = argument.held_text();
            const int code = argument.is_null() ? sqlite3_bind_null(statement, ++index)
                             : text             ? bind_text(*text, SQLITE_STATIC)
                                                : bind_text(argument.text(), SQLITE_TRANSIENT);
            if (code != SQLITE_OK) fail(sqlite3_sql(statement));
        }
    }

    bool step(sqlite3_stmt* statement, const Request& request) {
        stepping_ = &request;
        const int code = sqlite3_step(statement);
        stepping_ = nullptr;
        if (code != SQLITE_ROW && code != SQLITE_DONE) fail(request.sql);
        return code == SQLITE_ROW;
    }

    // The same record is refilled for each row, so the reference handed to on_row shows other data
    // at the next one.
    const Record& current_row(sqlite3_stmt* statement) {
        row_.clear();
        for (int column = 0, count = sqlite3_column_count(statement); column < count; ++column) {
            row_.append(text_of(sqlite3_column_value(statement, column)));
        }
        return row_;
    }

    std::chrono::milliseconds lock_timeout_;
    std::chrono::steady_clock::time_point waiting_since_;
    // Members are destroyed in reverse order: statements_ has to stay below the handle, because
    // sqlite3_close refuses to close a connection with unfinalized statements.
    std::unique_ptr<sqlite3, Release> handle_;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Release>, TextHash, std::equal_to<>>
        statements_;
    const Request* stepping_ = nullptr;
    Record row_;
};

}  // namespace

std::unique_ptr<Engine> open_sqlite(const fs::path& file, const OpenOptions& options) {
    // With a folder in front, no name is taken for one of the engine's special ones, such as ":memory:".
    return std::make_unique<Sqlite>(file.is_absolute() ? file : "." / file, options);
}

}  // namespace buydesk

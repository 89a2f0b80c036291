/*
 * Runs trips inside the process on one SQLite connection, with a cache of compiled statements
 * under the batch's own SQL text. A statement must be prepared before it is run. Each run then
 * binds its texts, steps through the rows and resets the statement for the next.
 */
#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

#include "bench/bare.h"

namespace buydesk::bench {
namespace {

struct Release {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

class BareSqlite final : public Bare {
public:
    explicit BareSqlite(const std::string& file) {
        sqlite3* handle = nullptr;
        // Without the create flag a missing file is an error. Without the mutex, two threads must
        // not use the connection at once.
        const int code =
            sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually gives a handle even when opening fails; it must be closed, and it holds
        // the error message.
        handle_.reset(handle);
        require(code == SQLITE_OK);
        command("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA cache_size = -32000");
    }

    Dialect dialect() const override {
        return {.begin = {{"BEGIN IMMEDIATE"}}, .row_lock = "", .month_of_sale = "substr(saledate, 1, 7)"};
    }

    void settle() override { command("PRAGMA wal_checkpoint"); }

    void prepare(const Trip& trip) override {
        for (const Batch& batch : trip) {
            if (statements_.contains(batch.sql)) continue;
            // SQLite would count `$` marks in the order in which they come, and `?` marks by their numbers.
            std::string sql = batch.sql;
            // "$1" becomes "?1". This changes every dollar sign, so a statement may have none but
            // its marks.
            std::ranges::replace(sql, '$', '?');
            sqlite3_stmt* statement = nullptr;
            require(sqlite3_prepare_v2(handle_.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
            statements_[batch.sql].reset(statement);
        }
    }

    std::size_t run(const Trip& trip) override {
        std::size_t rows = 0;
        for (const Batch& batch : trip) {
            sqlite3_stmt* statement = statements_.at(batch.sql).get();
            for (const Batch::Texts& arguments : batch.runs) rows += run(statement, arguments);
        }
        return rows;
    }

private:
    std::size_t run(sqlite3_stmt* statement, const Batch::Texts& arguments) const {
        // SQLite counts parameters from 1. The texts are not copied, so the batch must outlive the
        // stepping. Resetting keeps old bindings, so each run must give all its arguments.
        for (int index = 0; const auto& text : arguments)
            require(sqlite3_bind_text(statement, ++index, text ? text->c_str() : nullptr, -1,
                                      SQLITE_STATIC) == SQLITE_OK);
        const int columns = sqlite3_column_count(statement);
        std::size_t rows = 0;
        for (; sqlite3_step(statement) == SQLITE_ROW; ++rows) {
            for (int column = 0; column < columns; ++column) sqlite3_column_text(statement, column);
        }
        // A failed step merely ends the loop above; the reset returns its error, which is thrown
        // here.
        require(sqlite3_reset(statement) == SQLITE_OK);
        return rows;
    }

    void command(const char* sql) const {
        require(sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    void require(bool succeeded) const {
        if (!succeeded) throw std::runtime_error(sqlite3_errmsg(handle_.get()));
    }

    std::unique_ptr<sqlite3, Release> handle_;
    // Declared after the connection so as to be destroyed before it: sqlite3_close refuses while
    // statements are not finalized.
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Release>> statements_;
};

}  // namespace

std::unique_ptr<Bare> bare_sqlite(const std::string& file) { return std::make_unique<BareSqlite>(file); }

}  // namespace buydesk::bench

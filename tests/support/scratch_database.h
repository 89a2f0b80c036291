#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "runtime/transaction.h"

namespace buydesk::test {

/// A folder that is removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Whether BUYDESK_TEST_ENGINE asks for PostgreSQL, at the address in BUYDESK_TEST_SERVER.
bool on_postgresql();

/// A new, empty database on the engine under test.
class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& location() const { return location_; }

private:
    ScratchFolder folder_;
    std::string name_;
    std::string location_;
};

/// Which of a database file and the -wal and -shm beside it this process holds POSIX locks on. A process
/// loses them all on closing any descriptor of such a file. A read holds one more on the -shm while it
/// lasts, which leaves this as it is.
std::set<std::filesystem::path> books_files_locked(const std::filesystem::path& file);

/// Drops the indexes that the schema has added since its first version, as books of that version lack them.
void drop_indexes_added_since(Transaction& sqlca);

/// Runs statements as one unit of work.
void write(Transaction& sqlca, std::initializer_list<std::string_view> statements);

/// A query's result in a form that is the same on both engines and easy to compare:
/// "|" between fields, "; " between rows, "null" for null.
std::string query(Transaction& sqlca, std::string_view sql, const Arguments& arguments = {});

}  // namespace buydesk::test

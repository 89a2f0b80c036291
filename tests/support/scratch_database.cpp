/*
 * Gives each test its own database, a file in a scratch folder or a database on the shared
 * PostgreSQL server, and reads results in one form for both. The environment chooses the engine,
 * and must not change between a ScratchDatabase's constructor and destructor, as both ask it.
 */
#include "tests/support/scratch_database.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "runtime/text.h"
#include "storage/engine.h"

namespace buydesk::test {
namespace {

std::string server() {
    const char* address = std::getenv("BUYDESK_TEST_SERVER");
    if (!address) throw std::runtime_error("BUYDESK_TEST_SERVER is not set: use scripts/test");
    return address;
}

void tell_server(const std::string& sql) {
    // The connection goes to the postgres database because PostgreSQL cannot drop the one that a
    // session is using.
    Transaction{open_postgresql(server() + "/postgres", {})}.select(sql);
}

/// PostgreSQL keeps trailing zeros and writes midnight out.
std::string in_common_form(std::string_view field) {
    if (const auto time = DateTime::parse(field)) return time->to_string();
    const auto number = Decimal::parse(field);
    // Only a field with a point is rewritten as a number, so an id such as 007 keeps its zeros.
    return number && field.find('.') != std::string_view::npos ? number->to_string() : std::string{field};
}

int locks_held_on(const std::filesystem::path& file) {
    struct stat status {};
    // A file that does not exist, as a -wal may not, counts as unlocked.
    if (stat(file.c_str(), &status) != 0) return 0;
    // A line reads "1: POSIX  ADVISORY  READ 4242 fe:00:1234 128 128": the holder, the device, the inode.
    std::array<char, 64> holder{};
    // The spaces at both ends make whole fields match: process 242 is not found in 4242, nor inode
    // 123 in 1234.
    std::snprintf(holder.data(), holder.size(), " %d %02x:%02x:%lu ", getpid(), major(status.st_dev),
                  minor(status.st_dev), status.st_ino);
    std::ifstream locks{"/proc/locks"};
    int held = 0;
    for (std::string line; std::getline(locks, line);) held += line.find(holder.data()) != std::string::npos;
    return held;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // mkdtemp writes the name it chose over the X's, so it needs a string that it may change.
    std::string pattern = std::filesystem::temp_directory_path() / "buydesk_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // With an error code, remove_all reports failure without throwing, which would end the program
    // in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

bool on_postgresql() {
    const char* engine = std::getenv("BUYDESK_TEST_ENGINE");
    return engine && std::string_view{engine} == "postgresql";
}

ScratchDatabase::ScratchDatabase()
    : name_(folder_.path().filename()), location_(folder_.path() / "books.db") {
    if (!on_postgresql()) return;
    // The folder's unique name serves for the database too. It is quoted because PostgreSQL would
    // otherwise fold its capitals, and two names could become one.
    tell_server(concat("CREATE DATABASE \"", name_, "\""));
    location_ = concat(server(), "/", name_);
}

ScratchDatabase::~ScratchDatabase() {
    // FORCE ends sessions that are still connected; without it they would make the DROP fail.
    if (on_postgresql()) tell_server(concat("DROP DATABASE \"", name_, "\" WITH (FORCE)"));
}

std::set<std::filesystem::path> books_files_locked(const std::filesystem::path& file) {
    std::set<std::filesystem::path> locked;
    for (const std::string_view suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path each = concat(file.native(), suffix);
        if (locks_held_on(each) > 0) locked.insert(each);
    }
    return locked;
}

void write(Transaction& sqlca, std::initializer_list<std::string_view> statements) {
    UnitOfWork work{sqlca};
    for (const std::string_view statement : statements) sqlca.execute(statement);
    // Reached only if no statement threw.
    work.commit();
}

void drop_indexes_added_since(Transaction& sqlca) {
    write(sqlca, {"DROP INDEX Timport_product_by_order", "DROP INDEX Tbimport_product_by_receipt"});
}

std::string query(Transaction& sqlca, std::string_view sql, const Arguments& arguments) {
    std::vector<std::string> rows;
    for (const Record& record : sqlca.select(sql, arguments)) {
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < record.size(); ++i)
            fields.push_back(in_common_form(record.field(i).value_or("null")));
        rows.push_back(join(fields, "|"));
    }
    return join(rows, "; ");
}

}  // namespace buydesk::test

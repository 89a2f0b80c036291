#include "storage/database.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "runtime/row_set.h"
#include "runtime/text.h"
#include "storage/engine.h"
#include "tests/support/scratch_database.h"
#include "tests/support/writer_locks.h"

namespace buydesk::test {
namespace {

using Kind = DatabaseError::Kind;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

template <typename Action>
std::optional<Kind> failure_of(Action action) {
    try {
        action();
        return std::nullopt;
    } catch (const DatabaseError& error) {
        return error.kind();
    }
}

std::string refusal_to_open(const std::string& location) {
    try {
        open_database(location);
        return "opened";
    } catch (const CannotOpen& error) {
        return error.what();
    }
}

class Storage : public testing::Test {
protected:
    Transaction connect() const {
        return Transaction{
            open_database(database.location(), {.lock_timeout = std::chrono::milliseconds{50}}).connection};
    }

    ScratchDatabase database;
};

TEST_F(Storage, NewBooksHaveOneAdministratorAndKeepWhatIsCommitted) {
    Transaction sqlca = connect();
    write(sqlca, {"INSERT INTO Tdepot VALUES ('D1', '总仓')"});
    {
        const UnitOfWork rolled_back{sqlca};
        sqlca.execute("DELETE FROM Tdepot");
    }
    EXPECT_THROW(sqlca.execute("DELETE FROM Tdepot"), std::logic_error);

    Transaction reopened = connect();
    EXPECT_EQ(query(reopened, "SELECT userid, is_admin FROM Tuser"), "admin|y");
    EXPECT_EQ(query(reopened, "SELECT * FROM Tdepot"), "D1|总仓");
}

TEST_F(Storage, DecimalsAreExactAndNullIsNotEmptyText) {
    Transaction sqlca = connect();
    UnitOfWork work{sqlca};
    const std::vector<Arguments> rows{{"a", "", Decimal::parse("12345678901234567890.000000000001")},
                                      {"b", {}, Decimal::parse("0.1")},
                                      {"c", "?'", {}}};
    EXPECT_EQ(sqlca.execute({"INSERT INTO Tproduct (product_id, name, bprice) VALUES (?, ?, ?)", rows}), 3U);
    work.commit();

    EXPECT_EQ(query(sqlca, "SELECT name FROM Tproduct ORDER BY product_id"), "; null; ?'");
    EXPECT_EQ(query(sqlca, "SELECT sum(bprice) FROM Tproduct"), "12345678901234567890.100000000001");
    EXPECT_EQ(query(sqlca, "SELECT sum(bprice) FROM Tproduct WHERE name = '?'''"), "null");
    EXPECT_EQ(query(sqlca, "SELECT numeric_cmp(3.3, numeric_mul(3, 1.1))"), "0");
}

TEST_F(Storage, TellsTheKindOfAFailureAndGoesOnWorking) {
    Transaction sqlca = connect();
    const auto insert_depots = [&] {
        const UnitOfWork work{sqlca};
        const std::vector<Arguments> depots{{"D1"}, {"D1"}, {"D2"}};
        sqlca.execute({"INSERT INTO Tdepot VALUES (?, '')", depots});
    };
    EXPECT_EQ(failure_of(insert_depots), Kind::duplicate_key);
    EXPECT_EQ(failure_of([&] { write(sqlca, {"UPDATE Tuser SET depot_id = 'none'"}); }),
              Kind::broken_reference);
    EXPECT_EQ(failure_of([&] { sqlca.select("SELECT nothing FROM nowhere"); }), Kind::other);

    const Arguments none;
    const RowSink gives_up = [](std::size_t, const Record&) { throw std::range_error("enough"); };
    EXPECT_THROW(sqlca.select({"SELECT 1 UNION SELECT 2", {&none, 1}, gives_up}), std::range_error);
    EXPECT_EQ(query(sqlca, "SELECT count(*) FROM Tdepot"), "0");
}

/// Different reads sent together: the depots by id, the number of depots, and the first of them again,
/// with a read that may fail among them. Each `tag` makes statements new to the connection.
struct ReadsTogether {
    static constexpr std::string_view giving_up = "SELECT 'given up'";

    /// "run:row" of each read's rows, with "; " between rows.
    static std::vector<std::string> read(Transaction& sqlca, std::string_view tag,
                                         std::string_view failing = {}, std::size_t at = 0) {
        const std::vector<Arguments> depots{{"D2"}, {"D1"}};
        const Arguments none;
        std::vector<std::string> rows(3);
        const auto into = [&rows](std::size_t read) {
            return [&rows, read](std::size_t run, const Record& row) {
                rows[read] += concat(rows[read].empty() ? "" : "; ", std::to_string(run), ":", row.text(0));
            };
        };
        const std::string by_id = concat("SELECT name FROM Tdepot WHERE depot_id = ? /* ", tag, " */");
        const std::string counted = concat("SELECT count(*) FROM Tdepot /* ", tag, " */");
        std::vector<Request> reads{
            {by_id, depots, into(0)}, {counted, {&none, 1}, into(1)}, {by_id, {&depots[1], 1}, into(2)}};
        if (!failing.empty()) {
            const bool gives_up = failing == giving_up;
            reads.insert(reads.begin() + static_cast<std::ptrdiff_t>(at),
                         {failing, {&none, 1}, [gives_up](std::size_t, const Record&) {
                              if (gives_up) throw std::range_error("enough");
                          }});
        }
        sqlca.select(reads);
        return rows;
    }
};

TEST_F(Storage, ReadsSentTogetherGetTheirOwnRowsOrTheFirstFailureOnceAllAreAnswered) {
    Transaction sqlca = connect();
    write(sqlca, {"INSERT INTO Tdepot VALUES ('D1', '总仓'), ('D2', '分仓')"});
    const std::vector<std::string> whole{"0:分仓; 1:总仓", "0:2", "0:总仓"};
    EXPECT_EQ(ReadsTogether::read(sqlca, "first"), whole);

    // A statement that the server cannot prepare, one that fails as it runs, and one whose rows are refused
    // here, second or third, among statements new to the connection: afterwards these are ready for use,
    // those of the failed statement's round trip that came after it are not, and the connection goes on.
    const struct {
        std::string_view tag;
        std::string_view failing;
        std::size_t at;
    } cases[] = {
        {"unprepared", "SELECT nothing FROM nowhere", 1},
        {"overflowing",
         "SELECT abs(CASE WHEN depot_id = 'D2' THEN -9223372036854775807 - 1 ELSE 0 END) FROM Tdepot", 2},
        {"refused", ReadsTogether::giving_up, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string tag{c.tag};
        try {
            ReadsTogether::read(sqlca, tag, c.failing, c.at);
            ADD_FAILURE() << "no failure";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.statement(), c.failing);
        } catch (const std::range_error&) {
            EXPECT_EQ(c.failing, ReadsTogether::giving_up);
        }
        EXPECT_EQ(ReadsTogether::read(sqlca, tag), whole);
        EXPECT_EQ(ReadsTogether::read(sqlca, concat(tag, " afterwards")), whole);
    }
}

/// A large answer, read until the sink gives up or the server fails at a row of its own.
struct LargeAnswer {
    static constexpr int rows = 25'001;

    /// The numbers from 1 to `rows`; at `failing_row` the server fails.
    static std::string numbers(int failing_row) {
        return concat("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ",
                      std::to_string(rows), ") SELECT abs(CASE WHEN i = ", std::to_string(failing_row),
                      " THEN -9223372036854775807 - 1 ELSE i END) FROM n");
    }

    /// Gives the number of rows delivered, in order, and the sum of their numbers.
    std::pair<int, std::int64_t> read(Transaction& sqlca, int failing_row = 0, int giving_up_at = 0) {
        const Arguments none;
        delivered = 0;
        std::int64_t sum = 0;
        const auto take = [&](std::size_t, const Record& row) {
            if (++delivered == giving_up_at) throw std::range_error("enough");
            EXPECT_EQ(row.text(0), std::to_string(delivered));
            sum += delivered;
        };
        const std::string sql = numbers(failing_row);
        sqlca.select({.sql = sql, .runs = {&none, 1}, .on_row = take});
        return {delivered, sum};
    }

    int delivered = 0;
};

TEST_F(Storage, ALargeAnswerArrivesWholeAndAHalfReadOneLeavesTheConnectionWorking) {
    Transaction sqlca = connect();
    LargeAnswer answer;
    const std::pair<int, std::int64_t> whole{LargeAnswer::rows,
                                             std::int64_t{LargeAnswer::rows} * (LargeAnswer::rows + 1) / 2};
    EXPECT_EQ(answer.read(sqlca), whole);

    // Outside a unit of work, and inside one, which then goes on writing.
    EXPECT_THROW(answer.read(sqlca, 0, 12'000), std::range_error);
    EXPECT_EQ(answer.delivered, 12'000);
    EXPECT_EQ(failure_of([&] { answer.read(sqlca, 15'000); }), Kind::other);
    EXPECT_LT(answer.delivered, 15'000);
    EXPECT_EQ(answer.read(sqlca), whole);
    {
        UnitOfWork work{sqlca};
        EXPECT_EQ(answer.read(sqlca), whole);
        EXPECT_THROW(answer.read(sqlca, 0, 12'000), std::range_error);
        EXPECT_EQ(answer.read(sqlca), whole);
        sqlca.execute("INSERT INTO Tdepot VALUES ('D1', '总仓')");
        work.commit();
    }
    EXPECT_EQ(query(sqlca, "SELECT depot_id FROM Tdepot"), "D1");

    // A failure of the server inside a unit of work ends it; the next one starts afresh.
    {
        const UnitOfWork work{sqlca};
        EXPECT_EQ(failure_of([&] { answer.read(sqlca, 15'000); }), Kind::other);
    }
    write(sqlca, {"DELETE FROM Tdepot"});
    EXPECT_EQ(query(sqlca, "SELECT count(*) FROM Tdepot"), "0");
}

TEST_F(Storage, OneWriterAtATimeWithABoundedWaitWhileReadersGoOn) {
    Transaction first = connect();
    Transaction second = connect();
    {
        const UnitOfWork work{first};
        first.execute("DELETE FROM Tuser");
        EXPECT_EQ(failure_of([&] { const UnitOfWork other{second}; }), Kind::busy);
        EXPECT_EQ(query(second, "SELECT userid FROM Tuser"), "admin");
    }
    write(second, {"DELETE FROM Tuser"});
}

TEST_F(Storage, BooksThatAnotherWorkstationIsMakingAreToldBusyInChinese) {
    const auto making =
        on_postgresql() ? open_postgresql(database.location(), {}) : open_sqlite(database.location(), {});
    making->begin();
    try {
        open_database(database.location(), {.lock_timeout = std::chrono::milliseconds{50}});
        ADD_FAILURE() << "opened";
    } catch (const CannotOpen& error) {
        EXPECT_STREQ(error.what(), "无法打开账套：数据库正被其他用户占用，请稍后重试！");
    }
}

TEST_F(Storage, RefusesBooksOfANewerProgram) {
    Transaction sqlca = connect();
    write(sqlca, {"UPDATE Tbuydesk_schema SET version = version + 1"});
    EXPECT_THAT(refusal_to_open(database.location()), HasSubstr("请先升级"));
}

/// Books as an earlier version left them: without the indexes added since.
class EarlierBooks : public Storage {
protected:
    void SetUp() override { drop(); }

    /// Dropping them fails unless they were made, and on the server leaves no invalid leftover.
    bool indexes_added_since() {
        if (on_postgresql() &&
            query(sqlca,
                  "SELECT count(*) FROM pg_index WHERE indisvalid AND indexrelid IN"
                  " ('timport_product_by_order'::regclass, 'tbimport_product_by_receipt'::regclass)") != "2")
            return false;
        try {
            drop();
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    }

    void drop() { drop_indexes_added_since(sqlca); }

    Transaction sqlca = connect();
    Transaction other_workstation = connect();
};

TEST_F(EarlierBooks, GetTheIndexesAddedSince) {
    open_database(database.location());
    EXPECT_TRUE(indexes_added_since());
}

TEST_F(EarlierBooks, OpenAtOnceWhileAnotherWorkstationWritesAndGetTheIndexesLater) {
    using namespace std::chrono_literals;
    {
        const UnitOfWork writing{other_workstation};
        other_workstation.execute("UPDATE Timport_product SET qty = qty");
        const auto start = std::chrono::steady_clock::now();
        open_database(database.location());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    open_database(database.location());
    EXPECT_TRUE(indexes_added_since());
}

TEST_F(EarlierBooks, OnceOpenedWaitForAnotherWorkstationsWriterLockAsAnyBooksDo) {
    using namespace std::chrono_literals;
    // The opening tries the lock without waiting; the books that it opens then wait as long as ever.
    Transaction opened{open_database(database.location()).connection};
    std::future<void> writing;
    {
        const UnitOfWork holding{other_workstation};
        other_workstation.execute("DELETE FROM Tdepot");
        writing = std::async(std::launch::async, [&opened] { write(opened, {"DELETE FROM Tdepot"}); });
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_NO_THROW(writing.get());
}

TEST_F(Storage, OpeningCurrentBooksTakesNoWriterLock) {
    if (on_postgresql()) GTEST_SKIP() << "the server's log shows it: see the server tests";
    const Transaction keeps_them_open = connect();
    const SqliteWriterLocks locks;
    Transaction opened{open_database(database.location()).connection};
    EXPECT_EQ(locks.taken(), 0);
    write(opened, {"DELETE FROM Tdepot"});
    EXPECT_EQ(locks.taken(), 1);
}

TEST_F(Storage, AWriteOfRowsIsRefusedAtTheFirstStatementThatMissedItsRowsWhateverALaterOneDid) {
    // Both depots are read, some go behind the row set's back, and it deletes, renames and adds depots:
    // one write of a DELETE, an UPDATE and an INSERT, in that order, of the statements that it needs.
    const struct {
        std::string_view story;
        std::vector<std::string_view> gone, removed;
        std::string_view renamed, added, refused;
    } cases[] = {
        {"a delete of a gone row, then an insert of a key in use", {"D1"}, {"D1"}, {}, "D2", "DELETE"},
        {"a delete and then an update, both of gone rows", {"D1", "D2"}, {"D1"}, "D2", {}, "DELETE"},
        {"a delete of two rows, one of them gone", {"D2"}, {"D1", "D2"}, {}, {}, "DELETE"},
        {"a delete that finds its row, then an update of a gone one", {"D2"}, {"D1"}, "D2", {}, "UPDATE"},
    };
    Transaction sqlca = connect();
    const std::vector<Arguments> keys{{"D1"}, {"D2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        write(sqlca, {"DELETE FROM Tdepot", "INSERT INTO Tdepot VALUES ('D1', '总仓'), ('D2', '分仓')"});
        RowSet rows = RowSet::read_each(sqlca,
                                        {.name = "depots",
                                         .columns = {{.name = "depot_id"}, {.name = "name"}},
                                         .from = "Tdepot",
                                         .where = "depot_id = ?",
                                         .table = "Tdepot",
                                         .key = {"depot_id"}},
                                        keys);
        for (const std::string_view id : c.gone) {
            write(sqlca, {concat("DELETE FROM Tdepot WHERE depot_id = '", id, "'")});
        }
        if (!c.renamed.empty()) rows.row(rows.find("depot_id", c.renamed)).set("name", "改名的仓");
        for (const std::string_view id : c.removed) rows.remove(rows.find("depot_id", id));
        if (!c.added.empty()) {
            const Row added = rows.append();
            added.set("depot_id", c.added);
            added.set("name", "又一个仓");
        }
        const UnitOfWork work{sqlca};
        try {
            rows.update(sqlca);
            ADD_FAILURE() << "written";
        } catch (const DatabaseError& error) {
            EXPECT_STREQ(error.what(), "数据已被其他用户修改或删除");
            EXPECT_THAT(error.statement(), StartsWith(c.refused));
        }
    }
}

TEST_F(Storage, LeavesAnotherProgramsDatabaseAlone) {
    auto engine =
        on_postgresql() ? open_postgresql(database.location(), {}) : open_sqlite(database.location(), {});
    const std::string_view names = engine->object_names_query();
    Transaction other{std::move(engine)};
    write(other, {"CREATE TABLE recipes (name TEXT)"});
    EXPECT_EQ(refusal_to_open(database.location()), "这不是本系统的账套。");
    EXPECT_EQ(query(other, names), "recipes");
}

TEST(Opening, SaysWhyAFileOrServerCannotBeUsed) {
    const ScratchFolder folder;
    std::ofstream{folder.path() / "letter.txt"} << "Dear sirs, this is no database at all.";
    EXPECT_EQ(refusal_to_open(folder.path() / "letter.txt"), "这不是本系统的账套。");
    EXPECT_THAT(refusal_to_open(folder.path() / "no/such.db"), HasSubstr("无法打开账套文件"));

    open_database(folder.path() / "old.db");
    permissions(folder.path() / "old.db", std::filesystem::perms::owner_read);
    EXPECT_EQ(refusal_to_open(folder.path() / "old.db"), "账套文件是只读的。");

    EXPECT_THAT(refusal_to_open("postgresql://me:secret@127.0.0.1:1/books"),
                AllOf(HasSubstr("无法连接数据库服务器"), Not(HasSubstr("secret"))));
    EXPECT_EQ(refusal_to_open("postgresql://me:secret@[/books"), "数据库地址的格式不正确。");
}

TEST(WrittenFile, NamesTheFileThatTheSystemWritesThroughLinks) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    fs::create_directories(folder / "deep/in");
    fs::create_directory_symlink("deep/in", folder / "in");
    fs::create_symlink("../up.txt", folder / "deep/in/up");
    fs::create_symlink("plain.txt", folder / "relative");
    fs::create_symlink(folder / "relative", folder / "absolute");
    fs::create_symlink("no-such-folder/new.txt", folder / "astray");
    fs::create_symlink("loop", folder / "loop");
    fs::create_directory_symlink("ring", folder / "ring");
    fs::create_directory_symlink(".", folder / "here");
    // The system follows 40 links in one name, those of its folders included, and no more.
    for (int link = 0; link < 41; ++link)
        fs::create_symlink(concat("chain", std::to_string(link + 1)),
                           folder / concat("chain", std::to_string(link)));
    const std::string names[] = {"plain.txt",        "relative",    "absolute", "in/up",
                                 "in/../deep/in/up", "astray",      "chain1",   "chain0",
                                 "here/chain1",      "here/chain2", "loop",     "ring/a.txt"};

    for (const std::string& name : names) {
        const fs::path target = folder / name;
        const std::optional<fs::path> written = written_file(target);
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const int error = errno;
        if (descriptor < 0) {
            // Nothing is written nor there; only links that the system gives up on give no name at all.
            EXPECT_EQ(!written, error == ELOOP) << name;
            EXPECT_FALSE(written && fs::exists(*written)) << name;
            continue;
        }
        EXPECT_EQ(::write(descriptor, name.data(), name.size()), static_cast<ssize_t>(name.size()));
        ::close(descriptor);
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(fs::canonical(*written), *written) << name;
        EXPECT_EQ((std::stringstream{} << std::ifstream{*written}.rdbuf()).str(), name);
    }
}

}  // namespace
}  // namespace buydesk::test

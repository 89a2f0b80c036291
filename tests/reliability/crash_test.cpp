// Whole processes: killed in the middle of their work, and crowding on the same documents.

#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "soak/balance.h"
#include "soak/process.h"
#include "soak/random_clerk.h"
#include "soak/soak.h"
#include "soak/trail.h"
#include "tests/support/own_server.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

/// Of each document. One that is not stored stands at 0.
using Revisions = std::map<std::string, std::int64_t>;

Revisions stored_revisions(Transaction& sqlca) {
    Revisions revisions;
    for (const DocumentType* type : document_types) {
        for (const Record& row :
             sqlca.select(concat("SELECT ", type->id_column, ", revision FROM ", type->header_table)))
            revisions[row.text(0)] = row.number(1)->to_integer();
    }
    return revisions;
}

/// What stops a workstation at work.
enum class Cut {
    /// The test kills it at a moment of its choosing.
    by_the_test,
    /// It is killed just after the COMMIT of the first action from the fifth on that commits.
    after_a_commit,
    /// The server crashes at that moment instead, and the workstation stops once told the outcome.
    of_the_server,
};

constexpr int actions_before_the_cut = 4;

/// Announces each action as its document and button, and then reports "saved" or "refused".
[[noreturn]] void work_for_ever(const std::string& location, unsigned seed, Cut cut,
                                const std::function<void()>& crash_server, const Process::Report& report) {
    bool watched = false;
    bool just_committed = false;
    bool fired = false;
    const auto fire = [&] {
        fired = true;
        if (cut == Cut::after_a_commit) std::raise(SIGKILL);
        crash_server();
    };
    const Tap tap = [&](std::string_view sql) {
        if (!watched || fired) return;
        if (just_committed) fire();
        just_committed = sql == "COMMIT";
    };
    RandomClerk clerk{tapped(open_database(location), tap), seed};
    for (int action = 1;; ++action) {
        const RandomClerk::Errand errand = clerk.prepare();
        report(concat(errand.document(), " ", errand.button));
        watched = cut != Cut::by_the_test && action > actions_before_the_cut;
        just_committed = false;
        const bool saved = !clerk.finish(errand);
        // An action whose last call is its COMMIT is cut before it is reported.
        if (watched && just_committed && !fired) fire();
        watched = false;
        report(saved ? "saved" : "refused");
        if (fired) std::_Exit(EXIT_SUCCESS);
    }
}

Revisions after(Revisions revisions, const std::string& action) {
    const std::string id = action.substr(0, action.find(' '));
    if (id.empty()) return revisions;
    ++revisions[id];
    if (action.ends_with("cb_delete")) revisions.erase(id);
    return revisions;
}

/// The books of the crash test: on PostgreSQL, on a server of its own, so that it can crash it.
class Books {
public:
    Books() {
        if (on_postgresql()) {
            server_.emplace();
        } else {
            file_.emplace();
        }
    }

    std::string location() const { return on_postgresql() ? server_->location() : file_->location(); }
    Transaction reopen() const { return Transaction{open_database(location()).connection}; }
    /// Empty on SQLite.
    std::function<void()> crash_server() const {
        if (!server_) return {};
        return [this] { server_->crash(); };
    }
    /// Fails unless the server is down.
    void restart_server() const {
        if (server_) server_->start();
    }

private:
    std::optional<OwnServer> server_;
    std::optional<ScratchDatabase> file_;
};

TEST(Crashes, LoseNothingThatWasReportedLeaveNothingHalfDoneAndLogEveryCommit) {
    const Books books;
    {
        Transaction sqlca = books.reopen();
        write_soak_records(sqlca);
    }

    constexpr int kills = 40;
    constexpr int moments = 8;
    Revisions reported;
    for (int round = 0; round < kills; ++round) {
        const Cut cut = books.crash_server() && round == kills / 2 ? Cut::of_the_server
                        : round % 3 == 2                           ? Cut::after_a_commit
                                                                   : Cut::by_the_test;
        SCOPED_TRACE(concat("round ", std::to_string(round)));
        Process process{[&](const Process::Report& report) {
            work_for_ever(books.location(), static_cast<unsigned>(round), cut, books.crash_server(), report);
        }};
        // The kill comes at a share of the time that the former action took, whatever the machine's speed.
        std::optional<std::string> in_flight;
        std::chrono::steady_clock::duration took{};
        int announced = 0;
        while ((in_flight = process.next_line())) {
            const auto start = std::chrono::steady_clock::now();
            if (++announced == actions_before_the_cut + 1 && cut == Cut::by_the_test) {
                std::this_thread::sleep_for(took * (round % moments) / moments);
                process.kill();
            }
            const auto outcome = process.next_line();
            if (!outcome) break;
            if (outcome == "saved") reported = after(std::move(reported), *in_flight);
            took = std::chrono::steady_clock::now() - start;
        }
        ASSERT_GT(announced, actions_before_the_cut) << "it died by itself";
        if (cut == Cut::of_the_server) books.restart_server();

        Transaction sqlca = books.reopen();
        ASSERT_THAT(imbalances(sqlca), testing::IsEmpty());
        ASSERT_THAT(gaps_in_trail(sqlca), testing::IsEmpty());
        const Revisions stored = stored_revisions(sqlca);
        ASSERT_THAT(stored, testing::AnyOf(reported, in_flight ? after(reported, *in_flight) : reported));
        reported = stored;
    }
}

TEST(Soak, SeveralWorkstationsCollideAndTheBooksBalance) {
    const ScratchDatabase database;
    std::ostringstream report;
    EXPECT_TRUE(soak({.database = database.location(), .workstations = 4, .actions = 800}, report))
        << report.str();
    EXPECT_THROW(soak({.database = database.location()}, report), CannotOpen)
        << "books in use are left alone";
}

}  // namespace
}  // namespace buydesk::test

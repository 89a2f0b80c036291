// Whole processes: killed in the middle of their work, and crowding on the same documents.

#include <map>
#include <sstream>
#include <thread>

#include "soak/balance.h"
#include "soak/process.h"
#include "soak/random_clerk.h"
#include "soak/soak.h"
#include "tests/support/office.h"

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

/// Announces each action as its document and button, and then reports "saved" or "refused".
[[noreturn]] void work_for_ever(const std::string& location, unsigned seed, const Process::Report& report) {
    RandomClerk clerk{open_database(location), seed};
    for (;;) {
        const RandomClerk::Errand errand = clerk.prepare();
        report(concat(errand.document(), " ", errand.button));
        report(clerk.finish(errand) ? "refused" : "saved");
    }
}

Revisions after(Revisions revisions, const std::string& action) {
    const std::string id = action.substr(0, action.find(' '));
    if (id.empty()) return revisions;
    ++revisions[id];
    if (action.ends_with("cb_delete")) revisions.erase(id);
    return revisions;
}

TEST(Crashes, LoseNothingThatWasReportedAndLeaveNothingHalfDone) {
    const ScratchDatabase database;
    const auto reopen = [&] { return Transaction{open_database(database.location()).connection}; };
    {
        Transaction sqlca = reopen();
        write_soak_records(sqlca);
    }

    constexpr int kills = 40;
    constexpr int moments = 8;
    Revisions reported;
    for (int round = 0; round < kills; ++round) {
        Process process{[&](const Process::Report& report) {
            work_for_ever(database.location(), static_cast<unsigned>(round), report);
        }};
        // The kill comes at a share of the time that the former action took, whatever the machine's speed.
        std::optional<std::string> in_flight;
        std::chrono::steady_clock::duration took{};
        int announced = 0;
        while ((in_flight = process.next_line())) {
            const auto start = std::chrono::steady_clock::now();
            if (++announced == 5) {
                std::this_thread::sleep_for(took * (round % moments) / moments);
                process.kill();
            }
            const auto outcome = process.next_line();
            if (!outcome) break;
            if (outcome == "saved") reported = after(std::move(reported), *in_flight);
            took = std::chrono::steady_clock::now() - start;
        }
        ASSERT_GE(announced, 5) << "it died by itself";

        Transaction sqlca = reopen();
        ASSERT_THAT(imbalances(sqlca), testing::IsEmpty());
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

/*
 * Runs a writing action as one unit: preparation, check, postings, log entry, commit. Whatever
 * stops it leaves `carry_out` as a `Refusal`, whose messages depend on how far the work had come.
 */
#include "framework/work.h"

namespace buydesk {
namespace {

/// The reason, where there is one to give, and then what has failed.
Refusal failed(std::string_view reason, std::string_view failure) {
    Refusal refusal{failure};
    if (!reason.empty()) refusal.messages.emplace(refusal.messages.begin(), reason);
    return refusal;
}

}  // namespace

void commit_logged(UnitOfWork& unit, Host& host, const LogEntry& entry) {
    host.gf_write_operlog(entry.module, entry.action, entry.id, entry.amount, entry.remark);
    unit.commit();
}

void carry_out(Document& document, const Work& work) {
    // The posting under way, or null outside the postings. It decides whose failure message is
    // told.
    const Posting* running = nullptr;
    const auto failure = [&] { return running ? running->failure : work.failure; };
    try {
        if (work.before) work.before();
        UnitOfWork unit{document.sqlca()};
        work.check();
        for (const Posting& posting : work.postings) {
            running = &posting;
            posting.run();
        }
        // Cleared before the log entry and the commit, so that their failure is told with
        // `work.failure` and not blamed on the last posting.
        running = nullptr;
        commit_logged(unit, document.host,
                      {.module = document.type.word,
                       .action = work.log_word,
                       .id = document.id(),
                       .amount = document.header().value(col::amt)});
    } catch (Refusal& refusal) {
        // A refusal by `check` comes while `running` is null and so keeps its own words.
        if (running) refusal.messages.emplace_back(running->failure);
        throw;
    } catch (const DatabaseError& error) {
        // The commit may or may not have taken effect, so nothing is said to have failed; the
        // document keeps the id in doubt instead.
        if (error.kind() == DatabaseError::Kind::outcome_unknown) {
            document.id_in_doubt = document.id();
            throw Refusal(error.advice());
        }
        // `unit` went out of scope before this handler began, so the error is logged outside the
        // unit that failed.
        if (running && running->sql_errors == Posting::SqlErrors::logged)
            document.host.gf_write_sqlerrlog(error);
        throw failed(error.advice(), failure());
    } catch (const std::overflow_error&) {
        throw failed(number_too_large, failure());
    }
}

}  // namespace buydesk

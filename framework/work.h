#pragma once

#include <span>

#include "framework/document.h"

namespace buydesk {

/// The steps of one writing action.
struct Work {
    /// Runs before the lock is taken.
    std::function<void()> before = {};
    /// Runs under the lock. What it refuses is told in its own words only.
    std::function<void()> check;
    /// What stops one of these is followed by its own failure message.
    std::span<const Posting> postings;
    /// The message when the database fails anywhere else, the COMMIT included.
    std::string_view failure;
    /// The action's word in the operation log.
    std::string_view log_word;
};

/// An action's entry in the operation log.
struct LogEntry {
    std::string_view module;
    std::string_view action;
    std::string_view id;
    Value amount = {};
    std::string_view remark = {};
};

/// Writes `entry` as the last statement of `unit` and commits: the log is in the order of the commits,
/// and an action is never stored without its entry.
void commit_logged(UnitOfWork& unit, Host& host, const LogEntry& entry);

/// Commits all of `work` with its operation log entry, or rolls it back and throws `Refusal`.
void carry_out(Document& document, const Work& work);

}  // namespace buydesk

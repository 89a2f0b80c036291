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

/// Commits all of `work` with its operation log entry, or rolls it back and throws `Refusal`.
void carry_out(Document& document, const Work& work);

}  // namespace buydesk

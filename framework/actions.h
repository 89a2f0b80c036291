#pragma once

// The actions that write a document. Each is one unit of work, its operation log entry included: it
// commits, or throws `Refusal` with nothing written.

#include "framework/document.h"

namespace buydesk {

/// After a failure the edits are still on screen, and still pending.
void save(Document& document);
void audit(Document& document);

/// These two ask first, and work on the stored document: unsaved edits are dropped. Neither takes back a
/// document that later documents count on.
void unaudit(Document& document);
void erase(Document& document);

struct StatusChange {
    std::string_view status;
    std::string_view log_word;
    std::string_view failure;
};

/// Sets the status of the stored document, and nothing else. It too works on the stored document, which
/// the window then shows.
void change_status(Document& document, const StatusChange& change);

}  // namespace buydesk

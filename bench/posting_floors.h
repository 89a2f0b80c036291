#pragma once

#include "bench/site.h"

namespace buydesk::bench {

// The fewest statements that do to the books what a button would do with the document in the clerk's window.
// All that they write is worked out beforehand, so a server gets them in three round trips:
// the reads, the writes with their COMMIT, and the log entry.

Floor receipt_audit_floor(Site& site, const Clerk& clerk);
Floor receipt_unaudit_floor(Site& site, const Clerk& clerk);
/// These two take a document that was taken over from one receipt, whole.
Floor return_audit_floor(Site& site, const Clerk& clerk);
Floor invoice_audit_floor(Site& site, const Clerk& clerk);

}  // namespace buydesk::bench

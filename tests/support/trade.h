#pragma once

#include "tests/support/office.h"

namespace buydesk::test {

/// Runs before every database call with its SQL, or with "BEGIN" or "COMMIT". It may throw in its place.
using Tap = std::function<void(std::string_view sql)>;

/// `database` with `tap`, which must outlive it, on its real connection.
Database tapped(Database database, const Tap& tap);

/// An office whose documents have every posting that their type can have. The books must balance
/// when the test ends.
class Trade : public Office {
protected:
    void TearDown() override;

    /// The entry window at `seat`, with an averaged and a batch line. They are taken in full from
    /// new source documents, so that an audit completes those.
    Clerk draft(Seat& seat, const DocumentType& type);
    /// Both return the id of such a document, stored.
    std::string entered(const DocumentType& type) { return finish(draft(*this, type), "cb_save"); }
    std::string audited(const DocumentType& type) { return finish(draft(*this, type)); }

    /// Every document, posting, payment, vendor and operation log entry.
    std::string everything();
};

/// Drops whatever is unsaved.
void close_windows(Seat& seat);

/// The payment window, opened from a receipt's view window.
Clerk paying(Seat& seat, const std::string& receipt_id);

/// Every cell that the grids of a window show.
std::string on_screen(const Clerk& clerk);

}  // namespace buydesk::test

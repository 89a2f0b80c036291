#pragma once

#include <memory>
#include <stdexcept>

#include "framework/document_type.h"
#include "host/workstation.h"

namespace buydesk {

/// A document line as it is typed. An empty quantity or price leaves the proposed one.
struct TypedLine {
    std::string product_id;
    std::string qty = {};
    std::string price = {};
};

struct WindowDidNotOpen : std::runtime_error {
    WindowDidNotOpen() : std::runtime_error("the window did not open") {}
};

/// Works a document window with the gestures that a person would use, without a screen.
/// The sample company is entered this way, so its postings are the real ones.
class Clerk {
public:
    /// Throws `WindowDidNotOpen` for null.
    explicit Clerk(std::shared_ptr<Window> window);

    /// Opens the entry or the audit window.
    static Clerk at(Workstation& workstation, const DocumentType& type, WindowKind kind = WindowKind::entry);
    /// Finds the documents that meet `search` in the list window, and opens the view window on the first.
    static Clerk viewing(Workstation& workstation, const DocumentType& type, const Condition& search);
    static Clerk viewing(Workstation& workstation, const DocumentType& type, const std::string& id);

    Window& window() const { return *window_; }
    Grid& header() const;
    Grid& lines() const;
    /// The id of the document shown; empty when there is none.
    std::string id() const;

    /// These three return false when a value is refused.
    bool type(std::string_view column, std::string text) const;
    bool type(int line, std::string_view column, std::string text) const;
    /// Types into the last line if that is blank, and into new lines from there on.
    bool enter(const std::vector<TypedLine>& typed) const;

    Outcome press(std::string_view button) const;
    /// Presses a button that opens a picker of documents, and confirms it with those of `ids` that it offers.
    Outcome pick(std::string_view button, const std::vector<std::string>& ids) const;

private:
    std::shared_ptr<Window> window_;
};

/// Types into a cell of any grid. False when the value is refused.
bool type_into(Grid& grid, int row, std::string_view column, std::string text);

}  // namespace buydesk

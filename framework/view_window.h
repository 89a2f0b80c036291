#pragma once

#include "framework/document_window.h"

namespace buydesk {

/// Shows one stored document at a time, moving over a list that another window has lent it.
/// When that window closes, it goes on with the document that it has.
class ViewWindow final : public DocumentWindow {
public:
    ViewWindow(Runtime& runtime, Host& host, const DocumentType& type, DocumentFactory make_document);

private:
    void start(const st_parms& parms) override;
    Grid* navigation_grid() override { return dw_list_.get(); }
    int row_shown(Grid& list) override;
    void show_row(int row) override;
    /// The list may have been the one that closed.
    void on_other_window_closed() override { of_update_rule(); }

    /// The list's row of a document, or 0.
    int row_of(const std::string& id) const;
    void unaudit_shown();
    void erase_shown();

    GridLoan dw_list_;
};

}  // namespace buydesk

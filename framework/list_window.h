#pragma once

#include "framework/document_type.h"
#include "framework/host.h"

namespace buydesk {

/// Searches the documents of a type, and opens its view window on what it found.
class ListWindow final : public KeptWindow {
public:
    ListWindow(Runtime& runtime, Host& host, const DocumentType& type);

private:
    void query();
    /// In `dw_1_`, or 0.
    int row_of_current_document();
    void follow_current_row();
    void view();
    void save_as();

    Host& host_;
    const DocumentType& type_;
    Grid& dw_list_;
    /// Hidden: one row for each document of the result. The view window moves over it.
    Grid& dw_1_;
};

}  // namespace buydesk

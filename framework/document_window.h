#pragma once

#include <memory>

#include "framework/document.h"

namespace buydesk {

using DocumentFactory = std::unique_ptr<Document> (*)(const Desk& desk);

/// What the entry, audit and view windows of every type share: the two grids, the buttons,
/// and moving among documents without losing an edit.
class DocumentWindow : public Window {
public:
    DocumentWindow(Runtime& runtime, Host& host, const DocumentType& type, WindowKind kind,
                   DocumentFactory make_document);

protected:
    /// Shows the first document.
    virtual void start(const st_parms& parms) = 0;
    /// The grid that has one row for each document that the window can move to, if there still is one.
    virtual Grid* navigation_grid() = 0;
    /// The row in it that the trackbar stands on.
    virtual int row_shown(Grid& navigation) { return navigation.current_row(); }
    /// Drops the unsaved changes and shows the document of `row`; with no such row, the present one again.
    virtual void show_row(int row) = 0;

    /// Keeps the trackbar in step with the navigation grid, and the lines open only to a document.
    void of_update_rule();

    Document& document() const { return *document_; }
    /// The buttons above and below the grids.
    Band& upper_band() { return layout.front(); }
    Band& lower_band() { return layout.back(); }

private:
    void open(const st_parms& parms) final;
    void closequery() final;

    void add_navigation();
    void add_actions();
    Button& add_master_data_button(std::string_view name, ButtonFace face, std::string_view module,
                                   std::string_view window);
    void offer_to_save(Answers answers);
    void step(int rows);
    void move_to(int row);

    std::unique_ptr<Document> document_;
    Trackbar* htb_1_ = nullptr;
};

}  // namespace buydesk

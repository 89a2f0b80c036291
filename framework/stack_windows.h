#pragma once

#include "framework/document_window.h"

namespace buydesk {

/// A window whose header grid holds all its documents, and is itself what it moves over.
class StackWindow : public DocumentWindow {
public:
    using DocumentWindow::DocumentWindow;

protected:
    Grid* navigation_grid() final { return &document().dw_master; }
    void show_row(int row) final;
};

/// Holds the documents made since it opened.
class EntryWindow final : public StackWindow {
public:
    EntryWindow(Runtime& runtime, Host& host, const DocumentType& type, DocumentFactory make_document);

private:
    void start(const st_parms& parms) override;
    void add_document();
};

/// Holds the documents that awaited audit when it opened.
class AuditWindow final : public StackWindow {
public:
    AuditWindow(Runtime& runtime, Host& host, const DocumentType& type, DocumentFactory make_document)
        : StackWindow(runtime, host, type, WindowKind::audit, make_document) {}

private:
    void start(const st_parms& parms) override;
};

}  // namespace buydesk

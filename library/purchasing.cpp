/*
 * Registers a window factory for each document type and picker, so that the runtime can build the
 * windows by name. The rules class of a type enters as a factory function, which the entry, audit
 * and view windows share.
 */
#include "library/purchasing.h"

#include "framework/list_window.h"
#include "framework/stack_windows.h"
#include "framework/view_window.h"
#include "invoices/invoice.h"
#include "orders/order.h"
#include "orders/order_picker.h"
#include "receipts/receipt.h"
#include "receipts/source_picker.h"
#include "returns/return.h"

namespace buydesk {
namespace {

template <typename Rules>
std::unique_ptr<Document> make(const Desk& desk) {
    return std::make_unique<Rules>(desk);
}

// The factories run after this function has returned. They hold runtime, host and type by
// reference, so these must outlive the windows, while rules is a parameter and has to be copied.
void define_type(Runtime& runtime, Host& host, const DocumentType& type, DocumentFactory rules) {
    runtime.define_window(type.window(WindowKind::entry),
                          [&, rules] { return std::make_shared<EntryWindow>(runtime, host, type, rules); });
    runtime.define_window(type.window(WindowKind::audit),
                          [&, rules] { return std::make_shared<AuditWindow>(runtime, host, type, rules); });
    runtime.define_window(type.window(WindowKind::view),
                          [&, rules] { return std::make_shared<ViewWindow>(runtime, host, type, rules); });
    // The list window gets no rules.
    runtime.define_window(type.list_window(),
                          [&] { return std::make_shared<ListWindow>(runtime, host, type); });
}

void define_picker(Runtime& runtime, Host& host, std::string_view name, PickerWindow::SetupFor setup) {
    // Copying name copies only the view, so the text behind it must last as long as the
    // definition.
    runtime.define_window(
        name, [&, name, setup] { return std::make_shared<PickerWindow>(runtime, host, name, setup); });
}

}  // namespace

void define_purchasing_windows(Runtime& runtime, Host& host) {
    define_type(runtime, host, order_type, make<Order>);
    define_type(runtime, host, receipt_type, make<Receipt>);
    define_type(runtime, host, return_type, make<Return>);
    define_type(runtime, host, invoice_type, make<Invoice>);
    define_picker(runtime, host, win::w_iorder_select, order_picker);
    define_picker(runtime, host, win::w_import_select, source_picker);
}

}  // namespace buydesk

/*
 * Registers a factory for each window under its name, so the windows are built when a factory runs
 * and not here. Editors and lookups come from tables, and a new entry there needs no change here.
 */
#include "host/host_windows.h"

#include "framework/names.h"
#include "host/grid_services/query_window.h"
#include "host/grid_services/sort_window.h"
#include "host/master_data/record_editor.h"
#include "host/payments/payment_window.h"
#include "host/pickers/lookups.h"
#include "host/pickers/pack_unit_window.h"

namespace buydesk {
namespace {

// The factory keeps copies of `args`, so the loop variables below may end. The host goes in
// through std::ref and stays the caller's own object; it and the runtime must outlive the
// factories.
template <typename T, typename... Args>
void define(Runtime& runtime, std::string_view name, const Args&... args) {
    runtime.define_window(name, [&runtime, args...] { return std::make_shared<T>(runtime, args...); });
}

}  // namespace

void define_host_windows(Runtime& runtime, ApplicationHost& host) {
    for (const RecordKind& kind : record_kinds())
        define<RecordEditor>(runtime, kind.window, std::ref(host), kind);
    for (const Lookup& lookup : lookups())
        define<LookupWindow>(runtime, lookup.window, std::ref(host), lookup);
    define<PackUnitWindow>(runtime, win::w_packunit_input, std::ref(host));
    define<PaymentWindow>(runtime, win::w_pay_delete, std::ref(host));
    define<QueryWindow>(runtime, QueryWindow::window_name);
    define<SortWindow>(runtime, SortWindow::window_name);
}

}  // namespace buydesk

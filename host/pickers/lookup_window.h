#pragma once

#include "framework/host.h"
#include "host/filtered_list.h"

namespace buydesk {

/// What a window that lists something for a document line shows, and how it answers.
struct Lookup {
    std::string_view window;
    std::string_view title;
    DataObject object;
    /// The arguments of its retrieve, the product first. Without them it lists all and has a filter box.
    Arguments (*arguments)(const st_parms& parms) = nullptr;
    /// The user event that takes the selected rows; none for a mere view.
    std::string_view answer = {};
    std::string_view special_right = {};
    std::string_view hint = {};
};

/// A read-only list. It is not modal, so its caller may be gone by the time that it answers.
class LookupWindow final : public KeptWindow {
public:
    LookupWindow(Runtime& runtime, Host& host, Lookup lookup)
        : KeptWindow(runtime, lookup.window, host), host_(host), lookup_(std::move(lookup)) {}

private:
    void open(const st_parms& parms) override;
    Band product_band(const Value& product_id);

    Host& host_;
    Lookup lookup_;
    std::optional<FilteredList> filtered_;
};

/// Closes a picker and hands its grid to the caller, if that is still there. It closes first, so that
/// a window which the answer opens comes to the front.
void close_and_answer(Grid& picked, const GridLoan& caller, std::string_view event);

}  // namespace buydesk

#pragma once

#include "framework/document_type.h"
#include "framework/host.h"

namespace buydesk {

/// What a picker of source documents shows and says.
struct PickerSetup {
    std::string_view title;
    const DocumentType& source;
    std::string_view data_object;
    /// For `of_addcondition`; it stays in force for every search.
    std::string condition;
    /// The user event that takes the answer.
    std::string_view answer;
    std::string_view mixed_vendors;
    std::string_view select_tooltip;
    std::string_view exit_text;
};

/// Lists documents with the lines of the current one, and hands the selected ones to the grid that
/// it was opened for. It is not modal.
class PickerWindow final : public KeptWindow {
public:
    using SetupFor = PickerSetup (*)(const st_parms& parms);

    PickerWindow(Runtime& runtime, Host& host, std::string_view name, SetupFor setup_for)
        : KeptWindow(runtime, name, host), host_(host), setup_for_(setup_for) {}

private:
    void open(const st_parms& parms) override;

    Host& host_;
    SetupFor setup_for_;
};

/// The condition that limits a picker to one vendor's documents; none for no vendor.
std::string vendor_condition(const DocumentType& source, std::string_view vendor_id);

}  // namespace buydesk

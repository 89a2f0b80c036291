#pragma once

#include "runtime/window.h"

namespace buydesk::graphs {

/// The words in which the choice dialogs differ.
struct ChoiceKind {
    std::string_view window;
    std::string_view title;
    std::string_view data_object;
    std::string_view id_column;
    /// The column of the sales rows that the ids are compared with.
    std::string_view tested_column;
    Size size;
};

/// Closes with a condition, beginning with its own AND, that admits only the sales of the marked rows.
/// With none marked it is empty, and so admits all.
class ChoiceDialog final : public Window {
public:
    ChoiceDialog(Runtime& runtime, const ChoiceKind& kind);

private:
    void open(const st_parms& parms) override;
    std::string condition();

    ChoiceKind kind_;
    Grid& dw_master_;
};

}  // namespace buydesk::graphs

#pragma once

#include "runtime/window.h"

namespace buydesk {

/// Sorts the rows of the grid that it is lent, by up to three of its columns.
class SortWindow final : public Window {
public:
    static constexpr std::string_view window_name = "w_sort";

    explicit SortWindow(Runtime& runtime) : Window(runtime, window_name) {}

private:
    void open(const st_parms& parms) override;
};

}  // namespace buydesk

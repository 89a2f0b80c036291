#pragma once

#include "graphs/graph_window.h"

namespace buydesk::graphs {

/// All sales there are, month by month.
class MonthWindow final : public GraphWindow {
public:
    MonthWindow(Runtime& runtime, WindowKeeper& keeper);

private:
    void query() override;
};

}  // namespace buydesk::graphs

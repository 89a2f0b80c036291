#pragma once

#include "graphs/graph_window.h"

namespace buydesk::graphs {

/// A graph of the sales from one day through another.
class DateRangeWindow : public GraphWindow {
protected:
    DateRangeWindow(Runtime& runtime, WindowKeeper& keeper, const GraphKind& kind);

    void query() override;
    /// Two bands, each with a date and a list.
    std::vector<Band> strip();

    /// Empty, or a further condition that begins with its own AND.
    std::string is_sql_;

private:
    Label& st_1_;
    DatePicker& uo_startdate_;
    Label& st_2_;
    DatePicker& uo_enddate_;
};

class CustomerWindow final : public DateRangeWindow {
public:
    CustomerWindow(Runtime& runtime, WindowKeeper& keeper);

private:
    void choose_customers();
};

class ProductWindow final : public DateRangeWindow {
public:
    ProductWindow(Runtime& runtime, WindowKeeper& keeper);

private:
    void query() override;

    RadioButton& rb_lname_;
};

}  // namespace buydesk::graphs

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window.h"

namespace buydesk {

struct Settings {
    /// Which price a line gets when none is agreed with the vendor; see `Proposing`.
    std::string gs_saleprice;
    /// The decimals to which prices and unit costs are rounded.
    int gi_price_num = 2;
    /// Whether stock may go below zero.
    bool gb_allow_nill = false;
    /// The rates of VAT invoices and of plain ones, in percent.
    Decimal gf_zz_tax;
    Decimal gf_pt_tax;
    /// The folder of the help pages.
    std::string gs_videopath;
};

/// What the purchasing windows need of the application that loads them, besides the data objects and
/// windows of `names.h`. A function that cannot read the database throws `DatabaseError`.
class Host : public WindowKeeper {
public:
    virtual const std::string& gs_userid() const = 0;
    virtual const std::string& gs_username() const = 0;
    Settings settings() { return settings_with({}); }
    /// The settings, read alongside `others` that need none of their answers: one round trip in all.
    virtual Settings settings_with(std::span<const Request> others) = 0;
    virtual DateTime gd_get_today() = 0;

    /// The host tells the user what it refuses, through `Runtime::tell`.
    virtual bool gf_check_userright(std::string_view module, std::string_view action) = 0;
    virtual bool gf_check_userspright(std::string_view right) = 0;
    /// True when the user may NOT use the depot.
    virtual bool gf_check_depot(std::string_view depot_id) = 0;
    /// 1 for a user who may NOT export.
    virtual int gf_is_superuser() = 0;

    /// An id that is neither stored nor held by any open document. One drawn inside a unit of work
    /// lapses with its rollback.
    virtual std::string get_table_id(std::string_view prefix) = 0;
    /// An unused batch number for each product, drawn inside the open unit of work.
    virtual std::vector<std::string> getbatchno(std::span<const std::string> product_ids) = 0;

    /// The entry of a writing action, as the last statement of its unit of work: it is committed with
    /// the action or not at all. A failure throws `DatabaseError` and fails the action like any write.
    virtual void gf_write_operlog(std::string_view module, std::string_view action, std::string_view id,
                                  const Value& amount, std::string_view remark) = 0;
    /// Called once the unit of work is over, and never fails.
    virtual void gf_write_sqlerrlog(const DatabaseError& error) = 0;

    /// The dialogs that search, sort and export a grid.
    virtual void ue_query(Grid& grid) = 0;
    virtual void of_sort(Grid& grid) = 0;
    virtual void of_saveas(Grid& grid) = 0;
    /// Fills `distinct` with one row for each id in `rows`.
    virtual void gf_getdistinct(Grid& rows, Grid& distinct, std::string_view id_column) = 0;

    virtual bool gf_find_str(std::string_view text, std::string_view part) const = 0;
    /// `list` without one occurrence of `item`.
    virtual std::string gf_del_str(std::string_view list, std::string_view item) const = 0;
};

/// Stops the action unless the user has the right.
inline void require_right(Host& host, std::string_view module, std::string_view action) {
    if (!host.gf_check_userright(module, action)) throw Refusal{};
}

/// Stops the action unless the user may use the depot.
inline void require_depot(Host& host, std::string_view depot_id) {
    if (host.gf_check_depot(depot_id)) throw Refusal{};
}

}  // namespace buydesk

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace buydesk {

enum class WindowKind { entry, audit, view };
inline constexpr std::array window_kinds{WindowKind::entry, WindowKind::audit, WindowKind::view};

/// Something that may differ between a type's three windows.
template <typename T>
class ByKind {
public:
    constexpr ByKind(T everywhere = {}) : values_{everywhere, everywhere, everywhere} {}
    constexpr ByKind(T entry, T audit, T view) : values_{entry, audit, view} {}

    constexpr const T& operator[](WindowKind kind) const { return values_[static_cast<std::size_t>(kind)]; }

private:
    std::array<T, window_kinds.size()> values_;
};

/// The names, words and small rules in which the four kinds of document differ.
struct DocumentType {
    /// The stem of its window and data object names, and its module in rights and logs.
    std::string_view word;
    std::string_view noun;
    std::string_view id_prefix;
    std::string_view id_column;
    std::string_view date_column;
    std::string_view header_table;
    std::string_view line_table;

    /// The line column that names the document a line was taken from, if lines can be.
    std::string_view source_column = {};
    bool has_depot = false;
    bool has_help_page = false;
    bool is_printable = true;
    /// Whether typing a quantity of 0 opens the pack-unit window.
    bool has_pack_units = true;
    /// Whether a new line's batch number is its line number.
    bool numbers_batches = false;
    /// Whether blanks around typed codes are dropped.
    bool trims_product = false;
    bool trims_vendor_and_depot = false;

    /// The action word of the right that a save asks; empty for none.
    ByKind<std::string_view> save_right;
    /// Whether the action writes its user and time into the header.
    ByKind<bool> save_stamps = true;
    ByKind<bool> audit_stamps = true;
    /// The statuses of a document reversed by a red entry, which can no longer be deleted.
    std::array<std::string_view, 2> red_reversed = {"2", "3"};

    /// What later documents count on this type's lines, and those documents, in the words of the refusal
    /// to take it back; which lines count what is said by the tallies.
    struct Counts {
        std::string_view what = {};
        std::string_view by = {};
    } counted = {};

    struct Messages {
        std::string_view nothing_to_audit = "当前没有要审核的单据！";
        ByKind<std::string_view> save_of_audited = {"单据已审核，不能再做修改！"};
        std::string_view unaudit_of_unaudited = "只有已审核的单据才能取消审核！";
        std::string_view delete_of_red_reversed = "红冲的单据不能删除！";
        std::string_view vendor_locked = {};
    } messages = {};

    std::string_view view_title = "查看及修改";

    struct Tooltips {
        ByKind<std::string_view> previous = {"查看上一张"};  ///< followed by the noun, as is `next`
        ByKind<std::string_view> next = {"查看下一张"};
        std::string_view add;
        ByKind<std::string_view> save;
        ByKind<std::string_view> audit;
        std::string_view unaudit;
        std::string_view erase;
        ByKind<std::string_view> print = {};
        ByKind<std::string_view> exit = {};
        std::string_view list_query = "系统提供模糊查询及多条件组合查询";
        std::string_view list_view;
        std::string_view list_export = "把查询结果导出为电子表格";
    } tooltips;

    ByKind<std::string_view> audit_button = {"cb_check"};
    /// Whether the audit button, and in the view window the unaudit and delete buttons, stand in the
    /// upper row beside the navigation rather than in the lower row beside the save.
    ByKind<bool> audit_in_upper_row = false;
    bool takes_back_in_upper_row = false;

    bool is_red_reversed(std::string_view status) const;

    std::string window(WindowKind kind) const;
    std::string title(WindowKind kind) const;
    std::string tag(WindowKind kind) const;
    std::string list_window() const;

    std::string header_object(WindowKind kind) const;
    std::string line_object() const;
    std::string list_object() const;
    std::string distinct_object() const;
};

extern const DocumentType order_type;
extern const DocumentType receipt_type;
extern const DocumentType return_type;
extern const DocumentType invoice_type;

inline constexpr std::array document_types{&order_type, &receipt_type, &return_type, &invoice_type};

}  // namespace buydesk

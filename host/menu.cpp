/*
 * Builds the menu as plain data: one submenu for each document type, then fixed ones for charts,
 * master data and administration. Each entry pairs a caption with a window name and, where one is
 * needed, the right to open it.
 */
#include "host/menu.h"

#include "framework/document_type.h"
#include "framework/names.h"
#include "graphs/salechart.h"
#include "host/master_data/record_kind.h"
#include "host/rights.h"

namespace buydesk {

std::vector<Menu> main_menu() {
    std::vector<Menu> menus;
    for (const DocumentType* type : document_types) {
        // The three entries share the type's word as module and differ in the action, so the right
        // to look at a document does not bring the right to enter or audit it.
        menus.push_back(
            {std::string{type->noun},
             {
                 {type->tag(WindowKind::entry), type->window(WindowKind::entry), type->word, right::input},
                 {type->tag(WindowKind::audit), type->window(WindowKind::audit), type->word, right::audit},
                 {type->tag(WindowKind::view), type->list_window(), type->word, right::look},
             }});
    }
    // These entries leave `module` empty, so opening a chart needs no right.
    menus.push_back({"销售图形",
                     {
                         {"销售图形月报表", std::string{graphs::w_graph_month}},
                         {"销售图形(客户对比)", std::string{graphs::w_graph_customer}},
                         {"销售图形(产品类别对比)", std::string{graphs::w_graph_product}},
                     }});
    menus.push_back({"基础资料",
                     {
                         {"供应商资料", std::string{win::w_basew_vendor}, "vendor", right::look},
                         {"产品资料", std::string{win::w_basew_product}, "product", right::look},
                     }});
    menus.push_back({"系统管理",
                     {
                         {"仓库资料", std::string{w_basew_depot}, administration, right::look},
                         {"用户与权限", std::string{w_basew_user}, administration, right::look},
                         {"系统设置", std::string{w_setting}, administration, right::look},
                     }});
    return menus;
}

}  // namespace buydesk

#include "host/menu.h"

#include "framework/document_type.h"
#include "framework/names.h"
#include "graphs/salechart.h"

namespace buydesk {

std::vector<Menu> main_menu() {
    std::vector<Menu> menus;
    for (const DocumentType* type : document_types) {
        menus.push_back(
            {std::string{type->noun},
             {
                 {type->tag(WindowKind::entry), type->window(WindowKind::entry), type->word, right::input},
                 {type->tag(WindowKind::audit), type->window(WindowKind::audit), type->word, right::audit},
                 {type->tag(WindowKind::view), type->list_window(), type->word, right::look},
             }});
    }
    menus.push_back({"销售图形",
                     {
                         {"销售图形月报表", std::string{graphs::w_graph_month}},
                         {"销售图形(客户对比)", std::string{graphs::w_graph_customer}},
                         {"销售图形(产品类别对比)", std::string{graphs::w_graph_product}},
                     }});
    return menus;
}

}  // namespace buydesk

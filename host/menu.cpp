#include "host/menu.h"

#include "framework/document_type.h"
#include "framework/names.h"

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
    return menus;
}

}  // namespace buydesk

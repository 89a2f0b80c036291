#include "runtime/connection.h"

namespace buydesk {

std::string marks(std::size_t count) {
    std::string list;
    for (std::size_t each = 0; each < count; ++each) list += each == 0 ? "?" : ", ?";
    return list;
}

std::string_view DatabaseError::advice() const {
    switch (kind_) {
        case Kind::busy: return "数据库正被其他用户占用，请稍后重试！";
        case Kind::disk_full: return "数据库所在的磁盘已满，请清理后重试！";
        case Kind::disconnected: return "与数据库的连接已中断，请稍后重试！";
        case Kind::outcome_unknown:
            return "提交时与数据库的连接中断，无法确定操作是否已生效，请查询该单据核对！";
        default: return {};
    }
}

}  // namespace buydesk

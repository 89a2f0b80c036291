/*
 * Builds lists of `?` marks, runs several requests one after another through the virtual `run`,
 * and words database failures for the user.
 */
#include "runtime/connection.h"

#include "runtime/text.h"

namespace buydesk {

std::string marks(std::size_t count) {
    std::string list;
    for (std::size_t each = 0; each < count; ++each) list += each == 0 ? "?" : ", ?";
    return list;
}

std::size_t Connection::run_together(std::span<const Request> requests) {
    std::size_t changed = 0;
    for (const Request& request : requests) {
        const std::size_t by_this = run(request);
        // Stored straight after each run, so when a later request throws, the earlier ones already
        // have their counts.
        if (request.changed) *request.changed = by_this;
        changed += by_this;
    }
    return changed;
}

std::string DatabaseError::advice() const {
    switch (kind_) {
        // The server's words name what was refused.
        case Kind::not_permitted:
            return concat("没有权限：数据库服务器不允许本登录进行此项操作，请与管理员联系。", what());
        case Kind::busy: return "数据库正被其他用户占用，请稍后重试！";
        case Kind::disk_full: return "数据库所在的磁盘已满，请清理后重试！";
        case Kind::disconnected: return "与数据库的连接已中断，请稍后重试！";
        case Kind::outcome_unknown:
            return "提交时与数据库的连接中断，无法确定操作是否已生效，请查询该单据核对！";
        // `other`, `duplicate_key` and `broken_reference` end here.
        default: return {};
    }
}

}  // namespace buydesk

/*
 * Resolves the typed name first and checks the result against the books, so a link with another
 * name cannot hide them; callers must write to the returned path, not to `typed`.
 */
#include "host/save_target.h"

#include "runtime/runtime.h"
#include "storage/database.h"

namespace buydesk {

std::filesystem::path save_target(const std::filesystem::path& typed,
                                  const std::optional<std::filesystem::path>& books_file,
                                  std::string_view verb) {
    const auto written = written_file(typed);
    if (!written)
        throw Refusal(
            concat("不能", verb, "到 ", typed.string(), "，路径中的链接成环或层数过多，请另选文件名！"));
    if (is_books_file(*written, books_file))
        throw Refusal(concat("不能", verb, "到数据库文件 ", typed.string(), "，请另选文件名！"));
    return *written;
}

}  // namespace buydesk

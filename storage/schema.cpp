#include "storage/schema.h"

#include <sstream>

#include "runtime/text.h"

namespace buydesk {
namespace {

constexpr std::string_view schema_text =
#include <schema.sql.inc>
    ;

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::vector<std::string> schema_statements(const TypeNames& types) {
    std::vector<std::string> statements;
    std::string statement;
    std::istringstream lines{std::string{schema_text}};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view code = trimmed(std::string_view{line}.substr(0, line.find("--")));
        if (code.empty()) continue;
        statement += concat(code, "\n");
        if (!code.ends_with(';')) continue;
        replace_all(statement, "TEXT", types.text);
        replace_all(statement, "DECIMAL", types.decimal);
        replace_all(statement, "MOMENT", types.moment);
        replace_all(statement, "GENERATED_KEY", types.generated_key);
        statements.push_back(std::move(statement));
        statement.clear();
    }
    return statements;
}

}  // namespace buydesk

#include "storage/schema.h"

#include <array>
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

/// Where everybody logs in as a role of their own, the server writes who made a log entry, when, and its
/// number, whatever the workstation sent: a login that may add entries can neither add them in another's
/// name or on another day, nor slip them in among the older ones, nor take the numbers of those to come
/// and so make every later action fail. The numbers are drawn with the owner's rights, which the logins
/// need not have, and by the trigger alone: there the column has no default, which would draw one first.
/// The moment is that of the insert, not the start of its transaction, which a login may hold open. It is
/// told in the zone of the server's own log: a login may set its TimeZone for its session or its role, while
/// log_timezone comes from the server's configuration alone (SET, ALTER ROLE and ALTER DATABASE refuse it),
/// and is read at each insert, so that the entries follow the server if its zone is changed. A file has no
/// logins, and there the program writes its user and its own clock.
constexpr std::array logged_by_login{
    "ALTER TABLE Toperlog ALTER COLUMN log_id DROP IDENTITY",
    "CREATE SEQUENCE toperlog_log_id_seq OWNED BY Toperlog.log_id",
    "ALTER TABLE Tsqlerrlog ALTER COLUMN log_id DROP IDENTITY",
    "CREATE SEQUENCE tsqlerrlog_log_id_seq OWNED BY Tsqlerrlog.log_id",
    "CREATE FUNCTION buydesk_logged_by_login() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
    " SET search_path = pg_catalog AS 'BEGIN"
    " IF TG_OP = ''INSERT'' THEN"
    " NEW.log_id := nextval(pg_get_serial_sequence(format(''%I.%I'', TG_TABLE_SCHEMA, TG_TABLE_NAME),"
    " ''log_id''));"
    " NEW.logdate := date_trunc(''second'', clock_timestamp() AT TIME ZONE "
    "current_setting(''log_timezone''));"
    " END IF;"
    " NEW.userid := session_user; RETURN NEW; END'",
    "CREATE TRIGGER logged_by_login BEFORE INSERT OR UPDATE ON Toperlog"
    " FOR EACH ROW EXECUTE FUNCTION buydesk_logged_by_login()",
    "CREATE TRIGGER logged_by_login BEFORE INSERT OR UPDATE ON Tsqlerrlog"
    " FOR EACH ROW EXECUTE FUNCTION buydesk_logged_by_login()",
};

}  // namespace

std::vector<std::string> schema_statements(const Engine& engine) {
    const TypeNames types = engine.type_names();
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
    if (engine.login()) statements.insert(statements.end(), logged_by_login.begin(), logged_by_login.end());
    return statements;
}

}  // namespace buydesk

#pragma once

#include <gmock/gmock.h>

#include "framework/names.h"
#include "host/clerk.h"
#include "tests/support/scratch_database.h"
#include "tests/support/scripted_screen.h"

namespace buydesk::test {

inline const Texts saved{"保存成功!"};

/// One person at one workstation.
struct Seat {
    /// Signs in as `userid` on either engine.
    Seat(Database database, const std::string& userid = "admin");

    Runtime& runtime() { return workstation.runtime(); }
    /// The messages and questions since the last call.
    Texts told() { return screen.take_messages(); }

    /// The entry window with a vendor and lines typed in.
    Clerk enter(const DocumentType& type, const std::vector<TypedLine>& lines = {},
                const std::string& vendor = "V1");
    Clerk view(const DocumentType& type, const std::string& id) {
        return Clerk::viewing(workstation, type, id);
    }

    /// Presses a button and gives `answer` to its question. Returns what the user was told meanwhile.
    Texts press(const Clerk& clerk, std::string_view button, std::optional<Answer> answer = {});
    /// Unaudits or deletes a stored document in a view window of its own. Returns what follows the question.
    Texts take_back(const DocumentType& type, const std::string& id, std::string_view button = "cb_red");
    /// Presses the save button, and returns what the user was told and where the cursor went.
    std::string refusal(const Clerk& clerk);
    /// Presses a button that stores the document, expects that to succeed, and closes the window.
    std::string finish(const Clerk& clerk, std::string_view button = "cb_check");

    /// A whole document, stored; both return its id. An invoice gets its id for a number.
    std::string save(const DocumentType& type, const std::vector<TypedLine>& lines,
                     const std::string& vendor = "V1");
    std::string audit(const DocumentType& type, const std::vector<TypedLine>& lines,
                      const std::string& vendor = "V1");

    ScriptedScreen screen;
    Workstation workstation;
};

/// Small books with the administrator, whose name is 管理员, at a seat:
///
///     depots    D1 (everybody's default), D2
///     users     admin; clerk (小王), who may use D1 and has no right
///     vendors   V1 (甲公司, clerk 张三), V2 (乙公司), V9 (suspended)
///     products  P1 at 10 and P2 at 3 by moving average; B1 at 12 by batch, 30 days; P9 (suspended)
class Office : public testing::Test, private ScratchDatabase, public Seat {
protected:
    Office();

    using ScratchDatabase::location;
    Seat another_seat(const std::string& userid = "admin") { return {open_database(location()), userid}; }

    void change(std::initializer_list<std::string_view> statements) {
        write(workstation.sqlca(), statements);
    }
    std::string books(std::string_view sql, const Arguments& arguments = {}) {
        return query(workstation.sqlca(), sql, arguments);
    }
    /// "qty|price" of each of the product's stock rows, by depot and batch.
    std::string stock(const std::string& product_id);
    void grant(std::string_view module, std::string_view action);
};

/// The texts of some cells of a row, with "|" between them and "null" for null.
std::string cells(Row row, std::initializer_list<std::string_view> columns);
/// The same for every row, with "; " between rows.
std::string cells(Grid& grid, std::initializer_list<std::string_view> columns);

/// "grid row column" of the focused grid's cursor.
std::string cursor(const Clerk& clerk);

}  // namespace buydesk::test

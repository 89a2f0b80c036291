#include <gmock/gmock.h>

#include "runtime/text.h"
#include "storage/database.h"
#include "storage/engine.h"
#include "tests/support/own_server.h"

namespace buydesk::test {
namespace {

using testing::HasSubstr;

TEST(SignIn, ACancelledPromptIsToldApartFromAPasswordThatTheServerRefuses) {
    const OwnServer server;
    server.require_passwords();
    {
        Transaction superuser{open_postgresql(server.location(), {})};
        superuser.select("CREATE ROLE clerk LOGIN PASSWORD 'secret'");
        superuser.select("CREATE DATABASE books OWNER clerk");
    }
    const struct {
        std::string_view login;
        std::optional<std::string> typed;  // none when the prompt is cancelled
        testing::Matcher<std::string> outcome;
        int prompts = 1;
    } cases[] = {
        {"clerk", std::nullopt, "cancelled: 已取消登录。"},
        {"clerk", "", HasSubstr("无法连接数据库服务器")},
        {"clerk", "wrong", AllOf(HasSubstr("无法连接数据库服务器"), HasSubstr("clerk"))},
        {"clerk", "secret", "opened"},
        {"admin", std::nullopt, "opened", 0},
    };
    for (const auto& [login, typed, outcome, prompts] : cases) {
        SCOPED_TRACE(concat(login, " ", typed.value_or("(cancelled)")));
        int prompted = 0;
        const OpenOptions options{.ask_password = [&] {
            ++prompted;
            return typed;
        }};
        std::string opened = "opened";
        try {
            open_database(server.location(login, "books"), options);
        } catch (const SignInCancelled& error) {
            opened = concat("cancelled: ", error.what());
        } catch (const CannotOpen& error) {
            opened = error.what();
        }
        EXPECT_THAT(opened, outcome);
        EXPECT_EQ(prompted, prompts);
    }
}

}  // namespace
}  // namespace buydesk::test

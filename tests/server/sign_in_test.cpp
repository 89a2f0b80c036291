#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "runtime/text.h"
#include "storage/database.h"
#include "storage/engine.h"
#include "tests/support/own_server.h"

namespace buydesk::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// What became of a sign-in: "opened", "cancelled: " and the reason, or the reason that the books cannot be
/// opened.
std::string signed_in(const std::string& location, const OpenOptions& options = {}) {
    try {
        open_database(location, options);
        return "opened";
    } catch (const SignInCancelled& error) {
        return concat("cancelled: ", error.what());
    } catch (const CannotOpen& error) {
        return error.what();
    }
}

TEST(SignIn, ARefusalIsToldWithWhatToDoAndThePromptComesAgainWhereAnotherPasswordMayDo) {
    const OwnServer trusting;
    const OwnServer guarded;
    guarded.require_passwords();
    // A server that admits nobody but admin from here: the address's machine, say, was never added.
    const OwnServer closed;
    closed.admit("local all admin trust\n");
    {
        Transaction superuser{open_postgresql(guarded.location(), {})};
        superuser.select("CREATE ROLE clerk LOGIN PASSWORD 'secret'");
        superuser.select("CREATE ROLE former NOLOGIN PASSWORD 'secret'");
        superuser.select("CREATE DATABASE books OWNER clerk");
    }
    const std::string wrong = "登录名或密码不正确。如果还没有登录名，请向账套的所有者申请。";
    const std::string missing = "数据库服务器要求登录名 clerk 提供密码。";
    const std::string cancelled = "cancelled: 已取消登录。";
    // Followed by the server's words, which tell which of the reasons that it has for it.
    const auto not_accepted = [](std::string_view login, std::string_view because) {
        return AllOf(StartsWith(concat("数据库服务器不接受登录名 ", login, "。请向账套的所有者申请登录名。")),
                     HasSubstr(because), Not(HasSubstr("28000")));
    };
    const std::optional<std::string> cancel;
    const struct {
        const OwnServer& server;
        std::string_view login;
        std::vector<std::optional<std::string>> typed;  // at each prompt
        std::vector<std::string> told;                  // the refusal that each prompt tells
        testing::Matcher<std::string> outcome;
        std::string_view database = "books";
        bool has_prompt = true;
    } cases[] = {
        {guarded, "clerk", {cancel}, {""}, cancelled},
        {guarded, "clerk", {"secret"}, {""}, "opened"},
        {guarded, "clerk", {"wrong", "secret"}, {"", wrong}, "opened"},
        {guarded, "clerk", {"", cancel}, {"", missing}, cancelled},
        {guarded, "clerk", {"wrong", "", "wrong"}, {"", wrong, missing}, wrong},
        {guarded, "clerk", {}, {}, missing, "books", false},
        {guarded, "clerk:wrong", {"secret"}, {wrong}, "opened"},  // the address's own password refused
        // The server answers a login that it does not know as a wrong password, so as not to tell which
        // logins there are.
        {guarded, "stranger", {"secret", cancel}, {"", wrong}, cancelled},
        {guarded, "former", {"secret"}, {""}, not_accepted("former", "not permitted to log in")},
        {trusting, "stranger", {}, {}, not_accepted("stranger", R"(role "stranger" does not exist)")},
        {closed, "clerk", {}, {}, not_accepted("clerk", "no pg_hba.conf entry")},
        {guarded, "admin", {}, {}, "opened"},
        {guarded,
         "admin",
         {},
         {},
         AllOf(StartsWith("无法连接数据库服务器："), HasSubstr(R"(database "nowhere" does not exist)"),
               Not(HasSubstr("3D000")), Not(HasSubstr("\n"))),
         "nowhere"},
    };
    for (const auto& [server, login, typed, told, outcome, database, has_prompt] : cases) {
        SCOPED_TRACE(concat(login, " ", database, " ", testing::PrintToString(typed),
                            has_prompt ? "" : " with no prompt"));
        std::vector<std::string> prompts;
        OpenOptions options;
        if (has_prompt) {
            options.ask_password = [&](const PasswordPrompt& prompt) {
                EXPECT_EQ(prompt.login, login.substr(0, login.find(':')));
                prompts.push_back(prompt.refusal);
                return prompts.size() <= typed.size() ? typed[prompts.size() - 1] : std::nullopt;
            };
        }
        EXPECT_THAT(signed_in(server.location(login, database), options), outcome);
        EXPECT_EQ(prompts, told);
    }
}

/// A port on this machine that takes connections and never says a word.
class SilentPort {
public:
    SilentPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(socket_, 4), 0);
        EXPECT_EQ(getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), 0);
        number_ = ntohs(address.sin_port);
    }
    /// Which also ends the connections that it has taken.
    ~SilentPort() { close(socket_); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string number() const { return std::to_string(number_); }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    int number_ = 0;
};

TEST(SignIn, AServerThatNeverAnswersIsGivenUpInTheTimeThatTheAddressSets) {
    std::future<std::string> opening;
    const SilentPort port;  // gone first, so that a wait that the time-out failed to end ends too
    const std::string location =
        concat("postgresql://clerk@127.0.0.1:", port.number(), "/books?connect_timeout=2");
    opening = std::async(std::launch::async, [location] { return signed_in(location); });
    ASSERT_EQ(opening.wait_for(60s), std::future_status::ready) << "still waiting";
    EXPECT_EQ(opening.get(), "无法连接数据库服务器：服务器在 2 秒内没有应答。");
}

}  // namespace
}  // namespace buydesk::test

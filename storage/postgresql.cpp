// The server engine, for an office of several workstations.

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <regex>
#include <system_error>
#include <unordered_map>

#include "runtime/text.h"
#include "storage/engine.h"

namespace buydesk {
namespace {

using Kind = DatabaseError::Kind;

struct Release {
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Handle = std::unique_ptr<PGconn, Release>;
using Result = std::unique_ptr<PGresult, Release>;

std::string first_line(std::string_view message) {
    return std::string{message.substr(0, message.find('\n'))};
}

/// The server's code for why a connection failed, and the first line of the message without it, as a message
/// that is not verbose reads. libpq gives the code only in a verbose message, after the severity:
/// "… failed: FATAL:  28P01: password authentication failed for user …". The server's words may be in any
/// language.
struct Failure {
    std::string sqlstate;  // empty where no server answered
    std::string words;
};

Failure failure_of(const PGconn& connection) {
    static const std::regex code{":  ([0-9A-Z]{5}): "};
    const std::string message = PQerrorMessage(&connection);
    Failure failure{{}, std::regex_replace(first_line(message), code, ":  ")};
    // The server that answered last ended the attempt; those before it may have been out of reach.
    for (std::sregex_iterator found{message.begin(), message.end(), code}; found != std::sregex_iterator{};
         ++found) {
        failure.sqlstate = (*found)[1];
    }
    return failure;
}

/// How long a server may take to answer, as the address or our default sets it; none for 0. libpq applies it
/// only to a connection that it makes from start to end itself.
std::optional<std::chrono::seconds> time_allowed(PGconn& connection) {
    const std::unique_ptr<PQconninfoOption, Release> options{PQconninfo(&connection)};
    for (const PQconninfoOption* option = options.get(); option && option->keyword; ++option) {
        if (std::string_view{option->keyword} != "connect_timeout" || !option->val) continue;
        const std::string_view text = trimmed(option->val);
        int seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw CannotOpen("数据库地址的格式不正确。");
        }
        // libpq's own rule: a limit of one second, rounded, could end the wait at once.
        if (seconds > 0) return std::chrono::seconds{std::max(seconds, 2)};
    }
    return std::nullopt;
}

int milliseconds_until(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, std::numeric_limits<int>::max()));
}

/// Takes a connection begun by PQconnectStartParams to its end, as PQconnectdbParams would. The time allowed
/// is for the whole attempt, where libpq would give each server that the address names its own.
void complete(PGconn& connection) {
    if (PQstatus(&connection) == CONNECTION_BAD) return;
    const auto allowed = time_allowed(connection);
    const auto deadline = std::chrono::steady_clock::now() + allowed.value_or(std::chrono::seconds{});
    // It waits to write before the first poll.
    for (PostgresPollingStatusType state = PGRES_POLLING_WRITING;
         state == PGRES_POLLING_READING || state == PGRES_POLLING_WRITING;
         state = PQconnectPoll(&connection)) {
        const short awaited = state == PGRES_POLLING_READING ? POLLIN : POLLOUT;
        pollfd socket{PQsocket(&connection), awaited, 0};
        int ready = 0;
        do {
            ready = poll(&socket, 1, allowed ? milliseconds_until(deadline) : -1);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            throw CannotOpen(concat("无法连接数据库服务器：服务器在 ", std::to_string(allowed->count()),
                                    " 秒内没有应答。"));
        }
        if (ready < 0) {
            throw CannotOpen(concat("无法连接数据库服务器：", std::generic_category().message(errno)));
        }
    }
}

/// Connects as PQconnectdbParams does, but with the server's code in the message of a failure.
Handle connect(const std::string& address, const char* password) {
    // The time-outs turn a server that has vanished into an error. They come first, so that
    // the address can set its own.
    constexpr std::array keywords{
        "connect_timeout",     "tcp_user_timeout", "keepalives_idle",
        "keepalives_interval", "application_name", "dbname",
        "client_encoding",     "password",         static_cast<const char*>(nullptr)};
    const std::array values{"5", "20000", "10", "5", "buydesk", address.c_str(), "UTF8", password};
    Handle handle{PQconnectStartParams(keywords.data(), values.data(), /*expand_dbname=*/1)};
    if (!handle) throw std::bad_alloc();
    PQsetErrorVerbosity(handle.get(), PQERRORS_VERBOSE);
    complete(*handle);
    // The errors of statements keep the server's words alone.
    PQsetErrorVerbosity(handle.get(), PQERRORS_DEFAULT);
    return handle;
}

constexpr std::string_view invalid_password = "28P01";
constexpr std::string_view invalid_authorization = "28000";
/// A prompt that always answers the same is not asked for ever.
constexpr int most_passwords = 3;

/// Whether another password may let the user in. The server answers a login that it does not know as a wrong
/// password, so as not to tell which logins there are.
bool wants_password(const PGconn& connection) {
    return PQconnectionNeedsPassword(&connection) != 0 || failure_of(connection).sqlstate == invalid_password;
}

/// Why the connection failed, in words for the user, with what to do where that is theirs to do.
std::string reason(const PGconn& connection) {
    const std::string login = PQuser(&connection);
    const Failure failure = failure_of(connection);
    if (PQconnectionNeedsPassword(&connection) != 0) {
        return concat("数据库服务器要求登录名 ", login, " 提供密码。");
    }
    if (failure.sqlstate == invalid_password) {
        return "登录名或密码不正确。如果还没有登录名，请向账套的所有者申请。";
    }
    // A login that does not exist where the server asks no password, or that may not log in, or not from
    // here: the server's words tell which, as the administrator needs to know.
    if (failure.sqlstate == invalid_authorization) {
        return concat("数据库服务器不接受登录名 ", login, "。请向账套的所有者申请登录名。", failure.words);
    }
    return concat("无法连接数据库服务器：", failure.words);
}

/// Turns the `?` marks into `$1`, `$2` and so on.
std::string with_numbered_marks(std::string_view sql) {
    std::string result;
    int marks = 0;
    bool in_literal = false;
    for (const char c : sql) {
        if (c == '\'') in_literal = !in_literal;
        result += c == '?' && !in_literal ? concat("$", std::to_string(++marks)) : std::string(1, c);
    }
    return result;
}

Kind kind_of(std::string_view sqlstate) {
    if (sqlstate == "23505") return Kind::duplicate_key;
    if (sqlstate == "23503") return Kind::broken_reference;
    if (sqlstate == "42501") return Kind::not_permitted;  // insufficient_privilege
    if (sqlstate == "55P03" || sqlstate == "40P01") return Kind::busy;
    if (sqlstate == "53100") return Kind::disk_full;
    return sqlstate.starts_with("57P") || sqlstate.starts_with("08") ? Kind::disconnected : Kind::other;
}

class Postgresql final : public Engine {
public:
    Postgresql(Handle handle, const OpenOptions& options)
        : handle_(std::move(handle)), lock_timeout_(options.lock_timeout) {
        PQsetNoticeProcessor(
            handle_.get(), [](void*, const char*) {}, nullptr);
        configure_session();
    }

    // The "C" collation orders and folds text as SQLite does.
    TypeNames type_names() const override {
        return {"TEXT COLLATE \"C\"", "NUMERIC", "TIMESTAMP(0)",
                "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"};
    }
    // An index that a build beside the writers left unfinished is there but cannot be used.
    std::string_view object_names_query() const override {
        return "SELECT lower(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
               " LEFT JOIN pg_index i ON i.indexrelid = c.oid"
               " WHERE c.relkind IN ('r', 'p', 'v', 'i') AND n.nspname = ANY (current_schemas(false))"
               " AND i.indisvalid IS NOT FALSE";
    }
    std::optional<std::string> login() const override { return PQuser(handle_.get()); }

    /// Only the owner of a table may index it. The index is built beside the writers, outside a transaction
    /// and without the writer's lock; any wait for another transaction ends the try at once, and leaves an
    /// index that cannot be used, which the next try drops first.
    void add_indexes(std::span<const LaterIndex> missing) override {
        std::vector<LaterIndex> owned;
        std::ranges::copy_if(missing, std::back_inserter(owned),
                             [this](const LaterIndex& index) { return owns(index.table); });
        if (owned.empty()) return;
        try {
            command("SET lock_timeout = 1");
            for (const LaterIndex& index : owned) {
                command(concat("DROP INDEX CONCURRENTLY IF EXISTS ", index.name));
                command(concat("CREATE INDEX CONCURRENTLY",
                               index.statement.substr(std::string_view{"CREATE INDEX"}.size())));
            }
        } catch (const DatabaseError&) {
            // left to a later opening
        }
        if (!is_broken()) configure_session();
    }

    void begin() override {
        reconnect_if_broken();
        try {
            // The number is any that no other application of this database uses.
            command("BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(27713663930364779)");
        } catch (const DatabaseError&) {
            rollback();
            throw;
        }
        in_transaction_ = true;
    }

    void commit() override {
        // The server answers the COMMIT of a failed transaction with a rollback, and no error.
        if (PQtransactionStatus(handle_.get()) == PQTRANS_INERROR) {
            throw DatabaseError(Kind::other, "the transaction has failed", "COMMIT");
        }
        try {
            command("COMMIT");
        } catch (const DatabaseError& error) {
            if (error.kind() != Kind::disconnected) throw;
            throw DatabaseError(Kind::outcome_unknown, error.what(), error.statement());
        }
        in_transaction_ = false;
    }

    void rollback() noexcept override {
        in_transaction_ = false;
        if (!is_broken()) PQclear(PQexec(handle_.get(), "ROLLBACK"));
    }

    std::size_t run(const Request& request) override { return run_together({&request, 1}); }

    /// Sends all runs of all requests in a pipeline and then reads all answers: one round trip, however
    /// many rows.
    std::size_t run_together(std::span<const Request> requests) override {
        if (requests.empty()) return 0;
        reconnect_if_broken();
        parameter_texts_.clear();
        const std::vector<Statement> statements = statements_of(requests);

        // Until the pipeline has been read to its end, the connection is of no use to anyone else.
        out_of_step_ = true;
        sent(PQenterPipelineMode(handle_.get()), requests.front());
        for (const Statement& statement : statements) {
            const Request& request = *statement.request;
            if (statement.is_new) {
                sent(PQsendPrepare(handle_.get(), statement.name.c_str(),
                                   with_numbered_marks(request.sql).c_str(), 0, nullptr),
                     request);
            }
            for (const auto& values : statement.runs) {
                sent(PQsendQueryPrepared(handle_.get(), statement.name.c_str(),
                                         static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
                     request);
            }
        }
        sent(PQpipelineSync(handle_.get()), requests.front());

        Answers answers;
        for (const Statement& statement : statements) {
            const Request& request = *statement.request;
            if (statement.is_new && read_answer(request, 0, answers) && !statement.name.empty())
                statement_names_.emplace(request.sql, statement.name);
            // A single query may find a million rows, which are then taken one by one instead of held twice.
            if (statement.runs.size() == 1 && !request.is_small) PQsetSingleRowMode(handle_.get());
            const bool was_clean = !answers.failure;
            const std::size_t before = answers.rows_changed;
            for (std::size_t run = 0; run < statement.runs.size(); ++run) read_answer(request, run, answers);
            if (was_clean && !answers.failure && request.changed)
                *request.changed = answers.rows_changed - before;
        }
        const Result end = next_result(requests.back());
        out_of_step_ =
            PQresultStatus(end.get()) != PGRES_PIPELINE_SYNC || PQexitPipelineMode(handle_.get()) == 0;

        if (answers.failure) std::rethrow_exception(answers.failure);
        if (out_of_step_) throw error_of(end.get(), requests.back().sql);
        return answers.rows_changed;
    }

private:
    static constexpr std::size_t most_named_statements = 512;

    /// A request as it goes into the pipeline.
    struct Statement {
        const Request* request;
        std::string name;
        /// Whether it is prepared in this pipeline.
        bool is_new;
        std::vector<std::vector<const char*>> runs;
    };

    struct Answers {
        std::size_t rows_changed = 0;
        std::exception_ptr failure;  // the first; the rest of the pipeline is still read
    };

    bool owns(std::string_view table) {
        bool owns = false;
        const Arguments name{std::string{table}};
        run({"SELECT pg_has_role(relowner, 'USAGE') FROM pg_class WHERE oid = to_regclass(?)",
             {&name, 1},
             [&owns](std::size_t, const Record& row) { owns = row.text(0) == "t"; }});
        return owns;
    }

    bool is_broken() const { return out_of_step_ || PQstatus(handle_.get()) != CONNECTION_OK; }

    /// Never inside a transaction: what it had written went with the old connection.
    void reconnect_if_broken() {
        if (!is_broken()) return;
        if (in_transaction_) throw error_of(nullptr, {});
        statement_names_.clear();
        PQreset(handle_.get());
        out_of_step_ = false;
        configure_session();
    }

    void configure_session() {
        // The idle limit frees the writer's lock when a workstation dies in the middle of a posting.
        command(concat(
            "SET DateStyle = ISO; SET idle_in_transaction_session_timeout = '60s'; SET lock_timeout = ",
            std::to_string(lock_timeout_.count())));
    }

    void command(const std::string& sql) {
        const Result result{PQexec(handle_.get(), sql.c_str())};
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw error_of(result.get(), sql);
    }

    DatabaseError error_of(const PGresult* result, std::string_view sql) const {
        const char* sqlstate = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (!sqlstate) return {Kind::disconnected, first_line(PQerrorMessage(handle_.get())), sql};
        const Kind kind = PQstatus(handle_.get()) == CONNECTION_OK ? kind_of(sqlstate) : Kind::disconnected;
        return {kind, first_line(PQresultErrorMessage(result)), sql};
    }

    void sent(int success, const Request& request) const {
        if (success == 0) throw error_of(nullptr, request.sql);
    }

    /// Each request with the name of its statement. A statement new to the connection is prepared where it
    /// first comes; the unnamed one, which serves once enough one-off searches have been named, wherever it
    /// comes, as another may have taken its place in between.
    std::vector<Statement> statements_of(std::span<const Request> requests) {
        std::vector<Statement> statements;
        std::size_t named = statement_names_.size();
        for (const Request& request : requests) {
            const auto prepared_before = std::ranges::find_if(statements, [&](const Statement& other) {
                return other.is_new && !other.name.empty() && other.request->sql == request.sql;
            });
            std::string name;
            const auto known = statement_names_.find(request.sql);
            if (known != statement_names_.end()) {
                name = known->second;
            } else if (prepared_before != statements.end()) {
                name = prepared_before->name;
            }
            const bool is_new = known == statement_names_.end() && prepared_before == statements.end();
            if (is_new && named < most_named_statements) name = concat("s", std::to_string(named++));
            statements.push_back({&request, std::move(name), is_new, parameters_of(request)});
        }
        return statements;
    }

    /// The pointers are good until `parameter_texts_` is cleared.
    std::vector<std::vector<const char*>> parameters_of(const Request& request) {
        std::vector<std::vector<const char*>> runs;
        for (const Arguments& arguments : request.runs) {
            auto& values = runs.emplace_back();
            for (const Value& argument : arguments) {
                const std::string& text = parameter_texts_.emplace_back(argument.text());
                // libpq would cut the text short there without a word.
                if (text.find('\0') != std::string::npos)
                    throw DatabaseError(Kind::other, "NUL in a text", request.sql);
                values.push_back(argument.is_null() ? nullptr : text.c_str());
            }
        }
        return runs;
    }

    Result next_result(const Request& request) {
        constexpr int milliseconds_between_reports = 50;
        while (request.on_wait && PQisBusy(handle_.get()) != 0) {
            pollfd socket{PQsocket(handle_.get()), POLLIN, 0};
            if (poll(&socket, 1, milliseconds_between_reports) == 0) request.on_wait();
            if (PQconsumeInput(handle_.get()) == 0) break;
        }
        return Result{PQgetResult(handle_.get())};
    }

    /// Returns whether the server carried it out, even where its rows failed here.
    bool read_answer(const Request& request, std::size_t run, Answers& answers) {
        bool carried_out = true;
        while (const Result result = next_result(request)) {
            const ExecStatusType status = PQresultStatus(result.get());
            carried_out = carried_out && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ||
                                          status == PGRES_SINGLE_TUPLE);
            try {
                if (!answers.failure) answers.rows_changed += deliver(result.get(), request, run);
            } catch (...) {
                answers.failure = std::current_exception();
            }
            if (PQstatus(handle_.get()) != CONNECTION_OK) return false;
        }
        return carried_out;
    }

    /// Hands the result's rows to the request, and returns the number of rows that it changed.
    std::size_t deliver(PGresult* result, const Request& request, std::size_t run) {
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
            throw error_of(result, request.sql);
        }
        for (int row = 0; request.on_row && row < PQntuples(result); ++row) {
            row_.clear();
            for (int column = 0, count = PQnfields(result); column < count; ++column) {
                const std::string_view text{PQgetvalue(result, row, column),
                                            static_cast<std::size_t>(PQgetlength(result, row, column))};
                row_.append(PQgetisnull(result, row, column) != 0 ? std::nullopt : std::optional{text});
            }
            request.on_row(run, row_);
        }
        if (status == PGRES_SINGLE_TUPLE || std::string_view{PQcmdStatus(result)}.starts_with("SELECT"))
            return 0;
        return std::strtoull(PQcmdTuples(result), nullptr, 10);
    }

    Handle handle_;
    std::chrono::milliseconds lock_timeout_;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> statement_names_;
    std::deque<std::string> parameter_texts_;
    Record row_;
    bool in_transaction_ = false;
    bool out_of_step_ = false;
};

}  // namespace

std::unique_ptr<Engine> open_postgresql(const std::string& address, const OpenOptions& options) {
    // libpq's own complaint would quote the address, and with it any password in it.
    if (!std::unique_ptr<PQconninfoOption, Release>{PQconninfoParse(address.c_str(), nullptr)}) {
        throw CannotOpen("数据库地址的格式不正确。");
    }
    Handle handle = connect(address, nullptr);
    // The first prompt has no refusal to tell where libpq's usual sources had no password either.
    const bool had_none = PQconnectionNeedsPassword(handle.get()) != 0;
    for (int asked = 0; asked < most_passwords && options.ask_password && wants_password(*handle); ++asked) {
        const auto password =
            options.ask_password({PQuser(handle.get()), asked == 0 && had_none ? "" : reason(*handle)});
        if (!password) throw SignInCancelled();
        handle = connect(address, password->c_str());
    }
    if (PQstatus(handle.get()) != CONNECTION_OK) throw CannotOpen(reason(*handle));
    return std::make_unique<Postgresql>(std::move(handle), options);
}

}  // namespace buydesk

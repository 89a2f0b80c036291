/*
 * Runs trips over one libpq connection in pipeline mode, where a whole trip goes out before its
 * answers are read. A statement must be prepared first: that gives its SQL text a name on the
 * server, which running it looks up. Both paths end by sending a sync and reading results up to
 * it.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "bench/bare.h"

namespace buydesk::bench {
namespace {

struct Release {
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, Release>;

class BarePostgresql final : public Bare {
public:
    explicit BarePostgresql(const std::string& address) : handle_(PQconnectdb(address.c_str())) {
        // The handle is already owned here, so PQfinish also runs when this throws, as libpq
        // demands even after a failed connect.
        require(PQstatus(handle_.get()) == CONNECTION_OK && PQenterPipelineMode(handle_.get()) != 0);
    }

    Dialect dialect() const override {
        // The advisory lock ends with the transaction and holds back only those who ask for the
        // same lock. Its SELECT answers with one row, which the count includes.
        return {.begin = {{"BEGIN"}, {"SELECT pg_advisory_xact_lock(1)"}},
                .row_lock = " FOR UPDATE",
                .month_of_sale = "date_trunc('month', saledate)"};
    }

    void prepare(const Trip& trip) override {
        for (const Batch& batch : trip) {
            // The size is read before the insertion, so the third distinct text is named "2". A
            // known text keeps its name.
            const auto [named, is_new] = names_.emplace(batch.sql, std::to_string(names_.size()));
            if (!is_new) continue;
            require(PQsendPrepare(handle_.get(), named->second.c_str(), batch.sql.c_str(), 0, nullptr) != 0);
            read_answers();
        }
    }

    std::size_t run(const Trip& trip) override {
        std::vector<const char*> values;
        for (const Batch& batch : trip) {
            const char* name = names_.at(batch.sql).c_str();
            for (const Batch::Texts& arguments : batch.runs) {
                values.clear();
                // A null pointer stands for SQL NULL.
                for (const auto& text : arguments) values.push_back(text ? text->c_str() : nullptr);
                require(PQsendQueryPrepared(handle_.get(), name, static_cast<int>(values.size()),
                                            values.data(), nullptr, nullptr, 0) != 0);
            }
        }
        return read_answers();
    }

private:
    std::size_t read_answers() const {
        require(PQpipelineSync(handle_.get()) != 0);
        for (std::size_t rows = 0;;) {
            const Result result{PQgetResult(handle_.get())};
            // Must precede the null check: a lost connection may yield nothing but nulls, and the
            // loop would never meet the sync.
            require(PQstatus(handle_.get()) == CONNECTION_OK);
            if (!result) continue;  // the end of one statement's answer
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_PIPELINE_SYNC) return rows;
            require(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
            rows += static_cast<std::size_t>(PQntuples(result.get()));
        }
    }

    void require(bool succeeded) const {
        if (!succeeded) throw std::runtime_error(PQerrorMessage(handle_.get()));
    }

    std::unique_ptr<PGconn, Release> handle_;
    std::unordered_map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<Bare> bare_postgresql(const std::string& address) {
    return std::make_unique<BarePostgresql>(address);
}

}  // namespace buydesk::bench

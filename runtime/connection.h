#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record.h"
#include "runtime/value.h"

namespace buydesk {

class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        other,
        duplicate_key,
        broken_reference,  ///< a row in use was deleted, or a missing one referred to
        not_permitted,     ///< the server does not let this login do it
        busy,              ///< a lock held elsewhere was not given up in time
        disk_full,
        disconnected,
        outcome_unknown,  ///< the connection broke during the COMMIT
    };

    DatabaseError(Kind kind, const std::string& message, std::string_view statement = {})
        : std::runtime_error(message), kind_(kind), statement_(statement) {}

    Kind kind() const { return kind_; }
    const std::string& statement() const { return statement_; }

    /// What the user can do about it, for the kinds where there is something to do; else empty.
    std::string advice() const;

private:
    Kind kind_;
    std::string statement_;
};

/// The values of a statement's `?` marks, in order.
using Arguments = std::vector<Value>;

/// `count` marks for a list of values in a statement: "?, ?, ?".
std::string marks(std::size_t count);

/// Receives a row and the index of the run that gave it. It must not use the database.
using RowSink = std::function<void(std::size_t run, const Record& row)>;

/// One statement, run once for each set of arguments. A server gets all runs in one round trip.
struct Request {
    std::string_view sql;
    std::span<const Arguments> runs;
    RowSink on_row = {};
    /// Called now and then while the engine works without delivering rows.
    std::function<void()> on_wait = {};
    /// Set where the answer is known to stay small, such as one row for each category of a graph: a server
    /// then hands it over whole rather than row by row, which costs less for each row.
    bool is_small = false;
    /// Where given, gets the number of rows that the runs changed once they have all been carried out.
    std::size_t* changed = nullptr;
};

/// A database engine. Every failure is a `DatabaseError`.
///
/// SQL is written once for all engines. Beyond their common ground it may use a closing
/// `FOR UPDATE`, `strpos`, `date_trunc` to the month, and for exact arithmetic
/// `sum`, `numeric_mul` and `numeric_cmp`.
/// The operators (`+`, `<`, `ORDER BY`) are not to be used on decimal columns.
class Connection {
public:
    virtual ~Connection() = default;

    /// Starts a transaction and waits, for a bounded time, until it is the only writer.
    virtual void begin() = 0;
    virtual void commit() = 0;
    /// Ends the transaction, if there still is one.
    virtual void rollback() noexcept = 0;

    /// Returns the number of rows that the runs changed.
    virtual std::size_t run(const Request& request) = 0;
    /// Runs different statements in order, each as `run` does, and returns the rows that they changed.
    /// A server gets them all in one round trip, and the first failure is thrown once all are answered;
    /// the statements before it have their `changed` filled in. Unless overridden they are simply run one
    /// after another.
    virtual std::size_t run_together(std::span<const Request> requests);
};

}  // namespace buydesk

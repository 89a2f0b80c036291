#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/connection.h"

namespace buydesk::bench {

/// A statement with marks `$1`, `$2`, … and the arguments of each of its runs. They are texts
/// already, so that a floor's time is the engine's alone.
struct Batch {
    using Texts = std::vector<std::optional<std::string>>;

    Batch(std::string statement, std::span<const Arguments> arguments);
    Batch(std::string statement, const Arguments& arguments = {})
        : Batch(std::move(statement), {&arguments, 1}) {}

    std::string sql;
    std::vector<Texts> runs;
};

/// Statements that need none of each other's answers. A server gets them in one round trip.
using Trip = std::vector<Batch>;

/// Where the engines' own SQL differs.
struct Dialect {
    /// Makes the connection the only writer.
    Trip begin;
    std::string_view row_lock;
    std::string_view month_of_sale;
};

/// An engine's C interface with nothing of ours on top, as durable as the program's own connection.
class Bare {
public:
    virtual ~Bare() = default;

    virtual Dialect dialect() const = 0;
    /// Does the housekeeping that would otherwise fall on whichever commit happens to come next.
    virtual void settle() {}
    /// Prepares those of the statements that are new to the connection.
    virtual void prepare(const Trip& trip) = 0;
    /// Runs prepared statements and fetches every field of their answers. Returns the number of rows.
    virtual std::size_t run(const Trip& trip) = 0;
};

std::unique_ptr<Bare> bare_sqlite(const std::string& file);
std::unique_ptr<Bare> bare_postgresql(const std::string& address);

}  // namespace buydesk::bench

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/connection.h"

namespace buydesk {

/// The workstation's one line to the database, known everywhere as `sqlca`.
/// Reading is free at any time; writing needs a `UnitOfWork`.
class Transaction {
public:
    explicit Transaction(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

    void select(const Request& request);
    /// Reads that need none of each other's answers, sent together: one round trip on a server.
    void select(std::span<const Request> requests);
    std::vector<Record> select(std::string_view sql, const Arguments& arguments = {});
    std::optional<Record> select_one(std::string_view sql, const Arguments& arguments = {});

    /// Both return the number of rows changed.
    std::size_t execute(const Request& request);
    std::size_t execute(std::string_view sql, const Arguments& arguments = {});
    /// Writes that need none of each other's answers, sent together, in order: one round trip on a server.
    std::size_t execute(std::span<const Request> requests);

    bool in_unit_of_work() const { return in_unit_of_work_; }
    /// Runs `action` once the open unit of work is committed, and never if it is not.
    void after_commit(std::function<void()> action);

private:
    friend class UnitOfWork;

    std::size_t run(const Request& request);
    std::size_t run(std::span<const Request> requests);
    void require_unit_of_work() const;

    std::unique_ptr<Connection> connection_;
    bool in_unit_of_work_ = false;
    std::vector<std::function<void()>> after_commit_;
};

/// Makes this workstation the only writer for its scope, and rolls back unless committed.
/// Everybody else waits meanwhile, so it must never wait for a person.
class UnitOfWork {
public:
    explicit UnitOfWork(Transaction& sqlca);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();

private:
    Transaction& sqlca_;
    bool committed_ = false;
};

}  // namespace buydesk

/*
 * Passes statements to the connection and lets writes through only while a unit of work is open.
 * `UnitOfWork` sets and clears the flag that `execute` and `after_commit` check, while selects
 * skip that check. Queued actions run at the end of `commit`, or are dropped when the scope ends
 * without one.
 */
#include "runtime/transaction.h"

#include <utility>

namespace buydesk {

void Transaction::select(const Request& request) { run(request); }

void Transaction::select(std::span<const Request> requests) { run(requests); }

std::vector<Record> Transaction::select(std::string_view sql, const Arguments& arguments) {
    std::vector<Record> rows;
    run({sql, {&arguments, 1}, [&rows](std::size_t, const Record& row) { rows.push_back(row); }});
    return rows;
}

std::optional<Record> Transaction::select_one(std::string_view sql, const Arguments& arguments) {
    std::vector<Record> rows = select(sql, arguments);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::size_t Transaction::execute(const Request& request) {
    require_unit_of_work();
    return run(request);
}

std::size_t Transaction::execute(std::string_view sql, const Arguments& arguments) {
    return execute({sql, {&arguments, 1}});
}

std::size_t Transaction::execute(std::span<const Request> requests) {
    require_unit_of_work();
    return run(requests);
}

void Transaction::after_commit(std::function<void()> action) {
    require_unit_of_work();
    after_commit_.push_back(std::move(action));
}

/// A statement without runs has nothing to send, as in `run` of one.
std::size_t Transaction::run(std::span<const Request> requests) {
    std::vector<Request> given;
    for (const Request& request : requests) {
        if (!request.runs.empty()) given.push_back(request);
    }
    return given.empty() ? 0 : connection_->run_together(given);
}

std::size_t Transaction::run(const Request& request) {
    return request.runs.empty() ? 0 : connection_->run(request);
}

void Transaction::require_unit_of_work() const {
    if (!in_unit_of_work_) throw std::logic_error("a write outside a unit of work");
}

UnitOfWork::UnitOfWork(Transaction& sqlca) : sqlca_(sqlca) {
    if (sqlca_.in_unit_of_work_) throw std::logic_error("units of work do not nest");
    // The flag is set only after `begin` succeeds. If it throws, no destructor runs to clear the
    // flag.
    sqlca_.connection_->begin();
    sqlca_.in_unit_of_work_ = true;
}

UnitOfWork::~UnitOfWork() {
    // Also reached when `commit` threw in the connection: `committed_` is then still false, so the
    // work is rolled back.
    if (committed_) return;
    sqlca_.connection_->rollback();
    sqlca_.after_commit_.clear();
    sqlca_.in_unit_of_work_ = false;
}

void UnitOfWork::commit() {
    sqlca_.connection_->commit();
    committed_ = true;
    sqlca_.in_unit_of_work_ = false;
    // The state is settled and the queue emptied before the first action runs. An action may thus
    // open a unit of work of its own, and one that throws causes no rollback.
    for (const auto& action : std::exchange(sqlca_.after_commit_, {})) action();
}

}  // namespace buydesk

#pragma once

#include <memory>

namespace buydesk::test {

/// Counts how often the SQLite connections that this process opens while it lives take a file's writer
/// lock: the write lock of a file in WAL mode, or a reserved or stronger lock on the file itself. Only the
/// connections opened after it see it, and they must be closed before it goes.
class SqliteWriterLocks {
public:
    SqliteWriterLocks();
    ~SqliteWriterLocks();
    SqliteWriterLocks(const SqliteWriterLocks&) = delete;
    SqliteWriterLocks& operator=(const SqliteWriterLocks&) = delete;

    int taken() const;

    struct Watch;

private:
    std::unique_ptr<Watch> watch_;
};

}  // namespace buydesk::test

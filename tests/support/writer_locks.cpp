/*
 * Layers a VFS over SQLite's default one that passes file operations on to the real file and
 * counts write lock requests on the way. Construction makes this layer the default, so a
 * connection opened without naming a VFS reaches open_watched, which gives its files the
 * forwarding method table. The two lock methods there add to one counter that the watcher's files
 * share by pointer, and taken() reads it.
 */
#include "tests/support/writer_locks.h"

#include <sqlite3.h>

#include <stdexcept>

namespace buydesk::test {
namespace {

/// A file of the underlying system, followed in memory by that system's own record of it.
struct Watched {
    // Must stay first: SQLite knows only this base, and the casts back to Watched rely on both
    // having the same address. The underlying record follows directly after this struct.
    sqlite3_file base;
    int* locks_taken;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<Watched*>(file)->real(); }
void count_lock(sqlite3_file* file, bool is_writers) {
    *reinterpret_cast<Watched*>(file)->locks_taken += is_writers;
}
const sqlite3_io_methods& methods_of(sqlite3_file* file) { return *real(file)->pMethods; }

// The writer of a file in WAL mode holds the first lock of its shared memory.
constexpr int wal_write_lock = 0;

const sqlite3_io_methods watched_methods{
    .iVersion = 3,
    .xClose = [](sqlite3_file* f) { return methods_of(f).xClose(real(f)); },
    .xRead = [](sqlite3_file* f, void* to, int n,
                sqlite3_int64 at) { return methods_of(f).xRead(real(f), to, n, at); },
    .xWrite = [](sqlite3_file* f, const void* from, int n,
                 sqlite3_int64 at) { return methods_of(f).xWrite(real(f), from, n, at); },
    .xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return methods_of(f).xTruncate(real(f), size); },
    .xSync = [](sqlite3_file* f, int flags) { return methods_of(f).xSync(real(f), flags); },
    .xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return methods_of(f).xFileSize(real(f), size); },
    .xLock =
        [](sqlite3_file* f, int level) {
            // A shared lock (1) adds nothing, while reserved (2) and exclusive (4) add one each,
            // so a transaction that steps through 1, 2, 4 counts twice.
            count_lock(f, level >= SQLITE_LOCK_RESERVED);
            return methods_of(f).xLock(real(f), level);
        },
    .xUnlock = [](sqlite3_file* f, int level) { return methods_of(f).xUnlock(real(f), level); },
    .xCheckReservedLock = [](sqlite3_file* f,
                             int* held) { return methods_of(f).xCheckReservedLock(real(f), held); },
    .xFileControl = [](sqlite3_file* f, int op,
                       void* argument) { return methods_of(f).xFileControl(real(f), op, argument); },
    .xSectorSize = [](sqlite3_file* f) { return methods_of(f).xSectorSize(real(f)); },
    .xDeviceCharacteristics = [](sqlite3_file* f) { return methods_of(f).xDeviceCharacteristics(real(f)); },
    .xShmMap =
        [](sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
            return methods_of(f).xShmMap(real(f), region, size, extend, memory);
        },
    .xShmLock =
        [](sqlite3_file* f, int offset, int n, int flags) {
            constexpr int exclusive = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
            // Both bits are compared because a release carries the exclusive bit too: the mask is
            // 2 | 8 = 10, an exclusive unlock is 1 | 8 = 9, and 9 & 10 gives 8, so it isn't
            // counted.
            count_lock(f, (flags & exclusive) == exclusive && offset == wal_write_lock);
            return methods_of(f).xShmLock(real(f), offset, n, flags);
        },
    .xShmBarrier = [](sqlite3_file* f) { methods_of(f).xShmBarrier(real(f)); },
    .xShmUnmap = [](sqlite3_file* f, int remove) { return methods_of(f).xShmUnmap(real(f), remove); },
    .xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n,
                 void** page) { return methods_of(f).xFetch(real(f), at, n, page); },
    .xUnfetch = [](sqlite3_file* f, sqlite3_int64 at,
                   void* page) { return methods_of(f).xUnfetch(real(f), at, page); },
};

}  // namespace

struct SqliteWriterLocks::Watch {
    sqlite3_vfs vfs;
    sqlite3_vfs* underlying;
    int locks_taken = 0;
};

namespace {

int open_watched(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto& watch = *static_cast<SqliteWriterLocks::Watch*>(vfs->pAppData);
    auto* watched = reinterpret_cast<Watched*>(file);
    // Stays null when the underlying open leaves no methods, which tells SQLite not to call
    // xClose.
    watched->base.pMethods = nullptr;
    watched->locks_taken = &watch.locks_taken;
    const int code = watch.underlying->xOpen(watch.underlying, name, watched->real(), flags, out_flags);
    // The system closes a file through its methods only where it left them set.
    if (watched->real()->pMethods) watched->base.pMethods = &watched_methods;
    return code;
}

}  // namespace

SqliteWriterLocks::SqliteWriterLocks() : watch_(std::make_unique<Watch>()) {
    watch_->underlying = sqlite3_vfs_find(nullptr);
    watch_->vfs = *watch_->underlying;
    watch_->vfs.zName = "writer-locks";
    // SQLite allocates this many bytes per file, so the size has to cover both records.
    watch_->vfs.szOsFile = static_cast<int>(sizeof(Watched)) + watch_->underlying->szOsFile;
    watch_->vfs.pAppData = watch_.get();
    watch_->vfs.xOpen = open_watched;
    if (sqlite3_vfs_register(&watch_->vfs, /*makeDflt=*/1) != SQLITE_OK)
        throw std::runtime_error("cannot watch SQLite's locks");
}

SqliteWriterLocks::~SqliteWriterLocks() {
    // SQLite keeps a pointer to this VFS, so it must leave the list before watch_ is freed.
    // Registering the underlying one again makes it the default for later connections.
    sqlite3_vfs_unregister(&watch_->vfs);
    sqlite3_vfs_register(watch_->underlying, /*makeDflt=*/1);
}

// A running total that is never reset; compare two readings to measure one operation.
int SqliteWriterLocks::taken() const { return watch_->locks_taken; }

}  // namespace buydesk::test

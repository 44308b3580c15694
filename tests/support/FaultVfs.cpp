// Wraps the default SQLite file system: with Full every write, growth and new file fails as on a full disk; with
// ReadOnly new files cannot be made and existing ones open read-only, as in a folder without write rights.
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace cardeloom::testing {

namespace {

// Atomic because SQLite may call in from other threads than the one setting the fault. Writes and
// truncations read it afresh, so a change also reaches files that are already open.
std::atomic<DiskFault> g_fault{DiskFault::None};
// The default file system found before ours was registered. It is null until Install has run, and
// the functions below use it without a check.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// SQLite allocates the memory for one open file as a single block of szOsFile bytes, which holds
// this struct and the real file behind it.
struct FaultFile {
    sqlite3_file base;   // must come first: SQLite sees this
    sqlite3_file* real;  // the real file, allocated right after this struct
};
sqlite3_io_methods g_methods;

// The cast holds only because base is the first member, so both addresses are the same.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// The real file has no methods if its open failed, and then there is nothing to close.
int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
// Overwriting existing bytes fails too, not just growth. The read-only check is needed for files
// that were opened writable before the fault was set.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (g_fault == DiskFault::Full) return SQLITE_FULL;
    if (g_fault == DiskFault::ReadOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_fault != DiskFault::None) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// With extend at zero SQLite only asks for what is already there, so that still works on a full
// disk.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Growing the shared-memory file needs disk space too.
    if (g_fault == DiskFault::Full && extend) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Opens the real file inside the wrapper's block. A fault can refuse a new file or turn the
// request into a read-only one; otherwise it goes through unchanged.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open has succeeded.
    wrapper->base.pMethods = nullptr;
    // SQLite passes the create flag for existing databases as well, so the flag alone does not
    // mean a new file. Temporary files come without a name and are let through.
    if (g_fault != DiskFault::None && name && (flags & SQLITE_OPEN_CREATE)) {
        int exists = 0;
        // Asks the real file system directly, with no fault in between.
        g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return g_fault == DiskFault::Full ? SQLITE_FULL : SQLITE_CANTOPEN;
    }
    if (g_fault == DiskFault::ReadOnly && name) {
        // The write and create flags must go, since SQLite expects exactly one of read-only and
        // read-write.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, wrapper->real, flags, out_flags);
    if (rc != SQLITE_OK) return rc;
    // Takes over the real file's version, so SQLite does not call shared-memory or mapping methods
    // that the real file lacks.
    g_methods.iVersion = wrapper->real->pMethods->iVersion;
    wrapper->base.pMethods = &g_methods;
    return SQLITE_OK;
}
// A full disk still lets files be deleted, but a folder without write rights does not.
int Delete(sqlite3_vfs*, const char* name, int sync_dir) {
    if (g_fault == DiskFault::ReadOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, sync_dir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    // The question itself succeeds and the answer is "not writable", so SQLITE_OK goes with a
    // zero. Existence checks pass through.
    if (g_fault == DiskFault::ReadOnly && flags == SQLITE_ACCESS_READWRITE) {
        *out = 0;
        return SQLITE_OK;
    }
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    // The real functions are given g_real, not the wrapper, because they may read data kept in
    // their own struct.
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

// The order matters: SQLite must be initialized to have a default file system, and that default
// must be looked up before ours replaces it. Otherwise the wrapper would find itself and call
// itself without end.
void Install() {
    sqlite3_initialize();
    g_real = sqlite3_vfs_find(nullptr);
    g_methods = sqlite3_io_methods{3,
                                   Close,
                                   Read,
                                   Write,
                                   Truncate,
                                   Sync,
                                   FileSize,
                                   Lock,
                                   Unlock,
                                   CheckReservedLock,
                                   FileControl,
                                   SectorSize,
                                   DeviceCharacteristics,
                                   ShmMap,
                                   ShmLock,
                                   ShmBarrier,
                                   ShmUnmap,
                                   Fetch,
                                   Unfetch};
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 adds the 64-bit clock and keeps SQLite from using the version 3 system-call hooks,
    // which stay null.
    g_vfs.iVersion = 2;
    // Room for both files in one block: with 64-bit pointers, 16 bytes for the wrapper plus
    // whatever the real file needs.
    g_vfs.szOsFile = int(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "cardeloom-fault";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // As the default it serves connections opened from now on without a named file system; those
    // opened earlier keep the real one.
    sqlite3_vfs_register(&g_vfs, /*makeDflt=*/1);
}

}  // namespace

// The first call installs the wrapper, even with None, so call it before opening the database to
// be tested. Setting None later lets everything through again, but the wrapper stays in place.
void SetDiskFault(DiskFault fault) {
    static std::once_flag once;
    // Installing twice would wrap the wrapper in itself, so it happens once per process, even when
    // threads race.
    std::call_once(once, Install);
    g_fault = fault;
}

}  // namespace cardeloom::testing

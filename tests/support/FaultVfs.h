// A SQLite file system for tests that acts like a full disk or a read-only folder on demand, since the
// tests can neither mount a small disk nor take write rights away (they may run as root).
#pragma once

namespace cardeloom::testing {

enum class DiskFault { None, Full, ReadOnly };

// Installs the wrapper as SQLite's default file system (once per process) and sets the fault that every
// connection opened after the first call sees from now on.
void SetDiskFault(DiskFault fault);

}  // namespace cardeloom::testing

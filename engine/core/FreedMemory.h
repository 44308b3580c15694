// Handing memory the program freed back to the system: after start-up the heap holds megabytes of freed
// package reads that the allocator would otherwise keep.
#pragma once

namespace engine {

// Returns freed heap pages to the system where the C library can (glibc); elsewhere does nothing.
void ReturnFreedMemory();
// From now on, blocks of a few hundred KiB and more (decoded pictures, package reads, resampling buffers) are
// mapped on their own and go back to the system as soon as they are freed (glibc); elsewhere does nothing.
void ReturnLargeBlocksAtOnce();

}  // namespace engine

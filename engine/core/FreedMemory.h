// Handing memory the program freed back to the system: after start-up the heap holds megabytes of freed
// package reads that the allocator would otherwise keep.
#pragma once
#include <functional>

namespace engine {

// Lets the caches that filled up during start-up give back what the screens no longer use (open font faces and
// their glyphs), then returns freed heap pages to the system where the C library can (glibc).
void ReturnFreedMemory();
// A cache's part in ReturnFreedMemory, until the returned token is passed to RemoveFreedMemoryHook.
int AddFreedMemoryHook(std::function<void()> hook);
void RemoveFreedMemoryHook(int token);
// From now on, blocks of a few hundred KiB and more (decoded pictures, package reads, resampling buffers) are
// mapped on their own and go back to the system as soon as they are freed (glibc); elsewhere does nothing.
void ReturnLargeBlocksAtOnce();

}  // namespace engine

// glibc keeps freed memory for later allocations; malloc_trim gives the unused pages back. Left to itself glibc
// also raises its threshold for mapping large blocks after the first large one is freed, so the next ones land
// in the heap and stay there: a fixed threshold keeps them mapped.
#include "engine/core/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
std::map<int, std::function<void()>>& Hooks() {
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}
}  // namespace

int AddFreedMemoryHook(std::function<void()> hook) {
    static int next = 0;
    Hooks()[++next] = std::move(hook);
    return next;
}

void RemoveFreedMemoryHook(int token) { Hooks().erase(token); }

void ReturnFreedMemory() {
    for (auto& [token, hook] : Hooks()) hook();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ReturnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine

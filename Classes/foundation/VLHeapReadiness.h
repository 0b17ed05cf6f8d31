// Fresh heap memory made resident ahead of a long run of allocations.
#pragma once

#include <cstddef>

// While one lives on the main thread, the heap of that thread grows in large
// steps, and a helper thread makes each step's pages resident (as huge pages
// where the system offers them) before the allocations reach them: reading a
// large plan otherwise spends a tenth of its time in the kernel, which finds
// and clears one page of fresh memory at a time on first touch, and the
// model's pointers then cross thousands of small pages.
//
// Blocks of up to 32 MB then come from the heap too (glibc's sliding
// threshold for giving a block a mapping of its own reaches no further); the
// threshold stays there after the scope, and the heap grows in small steps
// again.
//
// Does nothing on another thread (whose heap is not grown this way), where
// another scope is already active, or where the system lacks the means.
class VLHeapReadinessScope
{
public:
    VLHeapReadinessScope();
    ~VLHeapReadinessScope();
    VLHeapReadinessScope(const VLHeapReadinessScope &) = delete;
    VLHeapReadinessScope &operator=(const VLHeapReadinessScope &) = delete;

    // Whether the helper runs.
    bool isActive() const { return m_state != nullptr; }

private:
    struct State;
    State *m_state = nullptr;
};

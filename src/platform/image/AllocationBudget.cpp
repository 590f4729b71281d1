#include "platform/image/AllocationBudget.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUMIVANT_ALLOCATION_BUDGET 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIVANT_ALLOCATION_BUDGET 0
#endif
#endif
#ifndef LUMIVANT_ALLOCATION_BUDGET
#define LUMIVANT_ALLOCATION_BUDGET 1
#endif

namespace {

// Plain data, so that the allocator reaches it without a guard of its own.
struct Budget {
    bool active;
    std::size_t limit;
    std::size_t held; // allocated and not yet freed on this thread while active
};
thread_local Budget t_budget{};

} // namespace

AllocationBudget::AllocationBudget(std::size_t bytes) {
    t_budget = {true, bytes, 0};
}

AllocationBudget::~AllocationBudget() {
    t_budget = {};
}

bool AllocationBudget::enforced() {
    return LUMIVANT_ALLOCATION_BUDGET;
}

#if LUMIVANT_ALLOCATION_BUDGET

// The program's operator new and delete: malloc and free, as the library's own, with the
// budget counted on the way. new[], the nothrow forms and the sized deletes of the C++
// library call these.
void* operator new(std::size_t size) {
    Budget& budget = t_budget;
    if (budget.active && (budget.held > budget.limit || size > budget.limit - budget.held))
        throw std::bad_alloc();
    void* block = nullptr;
    while (!(block = std::malloc(std::max<std::size_t>(size, 1)))) {
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
    if (budget.active)
        budget.held += malloc_usable_size(block);
    return block;
}

void operator delete(void* block) noexcept {
    Budget& budget = t_budget;
    if (block && budget.active)
        budget.held -= std::min(budget.held, malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

#endif

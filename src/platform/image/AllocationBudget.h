#pragma once

#include <cstddef>

// Bounds what one thread holds allocated through operator new while an instance lives on it.
// Exiv2 copies every block a file's fields claim (values, thumbnails, previews, container
// chunks), each as long as the bytes it is handed allow: claims can overlap, and in a large
// file read in parts they can point at what was never read. Beyond the budget an allocation
// fails with std::bad_alloc, which the reader takes as unreadable metadata.
//
// One instance per thread at a time. Builds with the address sanitizer keep its allocator
// and have no budget.
class AllocationBudget {
public:
    explicit AllocationBudget(std::size_t bytes);
    ~AllocationBudget();
    AllocationBudget(const AllocationBudget&) = delete;
    AllocationBudget& operator=(const AllocationBudget&) = delete;

    // Whether this build enforces budgets.
    static bool enforced();
};

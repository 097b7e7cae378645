#pragma once

#include <cstddef>

namespace tnd::bench {

// Heap allocations made so far by the calling thread through operator new.
// A benchmark that links AllocationCounter.cpp counts them to show that a
// steady tick or frame allocates nothing (the audio thread is not counted).
std::size_t allocationCount();

}  // namespace tnd::bench

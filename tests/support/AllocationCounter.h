#pragma once
// Counts calls of the global operator new while counting is switched on. The replacement operators
// live in AllocationCounter.cpp, which only the allocation test executable links.

#include <cstdint>

namespace test_support
{

void SetAllocationCounting(bool on);
std::uint64_t CountedAllocations();

} // namespace test_support

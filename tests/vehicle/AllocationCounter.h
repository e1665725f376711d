#pragma once
// AllocationCounter: counts global operator new calls while counting is switched on. The test
// executable that links AllocationCounter.cpp replaces the global allocation functions.

#include <cstdint>

namespace Kestrel::test
{

void SetAllocationCounting(bool on);
std::uint64_t CountedAllocations();

} // namespace Kestrel::test

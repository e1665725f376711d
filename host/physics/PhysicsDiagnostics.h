#pragma once
// PhysicsDiagnostics: counters for tests and tools. The physics engine allocates through its own
// allocator, not operator new. Once the first PhysicsWorld exists its small blocks come from a block
// pool reserved at start-up (so objects meeting for the first time in a running step do not reach the
// heap), and every engine allocation that does go to the heap is counted here: a test can check that
// a running step allocates nothing at all. Main thread only.

#include <cstdint>

namespace host
{

// Engine allocations served by the heap since the first PhysicsWorld was created (monotonic).
std::uint64_t PhysicsEngineAllocationCount();

// The physics engine's version as it reports it (e.g. "3.24") and the size of its scalar in bytes
// (4: single precision, the only build the host accepts).
const char* PhysicsEngineVersion();
int PhysicsEngineScalarBytes();

} // namespace host

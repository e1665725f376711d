#pragma once
// Installs the physics engine's allocator: a reserved block pool for small blocks, malloc behind it with
// a counter (see PhysicsDiagnostics.h). Internal.

namespace host::physics_detail
{
void InstallEngineAllocator();
}

#pragma once
// MeshFilter: the component that says which mesh an object shows; its MeshRenderer draws it.
// Holds a share of the mesh (copies of the object share the same mesh). Main thread only.

#include "host/core/Component.h"
#include "host/render/Mesh.h"

#include <memory>

namespace host
{

class MeshFilter : public ComponentOf<MeshFilter>
{
public:
    std::shared_ptr<Mesh> mesh;
};

} // namespace host

// MeshObjects: placeholder shapes on child objects.
#include "scenes/MeshObjects.h"

#include "scenes/PrimitiveMeshes.h"

#include "host/core/World.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

namespace scenes
{

// Hangs a visible shape on an object through a new child that carries the mesh and material.
// AddBoxMesh takes the same path with the shared unit cube, so size becomes the child's scale and
// the mesh itself is left untouched.
host::GameObject& AddMeshChild(host::GameObject& parent, const std::shared_ptr<host::Mesh>& mesh,
                               host::Vector3 center, host::Vector3 size,
                               std::shared_ptr<host::Material> material)
{
    host::GameObject& child = parent.GetWorld().CreateObject("Mesh", &parent);
    // Copied once here, so set the parent's layer before adding shapes.
    child.SetLayer(parent.Layer());
    child.GetTransform().SetLocalPosition(center);
    child.GetTransform().SetLocalScale(size);
    child.AddComponent<host::MeshFilter>().mesh = mesh;
    child.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
    return child;
}

host::GameObject& AddBoxMesh(host::GameObject& parent, host::Vector3 center, host::Vector3 size,
                             std::shared_ptr<host::Material> material)
{
    return AddMeshChild(parent, UnitCube(), center, size, std::move(material));
}

} // namespace scenes

// Builds the engine shape of a collider from its description.

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/ShapeSlab.h"
#include "host/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>

namespace host::physics_detail
{

namespace
{
// Bullet keeps a collision margin inside boxes; small shapes need a smaller one or they round off.
constexpr float kDefaultMargin = 0.04f;
constexpr float kHullMargin = 0.01f;
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(Vector3 v)
{
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

ShapePtr MakeHull(const CollisionMesh& mesh, Vector3 scale, Vector3& offset,
                                           float& volume)
{
    Vector3 lo = Vector3::Scale(mesh.vertices.front(), scale);
    Vector3 hi = lo;
    for (const Vector3& v : mesh.vertices)
    {
        lo = Vector3::Min(lo, Vector3::Scale(v, scale));
        hi = Vector3::Max(hi, Vector3::Scale(v, scale));
    }
    // Built around its box centre, which stands in for the centroid when sharing out mass and inertia.
    offset = (lo + hi) * 0.5f;
    const Vector3 extent = hi - lo;
    volume = Mathf::Max(extent.x, kMinExtent) * Mathf::Max(extent.y, kMinExtent) *
             Mathf::Max(extent.z, kMinExtent);
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : mesh.vertices)
        hull->addPoint(ToBullet(Vector3::Scale(v, scale) - offset), false);
    hull->setMargin(kHullMargin);
    if (!mesh.refittable)
        hull->optimizeConvexHull(); // a refittable hull keeps one point per vertex
    hull->recalcLocalAabb();
    return ShapePtr(hull.release());
}
} // namespace

bool WorldImpl::BuildShape(ColliderSlot& c, const ColliderShapeDesc& desc, std::string& error)
{
    ShapePtr shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap> triangleInfo;
    Vector3 offset;
    float volume = 0.0f;

    switch (desc.type)
    {
    case ColliderShape::Box:
    {
        const Vector3 half = Vector3::Max(Abs(desc.size) * 0.5f, {kMinExtent, kMinExtent, kMinExtent});
        shape = MakeShape<btBoxShape>(ToBullet(half));
        shape->setMargin(Mathf::Min(kDefaultMargin, 0.25f * Mathf::Min(half.x, Mathf::Min(half.y, half.z))));
        volume = 8.0f * half.x * half.y * half.z;
        break;
    }
    case ColliderShape::Sphere:
    {
        const float r = Mathf::Max(desc.radius, kMinExtent);
        shape = MakeShape<btSphereShape>(r);
        volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        break;
    }
    case ColliderShape::Capsule:
    {
        const float r = Mathf::Max(desc.radius, kMinExtent);
        const float cylinder = Mathf::Max(desc.height - 2.0f * r, 0.0f);
        if (desc.direction == CapsuleDirection::X)
            shape = MakeShape<btCapsuleShapeX>(r, cylinder);
        else if (desc.direction == CapsuleDirection::Z)
            shape = MakeShape<btCapsuleShapeZ>(r, cylinder);
        else
            shape = MakeShape<btCapsuleShape>(r, cylinder);
        volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
        break;
    }
    case ColliderShape::ConvexMesh:
    case ColliderShape::TriangleMesh:
    {
        if (!desc.mesh || !desc.mesh->IsValid())
        {
            error = "mesh is missing, empty or broken";
            return false;
        }
        const BodySlot* body = bodies.At(c.body);
        const bool movingBody = body != nullptr && !body->def.isKinematic && !c.isTrigger;
        if (desc.type == ColliderShape::ConvexMesh || movingBody)
        {
            // Triangle soups cannot be given mass; a dynamic body collides with the hull of its mesh.
            shape = MakeHull(*desc.mesh, desc.meshScale, offset, volume);
            break;
        }
        const CollisionMesh& mesh = *desc.mesh;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
        part.m_numVertices = static_cast<int>(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
        part.m_vertexStride = static_cast<int>(sizeof(Vector3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        meshInterface = std::make_unique<btTriangleIndexVertexArray>();
        meshInterface->addIndexedMesh(part, PHY_INTEGER);
        meshInterface->setScaling(ToBullet(desc.meshScale));
        auto triangles = std::make_unique<btBvhTriangleMeshShape>(meshInterface.get(), true, true);
        if (c.body == 0 && !c.isTrigger)
        {
            // Smooths contacts across the shared edges of level ground, so boxes and car bodies slide
            // over a flat tessellated surface instead of catching on its inner edges.
            triangleInfo = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(triangles.get(), triangleInfo.get());
        }
        shape = ShapePtr(triangles.release());
        break;
    }
    default:
        error = "unknown shape type";
        return false;
    }

    shape->setUserPointer(&c);
    shape->setUserIndex(static_cast<int>(c.self));
    shape->setUserIndex2(c.layer); // read by the compound child filter without touching the slot
    c.shapeDesc = desc;
    c.triangleInfo = std::move(triangleInfo);
    c.shape = std::move(shape);
    c.meshInterface = std::move(meshInterface);
    c.shapeOffset = offset;
    c.volume = volume;
    if (c.object)
        c.object->setCollisionShape(c.shape.get());
    return true;
}

} // namespace host::physics_detail

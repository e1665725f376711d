#include "MathExpect.h"
#include "host/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace host
{
namespace
{

using test::VecNear;

void ExpectIdentity(const Matrix4x4& m, float tolerance)
{
    const Matrix4x4 id = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(m.m[i], id.m[i], tolerance) << "element " << i;
    }
}

// a * b is the identity up to the rounding a float product of these magnitudes allows: a large
// translation against a small scale cancels terms of 1e5 in the product itself.
void ExpectProductIsIdentity(const Matrix4x4& a, const Matrix4x4& b)
{
    const Matrix4x4 product = a * b;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            float magnitude = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                magnitude += std::fabs(a.At(row, k) * b.At(k, col));
            }
            const float expected = row == col ? 1.0f : 0.0f;
            EXPECT_NEAR(product.At(row, col), expected, 1e-6f + 1e-6f * magnitude) << row << "," << col;
        }
    }
}

TEST(Matrix4x4, LayoutIsColumnMajor)
{
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.At(0, 3), 1.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    Matrix4x4 m = Matrix4x4::Identity();
    m.At(2, 1) = 5.0f;
    EXPECT_EQ(m.m[1 * 4 + 2], 5.0f);
    EXPECT_EQ(m.Transposed().At(1, 2), 5.0f);
}

TEST(Matrix4x4, TrsMatchesQuaternionRotation)
{
    const Vector3 position{4, -2, 7};
    const Quaternion rotation = Quaternion::Euler(30, -60, 45);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-3, 2.5f, 1.25f}};
    for (const Vector3& p : points)
    {
        const Vector3 expected = position + rotation * Vector3::Scale(p, scale);
        EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(VecNear(m.MultiplyPoint(p), expected, 1e-5f));
        EXPECT_TRUE(VecNear(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale), 1e-5f));
    }
    // Composition order matches the quaternion's: T * R * S.
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
    }
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity)
{
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({4, -2, 7}, Quaternion::Euler(30, -60, 45), {2, 0.5f, 3}),
        Matrix4x4::TRS({1000, 50, -2000}, Quaternion::Euler(5, 190, 0), {0.01f, 0.01f, 0.01f}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::LookAt({3, 4, 5}, {0, 0, 0}, Vector3::Up()),
        Matrix4x4::Identity(),
    };
    for (const Matrix4x4& m : cases)
    {
        ExpectProductIsIdentity(m.Inverse(), m);
        ExpectProductIsIdentity(m, m.Inverse());
    }
    // A singular matrix has no inverse: zero, not NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToGlClipRange)
{
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-5f);
    // Looking down +z: a point up and to the right stays up and to the right; fov 90 puts the top
    // edge of the view at y == z.
    const Vector3 corner = p.MultiplyPoint({20, 10, 10});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // In front of the camera means positive w.
    EXPECT_GT((p * Vector4(0, 0, 5, 1)).w, 0.0f);

    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(VecNear(o.MultiplyPoint({2, 1, 10}), {1, 1, 1}));
    EXPECT_TRUE(VecNear(o.MultiplyPoint({-2, -1, 0}), {-1, -1, -1}));
}

TEST(Matrix4x4, LookAtPutsTargetOnPositiveZ)
{
    const Vector3 eye{3, 4, 5};
    const Vector3 target{-1, 0, 2};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::Up());
    EXPECT_TRUE(VecNear(view.MultiplyPoint3x4(eye), Vector3::Zero(), 1e-5f));
    EXPECT_TRUE(VecNear(view.MultiplyPoint3x4(target), {0, 0, Vector3::Distance(eye, target)}, 1e-5f));
    // World up stays up in view space (positive y) for a camera that is not rolled.
    EXPECT_GT(view.MultiplyVector(Vector3::Up()).y, 0.0f);
    // A camera at the origin looking along +z is the identity view.
    ExpectIdentity(Matrix4x4::LookAt(Vector3::Zero(), Vector3::Forward(), Vector3::Up()), 1e-6f);
    // It is the inverse of the camera's own transform.
    const Matrix4x4 world = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One());
    ExpectIdentity(view * world, 1e-5f);
}

} // namespace
} // namespace host

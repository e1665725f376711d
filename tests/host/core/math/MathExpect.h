/*
 * Measures how far two values lie apart and returns a gtest AssertionResult, so a test can wrap
 * the call in EXPECT_TRUE and see both values when it fails.
 */
#pragma once
// Test helpers: tolerant comparisons of vectors and rotations.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <gtest/gtest.h>

namespace host::test
{

// The tolerance limits the straight-line distance, not each component: an error of (3e-6, 4e-6, 0)
// measures 5e-6 and passes the default.
inline ::testing::AssertionResult VecNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    const float d = Vector3::Distance(actual, expected);
    if (d <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-2f)
{
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison and is therefore reported as a failure.
    if (angle <= degrees)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << actual.x << ", " << actual.y << ", "
           << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y << ", "
           << expected.z << ", " << expected.w << ")";
}

} // namespace host::test

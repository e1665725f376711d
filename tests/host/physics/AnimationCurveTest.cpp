/*
 * Checks how an AnimationCurve is evaluated and edited. A parameterised suite evaluates small
 * curves at one time each, covering clamping, tangents and odd input. The AnimationCurveKeys tests
 * then edit curves step by step and check the returned indices, the length, the end time and the
 * values, so their statements depend on the order they stand in. They also pin that an edit to one
 * curve doesn't show in a copy or in a curve made the same way.
 */
#include "host/physics/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace host
{
namespace
{

// The name is used twice: in the failure message and, once cleaned up, as the test's name.
struct CurveCase
{
    const char* name;
    AnimationCurve curve;
    float t;
    float expected;
};

class AnimationCurveEvaluate : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P(AnimationCurveEvaluate, MatchesExpectedValue)
{
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

// Key fields are time, value, in tangent and out tangent. Between these two keys only the out
// tangent 2 of the first and the in tangent -1 of the second matter.
const AnimationCurve kHermite({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -1.0f, 0.0f}});
const float kInf = std::numeric_limits<float>::infinity();

// The ease row runs from time 0 to 2, so t = 0.5 is s = 0.25 and smoothstep gives 3 * 0.0625 - 2 *
// 0.015625 = 0.15625. With an infinite tangent the left key's value holds until the next key,
// hence 1 at t = 0.99.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveEvaluate,
    ::testing::Values(
        CurveCase{"empty curve is zero", AnimationCurve(), 0.3f, 0.0f},
        CurveCase{"single key holds its value", AnimationCurve({{2.0f, 5.0f, 1.0f, 1.0f}}), -7.0f, 5.0f},
        CurveCase{"linear default midpoint", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        CurveCase{"linear with other ends", AnimationCurve::Linear(0, -10, 1, 10), 0.75f, 5.0f},
        CurveCase{"clamped before the first key", AnimationCurve::Linear(0, -10, 1, 10), -3.0f, -10.0f},
        CurveCase{"clamped after the last key", AnimationCurve::Linear(0, 0, 1, 1), 4.0f, 1.0f},
        CurveCase{"constant", AnimationCurve::Constant(0, 1, 1), 0.6f, 1.0f},
        CurveCase{"at a key exactly", kHermite, 1.0f, 1.0f},
        // h00*0 + h10*m0 + h01*1 + h11*m1 at s = 0.5: 0.125*2 + 0.5 + (-0.125)*(-1) = 0.875
        CurveCase{"hermite with tangents", kHermite, 0.5f, 0.875f},
        CurveCase{"ease in-out is smoothstep", AnimationCurve::EaseInOut(0, 0, 2, 1), 0.5f, 0.15625f},
        CurveCase{"infinite tangent steps", AnimationCurve({{0, 1, 0, kInf}, {1, 3, 0, 0}}), 0.99f, 1.0f},
        CurveCase{"NaN reads the first key", AnimationCurve::Linear(0, 2, 1, 3), std::nanf(""), 2.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info)
    {
        // GoogleTest takes only letters, digits and underscores here and needs unique names, so
        // two cases must differ in more than their punctuation.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(AnimationCurveKeys, KeysStaySortedAndUnique)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 1.0f}), 0);
    // The key at time 0 sorts in front of the one at time 1, so it also gets index 0.
    EXPECT_EQ(curve.AddKey(Keyframe{0.0f, 0.0f}), 0);
    // A key at a time already taken is refused with -1 and the old key stays.
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 9.0f}), -1);
    // A middle key added by value gets the slope of the chord between its neighbours.
    EXPECT_EQ(curve.AddKey(0.5f, 0.75f), 1);
    // The neighbours are (0, 0) and (1, 1), so the slope is (1 - 0) / (1 - 0) = 1.
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    // The key moves from time 0.5 past the one at time 1, so its index changes from 1 to 2; an
    // index held from before a move may be stale.
    EXPECT_EQ(curve.MoveKey(1, Keyframe{2.0f, 4.0f}), 2);
    EXPECT_FLOAT_EQ(curve.Keys().back().value, 4.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 1.0f);
}

TEST(AnimationCurveKeys, CountEndAndValuesFollowEditsOnShortAndLongCurves)
{
    // A few keys are walked in order, more are searched by halves: both give the same values, and
    // the count and last time follow every edit.
    AnimationCurve curve;
    EXPECT_EQ(curve.Length(), 0);
    EXPECT_FLOAT_EQ(curve.EndTime(), 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        curve.AddKey(Keyframe{static_cast<float>(i), static_cast<float>(i * i), 0.0f, 0.0f});
        EXPECT_EQ(curve.Length(), i + 1);
        EXPECT_FLOAT_EQ(curve.EndTime(), static_cast<float>(i));
    }
    struct Probe
    {
        float t, expected; // flat tangents: smoothstep between neighbouring keys
    };
    // Key i has value i * i. At 2.5 the curve is halfway from 4 to 9, so 6.5; at 4.25, s = 0.25
    // gives 16 + 9 * 0.15625. The last two probes lie outside the keys and clamp.
    for (const Probe p : {Probe{0.5f, 0.5f}, Probe{2.5f, 6.5f}, Probe{4.25f, 16.0f + 9.0f * 0.15625f},
                          Probe{6.5f, 42.5f}, Probe{-1.0f, 0.0f}, Probe{9.0f, 49.0f}})
        EXPECT_NEAR(curve.Evaluate(p.t), p.expected, 1e-4f) << p.t;
    // The last key goes first, because removing key 0 shifts the later indices down by one.
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 6);
    EXPECT_FLOAT_EQ(curve.EndTime(), 6.0f);
    // Keys 1 to 6 are left, so 0.5 now lies before the first key and reads its value, 1.
    for (const Probe p : {Probe{2.5f, 6.5f}, Probe{5.5f, 30.5f}, Probe{0.5f, 1.0f}}) // before the first key left
        EXPECT_NEAR(curve.Evaluate(p.t), p.expected, 1e-4f) << p.t;
    curve.MoveKey(5, Keyframe{9.0f, 2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(curve.EndTime(), 9.0f);
}

TEST(AnimationCurveKeys, CopiesAndCurvesMadeAlikeEditIndependently)
{
    // Copies (and curves a factory made with the same keys) read the same keys until one is edited.
    const AnimationCurve file({{0.0f, 0.0f, 0.0f, 0.0f}, {0.06f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.85f, 0.0f, 0.0f}});
    AnimationCurve copy = file;
    AnimationCurve a = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve b = AnimationCurve::Linear(0, 0, 1, 1);
    struct Edit
    {
        const char* name;
        AnimationCurve* edited;
        const AnimationCurve* other;
        void (*apply)(AnimationCurve&);
        float t, editedValue, otherValue;
    };
    // The rows run in order and build on each other: the last one expects 3 from curve a because
    // the row before moved its key there. file.Evaluate is called while the array is built, before
    // the first edit, so it gives the value from before.
    const Edit edits[] = {
        {"added key", &copy, &file, [](AnimationCurve& c) { c.AddKey(Keyframe{0.5f, 2.0f}); }, 0.5f, 2.0f,
         file.Evaluate(0.5f)},
        {"moved key", &a, &b, [](AnimationCurve& c) { c.MoveKey(1, Keyframe{1.0f, 3.0f, 3.0f, 3.0f}); }, 1.0f,
         3.0f, 1.0f},
        {"removed key", &b, &a, [](AnimationCurve& c) { c.RemoveKey(1); }, 1.0f, 0.0f, 3.0f},
    };
    for (const Edit& e : edits)
    {
        e.apply(*e.edited);
        EXPECT_FLOAT_EQ(e.edited->Evaluate(e.t), e.editedValue) << e.name;
        EXPECT_FLOAT_EQ(e.other->Evaluate(e.t), e.otherValue) << e.name << ": the other curve is untouched";
    }
    EXPECT_EQ(file.Length(), 3);
    EXPECT_EQ(copy.Length(), 4);
    // Made after a and b were edited, with the same arguments, so keys shared between equal curves
    // would show their changes here.
    const AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f) << "a new default is not changed by edits of earlier ones";
    EXPECT_EQ(c.Length(), 2);
}

TEST(AnimationCurveKeys, UnsortedConstructorInputIsSorted)
{
    // The tangents are zero, so the midpoint of the sorted keys is halfway between 0 and 10.
    const AnimationCurve curve({{1.0f, 10.0f, 0, 0}, {0.0f, 0.0f, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

} // namespace
} // namespace host

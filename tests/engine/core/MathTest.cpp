/*
 * Checks the conventions of the vector, quaternion, rounding and random helpers with plain values,
 * without starting an engine. Rotations are largely compared by what they do to a vector, since a
 * quaternion and its negation turn a vector the same way. Exact comparison is kept for results
 * that must not drift, such as rounding, the zero vector and the identity.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace lb;

static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerConventionPositivePitchLooksDownAndZThenXThenY) {
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), {0, -1, 0});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), {0, 1, 0});
    // Combined: z first, then x, then y about the fixed axes.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                        Quaternion::AngleAxis(50, Vector3::Forward());
    ExpectNear(q * Vector3{1, 2, 3}, manual * Vector3{1, 2, 3});
    // Read back in [0, 360).
    ExpectNear(Quaternion::Euler(-90 + 1, 0, 0).EulerAngles(), {271, 0, 0}, 1e-2f);
    ExpectNear(Quaternion::Euler(30, 40, 50).EulerAngles(), {30, 40, 50}, 1e-2f);
}

TEST(Math, QuaternionLerpTakesShortWayAndNormalises) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    Quaternion mid = Quaternion::Lerp(a, negB, 0.5f);
    // 10 and 350 degrees are 20 apart the short way, through 0, so halfway looks along forward.
    // The long way round would pass 180 and look backwards.
    ExpectNear(mid * Vector3::Forward(), Vector3::Forward());
    float len = std::sqrt(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w);
    EXPECT_NEAR(len, 1.0f, 1e-6f);
    // t is clamped.
    ExpectNear(Quaternion::Lerp(a, b, 7.0f) * Vector3::Forward(), b * Vector3::Forward());
}

TEST(Math, LookRotation) {
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    // A zero direction gives no facing, so the answer is the identity rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Parallel to up: the from-to rotation of +Z onto the direction.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
}

TEST(Math, RoundingIsHalfToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{10.5f, 10}, {11.5f, 12}, {-10.5f, -10}, {0.5f, 0}, {59.5f, 60}, {12.5f, 12}, {2.4f, 2}, {2.6f, 3}};
    // Exact halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, where rounding away
    // from zero would give 11 for the first.
    for (auto c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_DOUBLE_EQ(Mathf::RoundDecimals(2.675, 2), 2.67);  // binary form decides near-ties
    // 0.125 is exact in binary, so this is a true tie and goes to the even digit.
    EXPECT_DOUBLE_EQ(Mathf::RoundDecimals(0.125, 2), 0.12);
    EXPECT_EQ(Mathf::ToInt16(2.5), 2);
    EXPECT_EQ(Mathf::ToInt16(-32768.0), -32768);
    // 32768 is one past the largest 16-bit value; it must throw, not wrap to -32768.
    EXPECT_THROW(Mathf::ToInt16(32768.0), OverflowError);
    EXPECT_THROW(Mathf::ToInt16(-40000.0), OverflowError);
}

TEST(Math, RandomRanges) {
    Random r(7);
    bool sawMin = false, sawMaxMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);  // max exclusive
        sawMin |= v == 0;
        sawMaxMinus1 |= v == 4;
        float f = r.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinus1);
    // An empty range returns its bound.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(0, 0), 0);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(9, 4);  // swapped
        ASSERT_GE(v, 4);
        ASSERT_LT(v, 9);
    }
    // The same seed replays the same draws.
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Math, VectorHelpers) {
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 1, 0}), {1, 0, 3});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The target is 1 away and the step is 3, so the move ends on the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
}

/*
 * Implements the vector, quaternion, colour and rounding rules, plus the seeded random draws.
 * Rotations are built from AngleAxis and quaternion products, and the interpolation and angle
 * functions build on one another: RotateTowards measures with Angle and steps with Slerp, which
 * hands nearly equal rotations to Lerp. Degenerate input such as a zero axis gets a fixed answer
 * instead of a division by zero. The Random functions share one generator, so the order of calls
 * decides which values each caller gets.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <limits>

namespace lb {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // The zero test matters when maxDelta is negative: equal points would otherwise reach the
    // division by m.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

// Dividing by the squared length means the normal need not be unit length: (1, 2, 0) against (0,
// 2, 0) gives (1, 0, 0). A near-zero normal defines no plane, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sq = Dot(normal, normal);
    if (sq < 1e-15f) return v;
    return v - normal * (Dot(v, normal) / sq);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float d = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

// The right operand's rotation is applied first, so the order of factors matters.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion; no normalisation happens here.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    // Quaternions store the half angle: 90 degrees about Y gives (0, 0.7071, 0, 0.7071).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    Quaternion qx = AngleAxis(ex, Vector3::Right());
    Quaternion qy = AngleAxis(ey, Vector3::Up());
    Quaternion qz = AngleAxis(ez, Vector3::Forward());
    return qy * qx * qz;
}

static float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative plus 360 can round to exactly
    // 360, which this brings back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of q = qY * qX * qZ: the rotation matrix's m12 = -sin(x).
    Quaternion q = Normalized();
    float sinX = -2.0f * (q.y * q.z - q.w * q.x);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    // Near x = ±90 the y and z turns share an axis and cannot be told apart, so z is set to 0 and
    // y carries both. Euler(90, 30, 10) reads back as about (90, 20, 0), the same rotation.
    if (std::fabs(sinX) > 0.99999f) {
        ax = std::copysign(90.0f, sinX);
        ay = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        az = 0.0f;
    } else {
        ax = std::asin(sinX) * kRad2Deg;
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return Identity();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions have a zero cross product, so a perpendicular axis is picked for the
    // half turn. Right serves unless a lies along it, in which case Up does.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which are in the ratio of
    // the half angle's sine and cosine. Normalising therefore gives the rotation without
    // trigonometry.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to forward there is no sideways direction to build from, so the shortest
    // turn from Forward is used.
    if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component known to be large, with s four times that
    // component, so the divisions stay well away from zero. For the identity matrix the trace is
    // 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For close rotations sin(th) approaches zero and the weights below would lose precision, so
    // the normalised Lerp stands in.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, hence the doubling; differences under roughly 0.16 degrees are reported as 0.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Lands exactly on the target and avoids dividing by zero. Otherwise 90 degrees apart with a
    // 30 degree limit gives t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}
// std::nearbyint rounds with the current mode, which is to-nearest-even unless someone changed it.
static double RintEven(double v) {
    int old = std::fegetround();
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}
float Round(float v) { return static_cast<float>(RintEven(v)); }
int RoundToInt(float v) { return static_cast<int>(RintEven(v)); }
double RoundDecimals(double v, int decimals) {
    // Scaled in extended precision, so a value that is only near a tie in binary (2.675 is
    // 2.67499999...) rounds by its true value; exact ties go to even.
    long double p = std::pow(10.0L, decimals);
    long double scaled = static_cast<long double>(v) * p;
    long double r = std::nearbyintl(scaled);
    // Only an exact half keeps the tie-to-even result: 0.125 at two decimals scales to 12.5 and
    // gives 0.12. Everything else goes to the nearest integer.
    if (std::fabs(scaled - std::truncl(scaled)) != 0.5L) r = std::roundl(scaled);
    return static_cast<double>(r / p);
}
int16_t ToInt16(double v) {
    double r = RintEven(v);
    // The range is checked after rounding, so 32767.4 fits while 32767.5 becomes 32768 and throws.
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(r <= 32767.0 && r >= -32768.0)) throw OverflowError("Value was either too large or too small for an Int16.");
    return static_cast<int16_t>(r);
}
bool Approximately(float a, float b) {
    // The tolerance is relative, about 0.001 at 1000, with a floor near 9.5e-7 so that values
    // close to zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
}  // namespace Mathf

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
}

int Random::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance; it also keeps span from being
    // zero in the modulo.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // Widened to 64 bits because max - min can exceed an int. Range(3, 6) has span 3 and yields 3,
    // 4 or 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both 0 and 1 exactly.
    uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

std::string ToString(Vector3 v) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return b;
}
std::string ToString(Quaternion q) {
    char b[112];
    std::snprintf(b, sizeof b, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return b;
}

}  // namespace lb

#pragma once
// Vectors, quaternions, colours and the number rules the game logic was written against:
// left-handed, Y up, Z forward; Euler angles in degrees applied z, then x, then y;
// rounding half to even; integer random ranges exclusive of max, float ranges inclusive.
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace lb {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Zero() { return {0, 0}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Very short vectors normalise to zero, as the engine does.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
    // Angle between two directions in degrees, 0..180.
    static float Angle(Vector3 a, Vector3 b);
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    // Degrees; rotation z first, then x, then y, about the fixed axes (q = qY * qX * qZ).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles read back in [0, 360).
    Vector3 EulerAngles() const;
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Component-wise lerp taking the short way, then normalised; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t);
};

// Overflow when a value does not fit the integer type it is converted to.
struct OverflowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Mathf {
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
// Half to even: 10.5 -> 10, 11.5 -> 12, -10.5 -> -10.
float Round(float v);
int RoundToInt(float v);
// Half to even at the given number of decimals, computed in double as the engine does.
double RoundDecimals(double v, int decimals);
// Half to even; out of range raises OverflowError.
int16_t ToInt16(double v);
bool Approximately(float a, float b);
}  // namespace Mathf

// One seeded generator per engine instance, with the engine's range rules.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // Integer range [min, max); min == max returns min; swapped when min > max.
    int Range(int min, int max);
    // Float range [min, max], both ends inclusive.
    float Range(float min, float max);
    // [0, 1] inclusive.
    float Value();
    uint64_t seed() const { return seed_; }

private:
    std::mt19937_64 gen_;
    uint64_t seed_ = 1;
};

std::string ToString(Vector3 v);
std::string ToString(Quaternion q);

}  // namespace lb

/*
 * Formats a distance with its cached square, and estimates and limits vector lengths.
 */
#include "game/framework/Utilities.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {

std::string DistanceValue::ToString() {
    std::ostringstream s;
    float d = _distance;
    float sq = GetSqrDistance();
    s << "Distance: " << d << "; Sqr distance: " << sq;
    return s.str();
}

// For {3, 4} this gives 3.792 + 1.178 = 4.970, against a true length of 5.
float VectorUtils::GetFastMagnitude(lb::Vector2 v) {
    float a = std::fabs(v.x), b = std::fabs(v.y);
    return std::max(a, b) * 0.948059f + std::min(a, b) * 0.392699f;
}

lb::Vector2 VectorUtils::FastClamp(lb::Vector2 v, float limit) {
    float m = GetFastMagnitude(v);
    // With a positive limit the zero vector leaves here, before the division by m.
    if (m < limit) return v;
    return v * limit / m;
}

}  // namespace game

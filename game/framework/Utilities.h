#pragma once
// Small numeric and identity helpers shared by the game code.
#include <atomic>
#include <string>
#include <typeindex>

#include "engine/core/Math.h"

namespace game {

// Hands out per-kind numbers in order of first use; the first kind gets 1.
struct IndexIncrement {
    static inline std::atomic<int> Index{0};
};

template <class T>
struct GetInfo {
    static inline const std::type_index Type{typeid(T)};
    static int Index() {
        static const int index = ++IndexIncrement::Index;
        return index;
    }
};

// A distance with its square computed lazily and cached.
class DistanceValue {
public:
    explicit DistanceValue(float distance) : _distance(distance), _isDirty(true) {}
    void UpdateDistance(float d) {
        if (d != _distance) {
            _distance = d;
            _isDirty = true;
        }
    }
    float GetDistance() const { return _distance; }
    float GetSqrDistance() {
        if (_isDirty) {
            _sqrDistance = _distance == 0 ? 0 : _distance * _distance;
            _isDirty = false;
        }
        return _sqrDistance;
    }
    bool isDirty() const { return _isDirty; }
    std::string ToString();

private:
    float _distance = 0;
    float _sqrDistance = 0;
    bool _isDirty = true;
};

struct VectorUtils {
    // max(|x|, |y|) * 0.948059 + min(|x|, |y|) * 0.392699: a length without a square root.
    static float GetFastMagnitude(lb::Vector2 v);
    static lb::Vector2 FastClamp(lb::Vector2 v, float limit);
};

}  // namespace game

#pragma once
// One number for the state of a run: every object's path, activity, place and every described
// field of every component, in both the active scene and the surviving area. Two runs from the
// same seed and inputs end with the same number; a replay that drifts finds the first frame where
// it does not, and the per-object signatures name the object and the field.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace lb {

// FNV-1a, text by text; the end marker keeps "ab"+"c" apart from "a"+"bc".
class StateHasher {
public:
    static constexpr uint64_t kStart = 14695981039346656037ull;
    void Mix(std::string_view text) {
        Add(text);
        End();
    }
    // A part in pieces, then its end marker.
    void Add(std::string_view piece) {
        for (unsigned char c : piece) h_ = (h_ ^ c) * 1099511628211ull;
    }
    void End() { h_ = (h_ ^ 0xff) * 1099511628211ull; }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = kStart;
};

// An object's own state (not its children's) as one character per part: its path and activity,
// its place, then for each component its class and each described field. A part that differs
// between two runs shows as a differing character (64 values: one change in 64 looks alike).
struct ObjectSignature {
    std::string key;  // the path, with "#2", "#3" for later siblings of the same path
    std::string parts;
};

struct StateSnapshot {
    uint64_t hash = StateHasher::kStart;
    std::vector<ObjectSignature> objects;  // depth first, the active scene before the surviving area
};

// The hash of one object and its children, mixed into `h`.
void HashObjectTree(StateHasher& h, const SceneObject& o);
// The hash of a whole scene.
uint64_t StateHash(const Scene& scene);
// The hash of everything the engine holds now (the active scene, then the surviving area).
uint64_t StateHash(Engine& engine);
// The same hash, with the per-object signatures when asked.
StateSnapshot CaptureState(Engine& engine, bool withSignatures);
// What each character of an object's signature stands for ("path and activity", "place",
// "Door", "Door.isOpen", ...), for naming what differs.
std::vector<std::string> SignatureParts(const SceneObject& o);
// The object with that signature key in the engine now, or none.
const SceneObject* FindBySignatureKey(Engine& engine, const std::string& key);
// 16 lower-case hex digits.
std::string HashText(uint64_t h);

}  // namespace lb

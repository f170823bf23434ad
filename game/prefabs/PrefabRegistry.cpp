/*
 * Hands a layout object's parameters to the builder of its kind, and keeps the table that leads
 * from a kind's name to that builder. Typed reads go through Raw, which notes each key asked for;
 * once the builder is done, CheckAllRead can therefore report keys that nobody read, such as
 * misspelt ones. Bad values end in Fail, which throws with the object's path, kind and parameter.
 */
#include "game/prefabs/PrefabRegistry.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/BuildingPrefabs.h"
#include "game/prefabs/CameraPrefabs.h"
#include "game/prefabs/CreatureKinds.h"
#include "game/prefabs/DecorationPrefabs.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/prefabs/MachineKinds.h"
#include "game/prefabs/LockKinds.h"
#include "game/prefabs/ExitPrefabs.h"
#include "game/prefabs/FurniturePrefabs.h"
#include "game/prefabs/GeneratorPrefab.h"
#include "game/prefabs/PowerPrefabs.h"
#include "game/prefabs/RitualKinds.h"
#include "game/prefabs/MapPrefabs.h"

namespace game {

PrefabArgs::PrefabArgs(BuildContext& context_, std::string kind_, std::string name_, std::string path_, SceneObject* parent_,
                       Vector3 position_, Vector3 rotation_, Vector3 scale_, const Json& params)
    : context(context_),
      scene(context_.scene),
      kind(std::move(kind_)),
      name(std::move(name_)),
      path(std::move(path_)),
      parent(parent_),
      position(position_),
      rotation(rotation_),
      scale(scale_),
      params_(params) {}

// Parameters that are not a JSON object, null for instance, count as having no keys.
bool PrefabArgs::Has(const std::string& key) const { return params_.is_object() && params_.contains(key); }

// Never returns, so callers need no code after it. A missing parameter reads like: object
// "Hall/Box" (ElevatorBox), parameter "elevator": missing.
void PrefabArgs::Fail(const std::string& key, const std::string& what) const {
    throw LayoutError("object \"" + path + "\" (" + kind + "), parameter \"" + key + "\": " + what);
}

const Json& PrefabArgs::Raw(const std::string& key) {
    // A static null, so that the reference returned for an absent key stays valid after the call.
    static const Json none;
    // The key is noted before its presence is checked, and only once however often it is read.
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.push_back(key);
    if (!Has(key)) return none;
    return params_.at(key);
}

namespace {

// The engine's field codecs already know how to read numbers, vectors and colours from layout
// data and say what they expected; parameters use the same rules.
template <class T>
T Decode(PrefabArgs& args, const std::string& key, T fallback) {
    const Json& j = args.Raw(key);
    // An explicit null in the layout counts as absent and gives the fallback too.
    if (j.is_null()) return fallback;
    T value = fallback;
    try {
        detail::Codec<T>::Write(value, j, nullptr);
    } catch (const FieldError& e) {
        // Fail throws, so a value the codec has only partly written never reaches the builder.
        args.Fail(key, e.what());
    }
    return value;
}

}  // namespace

float PrefabArgs::Number(const std::string& key, float fallback) { return Decode<float>(*this, key, fallback); }
int PrefabArgs::Whole(const std::string& key, int fallback) { return Decode<int>(*this, key, fallback); }
bool PrefabArgs::Flag(const std::string& key, bool fallback) { return Decode<bool>(*this, key, fallback); }
std::string PrefabArgs::Text(const std::string& key, const std::string& fallback) {
    return Decode<std::string>(*this, key, fallback);
}
Vector3 PrefabArgs::Vector(const std::string& key, Vector3 fallback) { return Decode<Vector3>(*this, key, fallback); }
std::vector<Vector3> PrefabArgs::Vectors(const std::string& key) {
    const Json& j = Raw(key);
    std::vector<Vector3> out;
    // A missing list and an empty one give the same empty result; a builder that needs points has
    // to check for that.
    if (j.is_null()) return out;
    if (!j.is_array()) Fail(key, "expected a list of [x, y, z]");
    for (size_t i = 0; i < j.size(); ++i) {
        Vector3 v;
        try {
            detail::Codec<Vector3>::Write(v, j[i], nullptr);
        } catch (const FieldError& e) {
            // Entries count from 0, so a bad second vector is reported as "entry 1".
            Fail(key, "entry " + std::to_string(i) + ": " + e.what());
        }
        out.push_back(v);
    }
    return out;
}
Vector2 PrefabArgs::Pair(const std::string& key, Vector2 fallback) { return Decode<Vector2>(*this, key, fallback); }
Color PrefabArgs::Colour(const std::string& key, Color fallback) { return Decode<Color>(*this, key, fallback); }

std::string PrefabArgs::RequiredText(const std::string& key) {
    std::string s = Text(key, "");
    // Has only picks the message: a key that is present but yields no text "must not be empty", an
    // absent one is "missing". Text of the wrong type has already failed in Decode.
    if (s.empty()) Fail(key, Has(key) ? "must not be empty" : "missing");
    return s;
}

// Call it after the builder has made all its reads. A builder that skips a read in some branch
// makes a valid key look unknown there, so optional parameters should be read in every case. The
// first unread key throws, and the rest go unreported.
void PrefabArgs::CheckAllRead() const {
    if (!params_.is_object()) return;
    for (const auto& [key, value] : params_.items())
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) Fail(key, "unknown parameter of " + kind);
}

// Each call creates another object, so a builder calls it once. Position, rotation and scale are
// relative to the parent.
SceneObject* PrefabArgs::MakeRoot() const {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(rotation);
    o->transform().SetLocalScale(scale);
    return o;
}

PrefabRegistry& PrefabRegistry::Default() {
    // Filled on the first call and shared from then on. The explicit calls make every kind present
    // before the first lookup, without relying on the order in which files initialise their
    // statics. A new group of kinds must be added here to be found.
    static PrefabRegistry registry = [] {
        PrefabRegistry r;
        RegisterBuildingPrefabs(r);
        RegisterGameplayPrefabs(r);
        RegisterMachineKinds(r);
        RegisterCreatureKinds(r);
        RegisterLockPrefabs(r);
        RegisterExitPrefabs(r);
        RegisterPowerPrefabs(r);
        RegisterGeneratorPrefab(r);
        RegisterRitualKinds(r);
        RegisterMapPrefabs(r);
        RegisterCameraPrefabs(r);
        RegisterDecorationPrefabs(r);
        RegisterFurniturePrefabs(r);
        return r;
    }();
    return registry;
}

// A kind registered twice keeps the later builder, without any warning.
void PrefabRegistry::Register(const std::string& kind, PrefabBuilder builder) { builders_[kind] = std::move(builder); }

// Gives null for an unknown kind. The pointer leads into the table, so it must not outlive the
// registry, and registering the kind again changes the builder it shows.
const PrefabBuilder* PrefabRegistry::Find(const std::string& kind) const {
    auto it = builders_.find(kind);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> PrefabRegistry::Kinds() const {
    std::vector<std::string> out;
    for (const auto& [k, b] : builders_) out.push_back(k);
    return out;
}

}  // namespace game

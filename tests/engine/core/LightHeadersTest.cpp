// Every component includes these headers, so they must not pull in the JSON library: it alone
// costs each of those sources a second or more of compiling. This file fails to compile once one
// of them does. (It includes nothing that brings in the library on purpose.)
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"
#include "game/framework/MonoCache.h"

namespace {
template <class T>
concept Complete = requires { sizeof(T); };
static_assert(!Complete<lb::Json>, "a header that components include brings in <nlohmann/json.hpp>; include "
                                   "<nlohmann/json_fwd.hpp> there and the library in the source file");
}  // namespace

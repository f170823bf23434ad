/*
 * Walks the layer table once and hands the engine each number with its name.
 */
#include "game/framework/Layers.h"

#include <string>

#include "engine/core/Engine.h"

namespace game::Layers {

void NameGameLayers(lb::Engine& engine) {
    for (const NamedLayer& l : Table) engine.SetLayerName(l.number, std::string(l.name));
}

}  // namespace game::Layers

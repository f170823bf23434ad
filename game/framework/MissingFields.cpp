/*
 * Passes a reference check through unchanged and logs a warning the first time a field fails.
 */
#include "game/framework/MissingFields.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

bool MissingFields::Check(const lb::Component& owner, bool live, const char* field) {
    if (live) return true;
    // Compares text, not pointers, so equal names passed from different places share one warning.
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        owner.engine().log().Warning(std::string(owner.GetClass().name) + " on \"" + owner.object().Path() + "\": " + field +
                                     " is not set; the steps that need it are skipped");
    }
    return false;
}

}  // namespace game

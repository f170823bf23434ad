/*
 * Collects reset callbacks and runs them in registration order; the function-local list is created
 * by whichever registration comes first.
 */
#include "engine/core/AppState.h"

#include <vector>

namespace lb {

static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void AppState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void AppState::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace lb

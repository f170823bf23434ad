#pragma once
// Application-lifetime state (statics that outlive scenes) registers a reset here, so that every
// test can start from a clean application.
#include <functional>

namespace lb {

class AppState {
public:
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

// Registers a reset at program start: LB_APP_STATE_RESET([] { counter = 0; });
#define LB_APP_STATE_RESET(fn) \
    [[maybe_unused]] static const bool LB_DETAIL_CAT(lbReset_, __LINE__) = (::lb::AppState::OnReset(fn), true);

}  // namespace lb

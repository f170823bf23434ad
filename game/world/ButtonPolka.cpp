#include "game/world/ButtonPolka.h"

namespace game {

LB_REGISTER(ButtonPolka)

void ButtonPolka::OnPointerDown(const PointerEventData&) {
    Polka* p = polka.Get();
    if (!p) return;
    // 0 -> 1 opens; 1 -> 2 is turned into 0 by StatePolka, which shuts it.
    p->state += 1;
    p->StatePolka();
}

}  // namespace game

/*
 * Hands the scene's address to the platform's OpenURL as soon as the pointer goes down.
 */
#include "game/services/URLButton.h"

#include "engine/platform/Platform.h"

namespace game {

LB_REGISTER(URLButton)

void URLButton::OnPointerDown(const PointerEventData&) { PlatformServices::Of(engine()).platform().OpenURL(url_adress); }

}  // namespace game

#include "game/world/RandomPassword.h"

#include "game/world/PasswordPanel.h"

namespace game {

LB_REGISTER(RandomPassword)

void RandomPassword::Start() {
    Random& random = engine().random();
    const int index = random.Range(0, static_cast<int>(kCodes.size()));
    const int k = random.Range(0, kNotes);
    // Fewer notes than expected is a scene fault: it is reported at the missing one, as the engine
    // does for any index out of range.
    textMesh = textMeshes.at(static_cast<size_t>(k));
    const std::string code = kCodes[static_cast<size_t>(index)];
    if (PasswordPanel* panel = passwordPanel.Get()) panel->password = code;
    if (WorldText* note = textMesh.Get()) note->text = code;
    engine().Destroy(this);
}

}  // namespace game

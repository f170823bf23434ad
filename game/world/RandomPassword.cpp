/*
 * Draws a code and a note at random, then gives the same code to the panel and the note so that
 * they agree. PickNote is a free function because RandomTimeClock places its time with it too.
 */
#include "game/world/RandomPassword.h"

#include "game/world/PasswordPanel.h"

namespace game {

LB_REGISTER(RandomPassword)

void RandomPassword::Start() {
    Random& random = engine().random();
    const int index = random.Range(0, static_cast<int>(kCodes.size()));
    // Drawn before the references are looked at, so a missing panel or note does not change how
    // many numbers are taken.
    const int k = random.Range(0, kNotes);
    const std::string code = kCodes[static_cast<size_t>(index)];
    if (PasswordPanel* panel = passwordPanel.Get()) panel->password = code;
    textMesh = PickNote(*this, "textMeshes", textMeshes, k, kNotes);
    if (WorldText* note = textMesh.Get()) note->text = code;
    engine().Destroy(this);
}

Ref<WorldText> PickNote(const Component& owner, const char* field, const std::vector<Ref<WorldText>>& notes, int k,
                        int wanted) {
    // The size test guards the index. With one note of two wanted, even k = 0 takes the warning
    // path below.
    if (static_cast<int>(notes.size()) >= wanted && notes[static_cast<size_t>(k)]) return notes[static_cast<size_t>(k)];
    // A scene with fewer notes still writes the secret down somewhere it can be read.
    owner.engine().log().Warning(std::string(owner.GetClass().name) + " on \"" + owner.object().Path() + "\": " + field +
                                 " has " + std::to_string(notes.size()) + " of its " + std::to_string(wanted) +
                                 " notes (or a missing one); the secret goes on the first note there is");
    for (const Ref<WorldText>& n : notes)
        if (n) return n;
    return {};
}

}  // namespace game

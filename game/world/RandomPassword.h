#pragma once
// Chooses the code door's code when the level starts, from a fixed table, and writes it on one of
// the first two notes; then removes itself.
#include <array>
#include <string>
#include <vector>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class PasswordPanel;

class RandomPassword : public Component {
public:
    // Four digits and one '#' or '*', which may stand first, last or in the middle.
    static constexpr std::array<const char*, 5> kCodes = {"#4815", "2739*", "51#86", "8*362", "7041#"};
    static constexpr int kNotes = 2;

    Ref<PasswordPanel> passwordPanel;
    std::vector<Ref<WorldText>> textMeshes;
    Ref<WorldText> textMesh;  // the note chosen

protected:
    void Start() override;

public:
    LB_COMPONENT(RandomPassword, lb::Component, (passwordPanel, textMeshes, textMesh), ())
};

// The note k of the first `wanted` ones; with fewer (or a missing one) the first note there is,
// with a warning naming the owner and the field.
Ref<WorldText> PickNote(const Component& owner, const char* field, const std::vector<Ref<WorldText>>& notes, int k,
                        int wanted);

}  // namespace game

#pragma once
// One hole of the whack-a-head game: its head rises and drops every 2 to 5 s and may show a bomb
// when it rises.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class GameHead : public MonoCache {
public:
    enum State : int { Up = 0, Down = 1, Rising = 2 };
    static constexpr float kShortest = 2.0f, kLongest = 5.0f;

    bool isStartGame = false;
    int isBomb = 0;    // 1: the head shows a bomb
    int isEnable = 0;  // State: 0 up and hittable, 1 down, 2 about to rise

private:
    Ref<Animator> anim;  // bool "Head": up
    std::vector<std::string> spriteState;  // 0: the head, 1: the bomb
    Ref<Image> headImage;
    float timer = 1;

public:
    void SetParts(Animator* animator, std::vector<std::string> sprites, Image* image);

protected:
    void Start() override;
    void Run() override;

public:
    LB_COMPONENT(GameHead, MonoCache, (isStartGame, isBomb, isEnable, anim, spriteState, headImage, timer), ())
};

}  // namespace game

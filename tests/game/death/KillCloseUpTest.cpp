// The kill's close-up: it frames the clown's head wherever the model keeps it, lunges in, and
// gives way when the death overlay goes or the clown is taken away.
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/KillCloseUp.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class KillCloseUpTest : public lbtest::EngineTest {
protected:
    // A clown standing at the origin facing +z, its head `path` deep below it at 1.6 m, and the
    // player's camera 1.2 m in front of it.
    void Build(const std::string& path) {
        clown = Make("Clown");
        SceneObject* parent = clown;
        for (size_t at = 0, next; (next = path.find('/', at)) != std::string::npos; at = next + 1)
            parent = Make(path.substr(at, next - at), parent);
        head = Make(path.substr(path.rfind('/') + 1), parent);
        head->transform().SetPosition({0, 1.6f, 0});
        SceneObject* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 1.6f, 1.2f});
        eye->AddComponent<Camera>();
        SceneObject* closeUp = Make("KillCloseUpCamera");
        camera = closeUp->AddComponent<Camera>();
        closeUp->SetActive(false);
        overlay = Make("DeathOverlay");
        overlay->SetActive(false);
        flash = overlay->AddComponent<Image>();
        kill = overlay->AddComponent<KillCloseUp>();
        kill->clown = clown;
        kill->closeUpCamera = camera;
        kill->flash = flash;
        Frames(1);
    }
    float ToHead() const { return Vector3::Distance(camera->transform().position(), head->transform().position()); }
    float Aim() const {
        const Vector3 toHead = (head->transform().position() - camera->transform().position()).Normalized();
        return Vector3::Dot(camera->transform().forward(), toHead);
    }

    SceneObject* clown = nullptr;
    SceneObject* head = nullptr;
    SceneObject* overlay = nullptr;
    Camera* camera = nullptr;
    Image* flash = nullptr;
    KillCloseUp* kill = nullptr;
};

TEST_F(KillCloseUpTest, TheCutFramesTheHeadOnThePlayersSideAndLungesIn) {
    for (const char* path : {"Body/Head", "Armature/Hips/Spine/Neck/Head"}) {
        SCOPED_TRACE(path);
        lb::AppState::ResetAll();
        Build(path);
        overlay->SetActive(true);
        Frames(1);
        ASSERT_TRUE(camera->object().activeSelf());
        EXPECT_GT(camera->transform().position().z, 0.5f) << "between the clown and the player";
        const float first = ToHead();
        EXPECT_NEAR(first, kill->startDistance, 0.15f);
        EXPECT_GT(Aim(), 0.98f);
        Seconds(kill->lungeSeconds);
        EXPECT_NEAR(ToHead(), kill->endDistance, 0.12f);
        EXPECT_GT(Aim(), 0.98f);
        EXPECT_GT(flash->color.a, 0);
        overlay->SetActive(false);  // a survived death hides the overlay
        EXPECT_FALSE(camera->object().activeSelf());
        engine->Destroy(clown);
        Frames(1);
    }
}

// A death that ends the run hides the clown and shows the dead camera, the overlay staying up.
TEST_F(KillCloseUpTest, TheCloseUpEndsWhenTheClownIsTakenAway) {
    Build("Body/Head");
    overlay->SetActive(true);
    Frames(3);
    clown->SetActive(false);
    Frames(1);
    EXPECT_FALSE(camera->object().activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(KillCloseUpTest, WithoutAHeadOfThatNameThereIsNoCut) {
    Build("Body/Skull");
    overlay->SetActive(true);
    Frames(3);
    EXPECT_FALSE(camera->object().activeSelf());
    EXPECT_GT(flash->color.a, 0) << "the red flash still shows";
}

}  // namespace

/*
 * Runs two components in a small headless world: one shows the chosen character in its saved skin,
 * the other glides an object up to a fixed height. The tests steer both through the preferences:
 * they write a key, tick the world and read the objects back. The preview tests must call Build
 * first, since the model pointers are null until then.
 */
#include <gtest/gtest.h>

#include "flow/pref_keys.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/character_controller.h"
#include "player/smooth_move.h"

namespace calcora {
namespace {

// A shop's preview stage: the two models, each wearing a renderer, and the preview.
class PreviewTest : public ::testing::Test {
  protected:
    PreviewTest() {
        for (const char* skin : {"Skins/Girl/Default", "Skins/Girl/Red", "Skins/Boy/Default"}) {
            world.resources().RegisterMaterial(skin, {skin, glm::vec4(1.0f)});
        }
        prefs().SetString(keys::kFemaleMaterial, "Skins/Girl/Default");
        prefs().SetString(keys::kMaleMaterial, "Skins/Boy/Default");
    }

    // The gender is saved before the preview exists and both models are handed over before the
    // first tick, so that tick has all it needs to pick a model and dress it.
    void Build(int gender) {
        prefs().SetInt(keys::kGender, gender);
        {
            World::BuildScope scope(world);
            girl = world.CreateObject("Girl");
            girl->AddComponent<MeshRenderer>()->mesh = "Girl";
            boy = world.CreateObject("Boy");
            boy->AddComponent<MeshRenderer>()->mesh = "Boy";
            preview = world.CreateObject("Preview")->AddComponent<CharacterController>();
            preview->Girl = girl;
            preview->Boy = boy;
        }
        world.Tick(0.02f);
    }

    Prefs& prefs() { return world.prefs(); }
    // A missing material gives an empty string, so an undressed model fails the comparison instead
    // of ending the run on a null pointer.
    static std::string Worn(GameObject* model) {
        const auto& material = model->GetComponent<MeshRenderer>()->material;
        return material ? material->name : std::string();
    }

    World world{QuietWorldOptions(1)};
    GameObject* girl = nullptr;
    GameObject* boy = nullptr;
    CharacterController* preview = nullptr;
};

TEST_F(PreviewTest, ShowsTheChosenCharacterInItsSkin) {
    Build(1);
    EXPECT_TRUE(boy->activeSelf());
    EXPECT_FALSE(girl->activeSelf());
    EXPECT_EQ(Worn(boy), "Skins/Boy/Default");
    EXPECT_EQ(preview->skin, "Skins/Boy/Default");
}

TEST_F(PreviewTest, FollowsAChangeOfCharacterAndOfSkin) {
    Build(0);
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_FALSE(boy->activeSelf());
    EXPECT_EQ(Worn(girl), "Skins/Girl/Default");

    prefs().SetInt(keys::kGender, 1);
    world.Tick(0.02f);
    EXPECT_TRUE(boy->activeSelf());
    EXPECT_FALSE(girl->activeSelf());
    EXPECT_EQ(preview->gender, 1);

    prefs().SetInt(keys::kGender, 0);
    // Character and skin change before the same tick, so one frame must bring both about.
    prefs().SetString(keys::kFemaleMaterial, "Skins/Girl/Red");
    world.Tick(0.02f);
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_EQ(Worn(girl), "Skins/Girl/Red");
}

class SmoothMoveTest : public ::testing::Test {
  protected:
    SmoothMoveTest() {
        GameObject* object = world.CreateObject("Logo");
        object->transform().SetPosition({3.0f, 0.0f, -2.0f});
        mover = object->AddComponent<SmoothMove>();
        world.Tick(0.02f);  // scene start, then the first physics step
    }
    float Height() const { return mover->transform().position().y; }

    World world{QuietWorldOptions(1)};
    SmoothMove* mover = nullptr;
};

TEST_F(SmoothMoveTest, GlidesUpToHeightTwentyEasingIn) {
    EXPECT_EQ(mover->destination, glm::vec3(3.0f, 20.0f, -2.0f));
    // Each physics step covers speed × step of what is left: 0.1 × 0.02 of 20.
    EXPECT_NEAR(Height(), 0.04f, 1e-5f);
    // The second step takes 0.002 of the remaining 19.96, which brings the height to about 0.0799.
    world.Tick(0.02f);
    EXPECT_NEAR(Height(), 0.04f + (20.0f - 0.04f) * 0.002f, 1e-5f);
    // Each step leaves 0.998 of the gap, so after 5000 more only about 0.001 of the 20 remains.
    for (int i = 0; i < 5000; ++i) world.Tick(0.02f);
    EXPECT_GT(Height(), 19.0f);
    EXPECT_LT(Height(), 20.0f);
    EXPECT_FLOAT_EQ(mover->transform().position().x, 3.0f);
}

TEST_F(SmoothMoveTest, HoldsStillWhileTheCreditsWait) {
    world.prefs().SetInt(keys::kWait, 1);
    const float held = Height();
    // Without the hold, these 50 steps would climb about 1.9 units.
    for (int i = 0; i < 50; ++i) world.Tick(0.02f);
    EXPECT_FLOAT_EQ(Height(), held);
    world.prefs().SetInt(keys::kWait, 0);
    world.Tick(0.02f);
    EXPECT_GT(Height(), held);
}

}  // namespace
}  // namespace calcora

/*
 * Drives AudioScript and checks what it plays through the world's record of plays, the state of
 * its AudioSource and the stored preferences. The fixture gives each of its tests a started scene
 * with both sound switches on and an empty record. Two tables pair each call with its clip, and
 * the tests loop over them to check effects and music under different settings. The lifecycle
 * tests build their own worlds, because they look at creation, scene start, replacement and scene
 * loading, and the fixture has already passed the first two.
 */
#include "menus/audio_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace calcora {
namespace {

// The scene's audio object: "SoundSource" with its source and the script.
struct SoundSource {
    // The pointers are borrowed from the world. They must not be used once the object is
    // destroyed, which happens to an older audio object when a newer one is made.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    AudioScript* audio = nullptr;
};

SoundSource MakeSoundSource(World& world) {
    // The scope lasts until the return, so it also covers the assignment of the source below. The
    // script sets that source's volume on creation, before any frame runs.
    World::BuildScope scope(world);
    SoundSource s;
    s.object = world.CreateObject("SoundSource");
    s.source = s.object->AddComponent<AudioSource>();
    s.audio = s.object->AddComponent<AudioScript>();
    s.audio->source = s.source;
    return s;
}

class AudioScriptTest : public ::testing::Test {
  protected:
    AudioScriptTest() {
        // Both switches are set before the scene starts, because the script's start reads the
        // music switch when it plays the menu music.
        world.prefs().SetInt(keys::kSoundEffect, 1);
        world.prefs().SetInt(keys::kBackgroundMusic, 1);
        sound = MakeSoundSource(world);
        world.Tick(1.0f / 60.0f);  // the scene starts
        // Drops the menu music's entry from the record. The source itself plays on, so tests begin
        // with an empty list but not in silence.
        world.audio().ClearPlayed();
    }

    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const AudioPlay& p : world.audio().played()) out.push_back(p.clip);
        return out;
    }

    // Declared before sound, whose pointers lead into this world and are filled in by the
    // constructor body.
    World world{QuietWorldOptions(1)};
    SoundSource sound;
};

struct EffectCase {
    const char* operation;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // script as their argument.
    void (*play)(AudioScript&);
    std::string_view clip;
};

// An effect needs a row here to be covered by the tests below. Rows may share a clip: playTeleport
// and TeleportSound both expect kTeleport.
const EffectCase kEffects[] = {
    {"playClick", [](AudioScript& a) { a.playClick(); }, clips::kClick},
    {"playHighscore", [](AudioScript& a) { a.playHighscore(); }, clips::kHighscore},
    {"playSpawn1", [](AudioScript& a) { a.playSpawn1(); }, clips::kSpawn1},
    {"playSpawn2", [](AudioScript& a) { a.playSpawn2(); }, clips::kSpawn2},
    {"playDrop", [](AudioScript& a) { a.playDrop(); }, clips::kDrop},
    {"playPickUp", [](AudioScript& a) { a.playPickUp(); }, clips::kPickUp},
    {"playTeleport", [](AudioScript& a) { a.playTeleport(); }, clips::kTeleport},
    {"playError", [](AudioScript& a) { a.playError(); }, clips::kError},
    {"AddTimeSound", [](AudioScript& a) { a.AddTimeSound(); }, clips::kAddTime},
    {"BonusRewardSound", [](AudioScript& a) { a.BonusRewardSound(); }, clips::kBonusReward},
    {"InstantAnswerSound", [](AudioScript& a) { a.InstantAnswerSound(); }, clips::kInstantAnswer},
    {"JumpOverGapSound", [](AudioScript& a) { a.JumpOverGapSound(); }, clips::kJumpOverGap},
    {"NoSlowDownSound", [](AudioScript& a) { a.NoSlowDownSound(); }, clips::kNoSlowDown},
    {"RemoveHalfSound", [](AudioScript& a) { a.RemoveHalfSound(); }, clips::kRemoveHalf},
    {"SkipQuestionSound", [](AudioScript& a) { a.SkipQuestionSound(); }, clips::kSkipQuestion},
    {"SnipeAnswerSound", [](AudioScript& a) { a.SnipeAnswerSound(); }, clips::kSnipeAnswer},
    {"SpawnCubeSound", [](AudioScript& a) { a.SpawnCubeSound(); }, clips::kSpawnCube},
    {"SpeedSound", [](AudioScript& a) { a.SpeedSound(); }, clips::kSpeed},
    {"TeleportSound", [](AudioScript& a) { a.TeleportSound(); }, clips::kTeleport},
    {"ThreePosAnswerSound", [](AudioScript& a) { a.ThreePosAnswerSound(); },
     clips::kThreePossibleAnswer},
    {"PlayBluetoothSound", [](AudioScript& a) { a.PlayBluetoothSound(); }, clips::kBlueTooth},
    {"PlayBluetooth2Sound", [](AudioScript& a) { a.PlayBluetooth2Sound(); }, clips::kBlueTooth2},
    {"PlayCoinUpSound", [](AudioScript& a) { a.PlayCoinUpSound(); }, clips::kCoinUp},
    {"PlayExpSound", [](AudioScript& a) { a.PlayExpSound(); }, clips::kExpUp},
    {"PlayTaskComplete", [](AudioScript& a) { a.PlayTaskComplete(); }, clips::kTaskComplete},
    {"PlaySpinWheelSound", [](AudioScript& a) { a.PlaySpinWheelSound(); }, clips::kSpinWheel},
};

TEST_F(AudioScriptTest, EachEffectPlaysItsClipOnceOverTheMusic) {
    // Puts a known clip on the source first, so an effect that took over the source instead of
    // playing on top would show up in the clip check below.
    sound.audio->playBGMInGame();
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.operation);
        // Cleared for each row, so that a count of one and the entry at index 0 belong to this
        // effect alone.
        world.audio().ClearPlayed();
        c.play(*sound.audio);
        ASSERT_EQ(world.audio().played().size(), 1u);
        const AudioPlay& play = world.audio().played()[0];
        EXPECT_EQ(play.clip, c.clip);
        EXPECT_EQ(play.source, "SoundSource");
        EXPECT_FALSE(play.loop);
        EXPECT_FLOAT_EQ(play.volume, 0.3f);
        EXPECT_EQ(sound.source->clip, clips::kBGMInGame) << "the music goes on underneath";
        EXPECT_TRUE(sound.source->isPlaying());
    }
}

TEST_F(AudioScriptTest, EffectsPlayOnlyWhenTheSettingIsExactlyOne) {
    struct Setting {
        const char* name;
        int value;
        bool present;
    };
    // The value 2 tells a test for exactly 1 from a test for anything but zero. The absent key,
    // which the fixture had set to 1, shows that a missing setting does not count as on.
    for (const Setting& s :
         {Setting{"off", 0, true}, Setting{"two", 2, true}, Setting{"absent", 0, false}}) {
        SCOPED_TRACE(s.name);
        if (s.present) {
            world.prefs().SetInt(keys::kSoundEffect, s.value);
        } else {
            world.prefs().DeleteKey(keys::kSoundEffect);
        }
        world.audio().ClearPlayed();
        // The whole table runs before the single check, so one effect that ignores the setting is
        // enough to fail it.
        for (const EffectCase& c : kEffects) c.play(*sound.audio);
        EXPECT_TRUE(world.audio().played().empty());

        // Music obeys its own switch.
        sound.audio->playBGMCredit();
        // The record was still empty before this call and the fixture left the music switch on, so
        // the list holds exactly this clip.
        EXPECT_EQ(Played(), std::vector<std::string>{std::string(clips::kBGMCredit)});
    }
}

struct MusicCase {
    const char* operation;
    void (*play)(AudioScript&);
    std::string_view clip;
};

const MusicCase kMusic[] = {
    {"playBGMMenu", [](AudioScript& a) { a.playBGMMenu(); }, clips::kBGMMenu},
    {"playBGMCredit", [](AudioScript& a) { a.playBGMCredit(); }, clips::kBGMCredit},
    {"playBGMInGame", [](AudioScript& a) { a.playBGMInGame(); }, clips::kBGMInGame},
};

TEST_F(AudioScriptTest, MusicReplacesWhatPlaysAndLoops) {
    // Each row starts over the music of the row before. The first asks for the menu music that has
    // been playing since the scene start, and still expects a new entry: a repeated request is not
    // skipped.
    for (const MusicCase& c : kMusic) {
        SCOPED_TRACE(c.operation);
        world.audio().ClearPlayed();
        c.play(*sound.audio);
        // An assertion that stops the test, because the next line reads the first entry.
        ASSERT_EQ(Played(), std::vector<std::string>{std::string(c.clip)});
        EXPECT_TRUE(world.audio().played()[0].loop);
        EXPECT_EQ(sound.source->clip, c.clip);
        EXPECT_TRUE(sound.source->loop);
        EXPECT_TRUE(sound.source->isPlaying());
    }
}

TEST_F(AudioScriptTest, MusicSwitchedOffLeavesTheCurrentMusicUntouched) {
    // Started while the switch is still on, so there is music that the calls below could wrongly
    // stop or replace.
    sound.audio->playBGMMenu();
    world.prefs().SetInt(keys::kBackgroundMusic, 0);
    world.audio().ClearPlayed();

    for (const MusicCase& c : kMusic) c.play(*sound.audio);

    EXPECT_TRUE(world.audio().played().empty());
    EXPECT_EQ(sound.source->clip, clips::kBGMMenu);
    EXPECT_TRUE(sound.source->isPlaying()) << "a music call does not stop the music";
}

TEST_F(AudioScriptTest, RemoveMusicSilencesWhateverTheSetting) {
    sound.audio->playBGMInGame();
    // Switched off only after the music has started. If RemoveMusic obeyed the switch as the play
    // calls do, the source would go on playing.
    world.prefs().SetInt(keys::kBackgroundMusic, 0);

    sound.audio->RemoveMusic();

    EXPECT_FALSE(sound.source->isPlaying());
    EXPECT_TRUE(sound.source->clip.empty());
}

TEST_F(AudioScriptTest, VolumeSetsTheSourceAndStoresIt) {
    // Creation has already set the volume to 0.3, so it is moved away first. Otherwise the check
    // would pass even if Volume did nothing.
    sound.source->SetVolume(1.0f);

    sound.audio->Volume();

    EXPECT_FLOAT_EQ(sound.source->volume, 0.3f);
    EXPECT_FLOAT_EQ(world.prefs().GetFloat(keys::kVolume), 0.3f);
}

TEST(AudioScriptLifecycle, CreationSetsTheVolumeAndTheSceneStartPlaysTheMenuMusic) {
    World world(QuietWorldOptions(1));
    world.prefs().SetInt(keys::kBackgroundMusic, 1);
    SoundSource sound = MakeSoundSource(world);
    EXPECT_FLOAT_EQ(sound.source->volume, 0.3f);
    EXPECT_EQ(AudioScript::instance(world), sound.audio);
    EXPECT_EQ(AudioScript::OnSoundSource(world), sound.audio);

    // The checks above ran before any frame and so rest on creation alone. This first frame brings
    // the scene start.
    world.Tick(1.0f / 60.0f);

    // The record was not cleared after creation, so a single entry also shows that creation played
    // nothing.
    ASSERT_EQ(world.audio().played().size(), 1u);
    EXPECT_EQ(world.audio().played()[0].clip, clips::kBGMMenu);
    EXPECT_TRUE(world.audio().played()[0].loop);
}

TEST(AudioScriptLifecycle, ANewerAudioObjectReplacesTheOlder) {
    World world(QuietWorldOptions(1));
    SoundSource first = MakeSoundSource(world);
    // This reference turns false when its object is destroyed, which the raw pointer in first
    // cannot tell.
    Ref<GameObject> firstObject = first.object;

    SoundSource second = MakeSoundSource(world);
    world.Tick(1.0f / 60.0f);

    EXPECT_FALSE(firstObject) << "the older audio object is destroyed";
    EXPECT_EQ(AudioScript::instance(world), second.audio);
}

// Whichever of the round's state machine and the audio object starts first, a round plays the
// round's music, not the menu music of the audio object's scene start.
class RoundMusic : public Behaviour {
  public:
    void Start() override {
        // The result is used unchecked, so the audio object must exist by the time any Start runs,
        // even when this behaviour was made before it.
        AudioScript* audio = AudioScript::instance(world());
        audio->RemoveMusic();
        audio->playBGMInGame();
    }
};

TEST(AudioScriptLifecycle, ARoundSceneKeepsItsMusicWhateverTheStartOrder) {
    // With the audio object made first, its menu music is removed and replaced by the round. With
    // the round made first, the round's music is already on the source when the script starts, and
    // that start must leave it alone.
    for (bool roundFirst : {true, false}) {
        SCOPED_TRACE(roundFirst ? "round manager made first" : "audio object made first");
        World world(QuietWorldOptions(1));
        world.prefs().SetInt(keys::kBackgroundMusic, 1);
        AudioSource* source = nullptr;
        {
            // Both objects are built in one scope and start in the same frame, so the order of
            // creation is the only difference between the two runs.
            World::BuildScope scope(world);
            if (roundFirst) world.CreateObject("GameManager")->AddComponent<RoundMusic>();
            GameObject* holder = world.CreateObject("SoundSource");
            source = holder->AddComponent<AudioSource>();
            holder->AddComponent<AudioScript>()->source = source;
            if (!roundFirst) world.CreateObject("GameManager")->AddComponent<RoundMusic>();
        }
        world.Tick(1.0f / 60.0f);

        EXPECT_EQ(source->clip, clips::kBGMInGame);
        EXPECT_TRUE(source->isPlaying());
        // Looks at the last entry and not at the count, because the menu music may have been
        // played before it.
        EXPECT_EQ(world.audio().played().back().clip, clips::kBGMInGame);
    }
}

TEST(AudioScriptLifecycle, LoadNewSceneLoadsTheSceneOfTheMode) {
    struct Case {
        int mode;
        const char* scene;
    };
    // Mode 3 leads to GameScene although index 3 is MenuScene, so the round modes are chosen by
    // mode. Modes 0 and 4 load the scene registered under that same number, NewUi and LoadScene.
    for (const Case& c : {Case{1, "GameScene"}, Case{3, "GameScene"}, Case{2, "GameScene2"},
                          Case{0, "NewUi"}, Case{4, "LoadScene"}}) {
        SCOPED_TRACE(c.mode);
        World world(QuietWorldOptions(1));
        const char* names[] = {"NewUi", "GameScene", "GameScene2", "MenuScene", "LoadScene"};
        // The position in the list becomes the scene's index. The builders are empty, as only the
        // name of the active scene is checked.
        for (int i = 0; i < 5; ++i) world.scenes().Register(names[i], i, [](World&) {});
        world.prefs().SetInt(keys::kMode, c.mode);
        SoundSource sound = MakeSoundSource(world);
        world.Tick(1.0f / 60.0f);

        sound.audio->loadNewScene();
        // The load does not have to finish within the call, so a few frames pass before the active
        // scene is read.
        for (int frame = 0; frame < 10; ++frame) world.Tick(1.0f / 60.0f);

        EXPECT_EQ(world.scenes().GetActiveScene().name, c.scene);
    }
}

TEST(AudioScriptLifecycle, LoadNewSceneOfAnUnknownSceneLeavesTheSceneAsItIs) {
    World world(QuietWorldOptions(1));
    world.scenes().Register("NewUi", 0, [](World&) {});
    // Only index 0 is registered, so 7 matches no scene.
    world.prefs().SetInt(keys::kMode, 7);
    SoundSource sound = MakeSoundSource(world);
    world.Tick(1.0f / 60.0f);

    sound.audio->loadNewScene();
    for (int frame = 0; frame < 10; ++frame) world.Tick(1.0f / 60.0f);

    // The audio object was put straight into the world and no scene was ever loaded, so there was
    // no valid active scene before the call either.
    EXPECT_FALSE(world.scenes().GetActiveScene().IsValid());
    // The count is taken after ten frames, so it also shows that the failed load is not tried and
    // logged again each frame.
    EXPECT_EQ(world.log().CountContaining("Scene not found: 7"), 1);
}

}  // namespace
}  // namespace calcora

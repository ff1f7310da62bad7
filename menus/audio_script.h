#pragma once

#include <string>

#include "menus/game_clips.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class AudioSource;
class World;

// Every sound of the game through one audio source: looping music that obeys
// "BACKGROUNDMUSIC" and one-shot effects that obey "SOUNDEFFECT". Each scene brings its own
// audio object (named "SoundSource"); a newer one replaces the old one.
class AudioScript : public Behaviour {
  public:
    static AudioScript* instance(World& world);
    // The one on the object named "SoundSource", as the power-ups reach it.
    static AudioScript* OnSoundSource(World& world);

    void Awake() override;
    void Start() override;

    // Effects: once, over whatever is playing, only while "SOUNDEFFECT" is 1.
    void playClick() { PlayEffect(Click); }
    void playHighscore() { PlayEffect(Highscore); }
    void playSpawn1() { PlayEffect(Spawn1); }
    void playSpawn2() { PlayEffect(Spawn2); }
    void playDrop() { PlayEffect(Drop); }
    void playPickUp() { PlayEffect(PickUp); }
    void playTeleport() { PlayEffect(Teleport); }
    void playError() { PlayEffect(Error); }
    void playNoPath() { PlayEffect(NoPath); }
    void AddTimeSound() { PlayEffect(SAddTime); }
    void BonusRewardSound() { PlayEffect(SBonusReward); }
    void InstantAnswerSound() { PlayEffect(SInstantAnswer); }
    void JumpOverGapSound() { PlayEffect(SJumpOverGap); }
    void NoSlowDownSound() { PlayEffect(SNoSlowDown); }
    void RemoveHalfSound() { PlayEffect(SRemoveHalf); }
    void SkipQuestionSound() { PlayEffect(SSkipQuestion); }
    void SnipeAnswerSound() { PlayEffect(SSnipeAnswer); }
    void SpawnCubeSound() { PlayEffect(SSpawnCube); }
    void SpeedSound() { PlayEffect(SSpeed); }
    // The teleport power-up sounds like the teleporters themselves.
    void TeleportSound() { PlayEffect(Teleport); }
    void ThreePosAnswerSound() { PlayEffect(SThreePossibleAnswer); }
    void PlayBluetoothSound() { PlayEffect(JBlueTooth); }
    void PlayBluetooth2Sound() { PlayEffect(JBlueTooth2); }
    void PlayCoinUpSound() { PlayEffect(JCoinUp); }
    void PlayExpSound() { PlayEffect(JExpUp); }
    void PlayTaskComplete() { PlayEffect(JTaskComplete); }
    void PlaySpinWheelSound() { PlayEffect(JSpinWheel); }

    // Music: only while "BACKGROUNDMUSIC" is 1; otherwise what plays goes on untouched.
    void playBGMMenu() { PlayMusic(BGMMenu); }
    void playBGMCredit() { PlayMusic(BGMCredit); }
    void playBGMInGame() { PlayMusic(BGMInGame); }
    // Always: silence and no clip (a round scene starting, music switched off).
    void RemoveMusic();

    // The source at 0.3, stored under "VOLUME".
    void Volume();
    // "GameScene" in story mode and time attack, else the scene whose build index is "MODE",
    // loaded in the background.
    void loadNewScene();

    // Set in the scene; when left empty the AudioSource on this object is used.
    Ref<AudioSource> source;

    // Clip names, as registered by RegisterGameClips.
    std::string Click{clips::kClick};
    std::string Highscore{clips::kHighscore};
    std::string Spawn1{clips::kSpawn1};
    std::string Spawn2{clips::kSpawn2};
    std::string Drop{clips::kDrop};
    std::string PickUp{clips::kPickUp};
    std::string Teleport{clips::kTeleport};
    std::string Error{clips::kError};
    std::string NoPath{clips::kNoPath};
    std::string BGMMenu{clips::kBGMMenu};
    std::string BGMCredit{clips::kBGMCredit};
    std::string BGMInGame{clips::kBGMInGame};
    std::string SAddTime{clips::kAddTime};
    std::string SBonusReward{clips::kBonusReward};
    std::string SInstantAnswer{clips::kInstantAnswer};
    std::string SJumpOverGap{clips::kJumpOverGap};
    std::string SNoSlowDown{clips::kNoSlowDown};
    std::string SRemoveHalf{clips::kRemoveHalf};
    std::string SSkipQuestion{clips::kSkipQuestion};
    std::string SSnipeAnswer{clips::kSnipeAnswer};
    std::string SSpawnCube{clips::kSpawnCube};
    std::string SSpeed{clips::kSpeed};
    std::string STeleport{clips::kTeleportPowerup};  // no operation plays it
    std::string SThreePossibleAnswer{clips::kThreePossibleAnswer};
    std::string JBlueTooth{clips::kBlueTooth};
    std::string JBlueTooth2{clips::kBlueTooth2};
    std::string JCoinUp{clips::kCoinUp};
    std::string JExpUp{clips::kExpUp};
    std::string JTaskComplete{clips::kTaskComplete};
    std::string JSpinWheel{clips::kSpinWheel};

  private:
    void PlayEffect(const std::string& clip);
    void PlayMusic(const std::string& clip);
    AudioSource* Source();

    // Set once anything in this scene has chosen the music, so that the menu music of the
    // scene start does not replace the round's music when the round scene started first.
    bool bMusicChosen = false;
};

}  // namespace calcora

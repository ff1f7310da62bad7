#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "menus/synth_buffer.h"

namespace calcora {

class World;

// The names under which the game's sounds are registered with the World's audio. The scenes'
// audio objects refer to their clips by these names.
namespace clips {

// Effects.
inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kHighscore = "Highscore";
inline constexpr std::string_view kSpawn1 = "Spawn1";
inline constexpr std::string_view kSpawn2 = "Spawn2";
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kPickUp = "PickUp";
inline constexpr std::string_view kTeleport = "Teleport";
inline constexpr std::string_view kError = "Error";
// A tap on a cube that no route reaches.
inline constexpr std::string_view kNoPath = "NoPath";

// Music, each a seamless loop.
inline constexpr std::string_view kBGMMenu = "BGMMenu";
inline constexpr std::string_view kBGMCredit = "BGMCredit";
inline constexpr std::string_view kBGMInGame = "BGMInGame";

// Power-ups.
inline constexpr std::string_view kAddTime = "AddTime";
inline constexpr std::string_view kBonusReward = "BonusReward";
inline constexpr std::string_view kInstantAnswer = "InstantAnswer";
inline constexpr std::string_view kJumpOverGap = "JumpOverGap";
inline constexpr std::string_view kNoSlowDown = "NoSlowDown";
inline constexpr std::string_view kRemoveHalf = "RemoveHalf";
inline constexpr std::string_view kSkipQuestion = "SkipQuestion";
inline constexpr std::string_view kSnipeAnswer = "SnipeAnswer";
inline constexpr std::string_view kSpawnCube = "SpawnCube";
inline constexpr std::string_view kSpeed = "Speed";
inline constexpr std::string_view kTeleportPowerup = "TeleportPowerup";
inline constexpr std::string_view kThreePossibleAnswer = "ThreePossibleAnswer";

// Jingles.
inline constexpr std::string_view kBlueTooth = "BlueTooth";
inline constexpr std::string_view kBlueTooth2 = "BlueTooth2";
inline constexpr std::string_view kCoinUp = "CoinUp";
inline constexpr std::string_view kExpUp = "ExpUp";
inline constexpr std::string_view kTaskComplete = "TaskComplete";
inline constexpr std::string_view kSpinWheel = "SpinWheel";

inline constexpr std::array<std::string_view, 3> kMusic = {kBGMMenu, kBGMCredit, kBGMInGame};

inline constexpr std::array<std::string_view, 30> kAll = {
    kClick,        kHighscore,   kSpawn1,          kSpawn2,
    kDrop,         kPickUp,      kTeleport,        kError,
    kNoPath,       kBGMMenu,     kBGMCredit,       kBGMInGame,
    kAddTime,      kBonusReward, kInstantAnswer,   kJumpOverGap,
    kNoSlowDown,   kRemoveHalf,  kSkipQuestion,    kSnipeAnswer,
    kSpawnCube,    kSpeed,       kTeleportPowerup, kThreePossibleAnswer,
    kBlueTooth,    kBlueTooth2,  kCoinUp,          kExpUp,
    kTaskComplete, kSpinWheel,
};

}  // namespace clips

// Registers the game's effects, jingles and music with the World's audio by their names, each
// to be synthesized when first played.
void RegisterGameClips(World& world);

}  // namespace calcora

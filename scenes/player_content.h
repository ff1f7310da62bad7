#pragma once

namespace calcora {

class GameObject;
class World;

// Where the player's content is registered.
inline constexpr const char* kPlayerTemplate = "Prefab/Player";
inline constexpr const char* kPointerTemplate = "Prefab/Pointer";
inline constexpr const char* kGirlSkin = "Skins/Girl/Default";
inline constexpr const char* kBoySkin = "Skins/Boy/Default";

// Registers the player template "Prefab/Player" (tagged "Player": the star effect as child 0,
// the girl as child 1 and the boy as child 2, each with an animator, a shadow and its rigged
// character, the teleport rings as child 3; a box collider, a body with gravity, the player
// control and the joystick push), the target marker "Prefab/Pointer" (object "Pointer", mesh
// "Marker"), the two default skins and the characters' meshes.
void RegisterPlayerContent(World& world);

// Puts the player into the scene being built, with what its components look for: the marker
// "Pointer" and the main camera (the one tagged "MainCamera", made when the scene has none)
// with its follow component, view switch and pinch zoom. Returns the player.
GameObject* AddPlayerRig(World& world);

// What every board cube template carries for the player: the tap target and the (switched
// off) mover the grid builder turns on for moving cells.
void AddCubeControls(GameObject& cube);

// Gives the trigger of a teleporter made from the teleporter template its teleport.
void AddTeleporterTrigger(GameObject& teleporter);

}  // namespace calcora

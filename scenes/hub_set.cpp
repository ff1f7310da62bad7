/*
 * Builds the scenery of the hub from simple meshes under one HubSet object, placed by the camera
 * positions of MovingCamera. The island sections describe their landmarks as a list of Piece
 * values and leave the making of objects, ground and materials to Island. Stations places its
 * three stands by its own coordinates, and PreGame adds two characters to its island. Those two
 * also fill the returned HubSet, whose pointers refer to objects created in the world.
 */
#include "scenes/hub_set.h"

#include <memory>
#include <string>
#include <vector>

#include "menus/moving_camera.h"
#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "scenes/character_model.h"
#include "scenes/mesh_object.h"

namespace calcora {

namespace {

// The set's colours: the board's cube colours, so the hub and the rounds look of one game.
constexpr glm::vec4 kGrass{0.56f, 0.80f, 0.46f, 1.0f};
constexpr glm::vec4 kSand{0.92f, 0.81f, 0.58f, 1.0f};
constexpr glm::vec4 kSlate{0.60f, 0.68f, 0.80f, 1.0f};
constexpr glm::vec4 kLilac{0.78f, 0.70f, 0.92f, 1.0f};
constexpr glm::vec4 kMint{0.45f, 0.88f, 0.74f, 1.0f};
constexpr glm::vec4 kSky{0.40f, 0.70f, 0.96f, 1.0f};
constexpr glm::vec4 kCoral{0.96f, 0.56f, 0.46f, 1.0f};
constexpr glm::vec4 kSun{0.98f, 0.76f, 0.27f, 1.0f};
constexpr glm::vec4 kChalk{0.94f, 0.91f, 0.84f, 1.0f};
constexpr glm::vec4 kBark{0.55f, 0.40f, 0.30f, 1.0f};
constexpr glm::vec4 kStone{0.46f, 0.42f, 0.40f, 1.0f};

// Makes a new material at each call, so two parts of the same name and colour still don't share
// one, and recolouring one leaves the other alone.
std::shared_ptr<Material> Paint(const char* name, glm::vec4 colour, glm::vec4 glow = glm::vec4(0)) {
    return std::make_shared<Material>(Material{name, colour, glow});
}

struct Piece {
    const char* mesh;
    glm::vec3 at;  // from the section's camera position
    glm::vec3 size;
    glm::vec4 colour;
    // Degrees about the vertical axis; the cave on the home island uses 180 to turn its front
    // round.
    float yaw = 0.0f;
};

// The ground of an island, 2.6 below the camera: a grass or sand slab over darker earth.
struct Ground {
    // Just the width varies; Island fixes the slab's thickness at 0.6 and its depth at 8.
    float width;
    glm::vec4 colour;
};
// Counted from the island object, which itself stands 1.2 below the camera, so the ground's
// surface lies 3.8 below the camera. A landmark resting on it needs its centre at -2.6 plus half
// its height.
constexpr float kGroundTop = -2.6f;

// The camera stands 10 in front of z 0 and looks along +z; each island sits below and ahead.
void Island(World& world, GameObject* set, const char* name, glm::vec3 camera, Ground ground,
            std::vector<Piece> pieces) {
    GameObject* island = world.CreateObject(name, set);
    // Takes x from the camera, drops 1.2 and puts z at 0 whatever the camera's z is. Piece
    // positions count from here: a piece at y -2.1 ends up 3.3 below the camera.
    island->transform().SetPosition({camera.x, camera.y - 1.2f, 0.0f});
    // The centre lies half the thickness under kGroundTop, which puts the upper face exactly at
    // -2.6. The list was passed by value, so adding to it here doesn't touch the caller's.
    pieces.push_back(
        {"Box", {0.0f, kGroundTop - 0.3f, 3.0f}, {ground.width, 0.6f, 8.0f}, ground.colour});
    // The earth reaches from -3.2 to -3.6, so it begins where the ground slab ends, and it is 0.6
    // smaller in width and depth, which leaves a lip of 0.3 all round.
    pieces.push_back(
        {"Box", {0.0f, kGroundTop - 0.8f, 3.0f}, {ground.width - 0.6f, 0.4f, 7.4f}, kBark});
    // Numbers follow the list, with ground and earth last: the home island's 11 landmarks are 0 to
    // 10 and its ground is HomeIsland11. Adding a landmark renames the two slabs.
    int n = 0;
    for (const Piece& piece : pieces) {
        GameObject* part = MeshObject(world, std::string(name) + std::to_string(n++), island,
                                      piece.mesh, Paint(name, piece.colour));
        part->transform().SetLocalPosition(piece.at);
        part->transform().SetLocalScale(piece.size);
        part->transform().SetEulerAngles({0.0f, piece.yaw, 0.0f});
    }
}

// The cubes stand in rows of three, two and one. Each row is 1 higher and 0.4 further back than
// the one below, and the lowest has its centre at -2.1 so that it rests on the ground.
void Home(World& world, GameObject* set) {
    const glm::vec3 c = MovingCamera::kMainPos;
    Island(world, set, "HomeIsland", c, {13.0f, kGrass},
           {// A little board of number cubes, stepped like a stage.
            Piece{"Cube", {-1.2f, -2.1f, 2.0f}, {1, 1, 1}, kChalk},
            Piece{"Cube", {0.0f, -2.1f, 2.0f}, {1, 1, 1}, kMint},
            Piece{"Cube", {1.2f, -2.1f, 2.0f}, {1, 1, 1}, kChalk},
            Piece{"Cube", {-0.6f, -1.1f, 2.4f}, {1, 1, 1}, kSun},
            Piece{"Cube", {0.6f, -1.1f, 2.4f}, {1, 1, 1}, kCoral},
            Piece{"Cube", {0.0f, -0.1f, 2.8f}, {1, 1, 1}, kSky},
            // Trees at the sides.
            Piece{"Box", {-5.2f, -1.7f, 3.5f}, {0.35f, 1.4f, 0.35f}, kBark},
            Piece{"Sphere", {-5.2f, -0.5f, 3.5f}, {1.7f, 1.7f, 1.7f}, kMint},
            Piece{"Box", {5.4f, -1.8f, 4.5f}, {0.35f, 1.2f, 0.35f}, kBark},
            Piece{"Sphere", {5.4f, -0.8f, 4.5f}, {1.4f, 1.4f, 1.4f}, kGrass},
            Piece{"Cave", {3.4f, -2.6f, 5.0f}, {1.8f, 1.8f, 1.8f}, kStone, 180.0f}});
}

// Base, stem and cup overlap slightly so that no gap shows: the base ends at -1.4 where the stem
// has begun at -1.6, and the cup begins at -0.85 before the stem ends at -0.8.
void Achievements(World& world, GameObject* set) {
    Island(world, set, "TrophyIsland", MovingCamera::kAchievementPos, {13.0f, kSand},
           {Piece{"Box", {0.0f, -2.0f, 3.0f}, {2.2f, 1.2f, 2.2f}, kChalk},
            Piece{"Box", {0.0f, -1.2f, 3.0f}, {0.4f, 0.8f, 0.4f}, kSun},
            Piece{"Cube", {0.0f, -0.3f, 3.0f}, {1.4f, 1.1f, 1.4f}, kSun},
            Piece{"Box", {-0.9f, -0.2f, 3.0f}, {0.3f, 0.6f, 0.2f}, kSun},
            Piece{"Box", {0.9f, -0.2f, 3.0f}, {0.3f, 0.6f, 0.2f}, kSun}});
}

// The steps differ in height but share their foot at -2.6, for example -1.9 - 1.4 / 2. Changing a
// height means moving the centre by half the change.
void Leaderboard(World& world, GameObject* set) {
    Island(world, set, "PodiumIsland", MovingCamera::kLeaderboardPos, {13.0f, kSlate},
           {Piece{"Box", {0.0f, -1.6f, 3.0f}, {1.8f, 2.0f, 1.8f}, kSun},
            Piece{"Box", {-1.9f, -1.9f, 3.0f}, {1.8f, 1.4f, 1.8f}, kChalk},
            Piece{"Box", {1.9f, -2.1f, 3.0f}, {1.8f, 1.0f, 1.8f}, kCoral}});
}

void Gamemodes(World& world, GameObject* set) {
    Island(world, set, "ModeIsland", MovingCamera::kGamemodePos, {14.0f, kGrass},
           {Piece{"Box", {-4.0f, -2.2f, 3.5f}, {2.0f, 0.8f, 2.0f}, kMint},
            Piece{"Box", {0.0f, -2.2f, 3.5f}, {2.0f, 0.8f, 2.0f}, kSky},
            Piece{"Box", {4.0f, -2.2f, 3.5f}, {2.0f, 0.8f, 2.0f}, kCoral}});
}

// The counter tops out at -1.2, the posts run from -1.3 to 0.5 and the roof begins at 0.45, so the
// parts join. The roof's two halves meet at x 0 and jut 0.7 towards the camera.
void Shop(World& world, GameObject* set) {
    Island(world, set, "ShopIsland", MovingCamera::kShopPos, {13.0f, kSand},
           {Piece{"Box", {0.0f, -1.9f, 3.0f}, {4.0f, 1.4f, 1.4f}, kChalk},
            Piece{"Box", {-1.8f, -0.4f, 3.0f}, {0.2f, 1.8f, 0.2f}, kBark},
            Piece{"Box", {1.8f, -0.4f, 3.0f}, {0.2f, 1.8f, 0.2f}, kBark},
            Piece{"Box", {-1.0f, 0.6f, 2.6f}, {2.0f, 0.3f, 2.0f}, kCoral},
            Piece{"Box", {1.0f, 0.6f, 2.6f}, {2.0f, 0.3f, 2.0f}, kChalk}});
}

// Each station stands on its own ground colour in front of the story backdrop (z below 1).
void Stations(World& world, GameObject* set, HubSet& out) {
    const glm::vec4 grounds[3] = {kGrass, kSand, kLilac};
    const char* names[3] = {"EasyStation", "MediumStation", "HardStation"};
    for (int i = 0; i < 3; ++i) {
        // The centres are 11.5 and 12.2 apart, so slabs 10 wide leave gaps of 1.5 and 2.2 between
        // the stations.
        glm::vec3 c{-0.5f, 80.5f, -10.0f};
        if (i == 1) c.x = 11.0f;
        if (i == 2) c.x = 23.2f;
        GameObject* station = world.CreateObject(names[i], set);
        // With the station at z -4, the slab covers z from -4.5 to 0.5, which keeps it in front of
        // the backdrop.
        station->transform().SetPosition({c.x, c.y, -4.0f});
        const auto ground = Paint(names[i], grounds[i]);
        GameObject* slab =
            MeshObject(world, std::string(names[i]) + "Ground", station, "Box", ground);
        slab->transform().SetLocalPosition({0.0f, -3.3f, 2.0f});
        slab->transform().SetLocalScale({10.0f, 0.6f, 5.0f});
        GameObject* cave = MeshObject(world, std::string(names[i]) + "Cave", station, "Cave",
                                      Paint("Station Cave", kStone));
        // The height of -3.0 is the slab's upper face, -3.3 plus half of 0.6.
        cave->transform().SetLocalPosition({3.6f, -3.0f, 3.0f});
        cave->transform().SetLocalScale({1.6f, 1.6f, 1.6f});
        cave->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        // The reported middle is at the station's own height and at z 0, not at the object's z of
        // -4, so it can't be replaced by the object's position.
        out.stations[static_cast<size_t>(i)] = {c.x, c.y, 0.0f};
    }
    // Just the size is set here; the object is handed out through storyBack for the caller to work
    // with.
    GameObject* back = MeshObject(world, "StoryBack", set, "Box", Paint("Story Sky", kSky));
    back->transform().SetLocalScale({44.0f, 26.0f, 0.2f});
    out.storyBack = back;
}

void PreGame(World& world, GameObject* set, HubSet& out) {
    const glm::vec3 c = MovingCamera::kPreGamePos;
    // The two stand large on their pedestals, apart enough for a choice button under each.
    constexpr float kApart = 3.0f;
    // The pedestals are 0.3 high, so they reach from the ground at -2.6 up to this height.
    constexpr float kPedestalTop = -2.3f;  // from the island, which stands 1.2 below the camera
    Island(world, set, "PreGameIsland", c, {13.0f, kGrass},
           {Piece{"Box", {-kApart, kPedestalTop - 0.15f, 0.0f}, {2.4f, 0.3f, 2.4f}, kChalk},
            Piece{"Box", {kApart, kPedestalTop - 0.15f, 0.0f}, {2.4f, 0.3f, 2.4f}, kChalk}});
    // The characters hang from the set and not from the island, so the island's drop of 1.2 is
    // repeated here; if Island changes it, this must follow. Their origin lies 1.2 + 2.3 = 3.5
    // below the camera, on the pedestal's top.
    auto model = [&](const char* name, Character who, float x, glm::vec4 skin) {
        GameObject* object = world.CreateObject(name, set);
        object->transform().SetPosition({c.x + x, c.y - 1.2f + kPedestalTop, 0.0f});
        object->transform().SetLocalScale(glm::vec3(3.2f));
        // Half a turn makes them face the camera, which looks along +z.
        object->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        BuildCharacter(world, object, std::string(name) + "Mesh", who, Paint(name, skin));
        return object;
    };
    out.characterF = model("CharacterF", Character::Girl, -kApart, kCoral);
    out.characterM = model("CharacterM", Character::Boy, kApart, kSky);
}

}  // namespace

HubSet BuildHubSet(World& world) {
    HubSet out;
    GameObject* set = world.CreateObject("HubSet");
    Home(world, set);
    Achievements(world, set);
    Leaderboard(world, set);
    Gamemodes(world, set);
    Shop(world, set);
    Stations(world, set, out);
    PreGame(world, set, out);
    return out;
}

}  // namespace calcora

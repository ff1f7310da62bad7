#pragma once

#include <array>
#include <glm/glm.hpp>

namespace calcora {

class GameObject;
class World;

// The hub's 3D set: one island of landmarks in front of each camera position, the three
// difficulty stations of the story section, the two characters of the pre-game stand.
struct HubSet {
    GameObject* storyBack = nullptr;
    GameObject* characterM = nullptr;
    GameObject* characterF = nullptr;
    // The middle of each difficulty station, where its page of stages is pinned.
    std::array<glm::vec3, 3> stations{};
};

HubSet BuildHubSet(World& world);

}  // namespace calcora

#pragma once

#include <string_view>

namespace calcora {

// A scene as the scene manager knows it. Names and build indices are what the scene loaders,
// the network layer's scene switch and the stored "MODE" (the arena's scene is loaded by that
// number) refer to, so they never change.
struct SceneName {
    std::string_view name;
    int buildIndex;
};

// The hub with its mode selector.
inline constexpr SceneName kHubScene{"NewUi", 0};
// Story mode and time attack.
inline constexpr SceneName kGameScene{"GameScene", 1};
// The arena, played alone or as a Bluetooth match.
inline constexpr SceneName kArenaScene{"GameScene2", 2};
// The older page menu.
inline constexpr SceneName kMenuScene{"MenuScene", 3};
// Where the network server moves both devices when a match is left.
inline constexpr SceneName kLoadScene{"LoadScene", 4};
// Nothing in it: the runner's default until a menu scene exists, and a clean stage for tools
// and tests.
inline constexpr SceneName kEmptyScene{"Empty", 5};

}  // namespace calcora

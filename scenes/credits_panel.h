#pragma once

namespace calcora {

class CrawlingCredits;
class GameObject;
class World;

// The menu parts the credits hide while they run, as the hub has them.
struct CreditsMenuParts {
    GameObject* topBar = nullptr;
    GameObject* bottomBar = nullptr;
    GameObject* settingsBar = nullptr;
};

struct CreditsPanel {
    GameObject* panel = nullptr;
    CrawlingCredits* credits = nullptr;
};

// The hub's credits: a canvas of their own over the hub, with the flapping bird, the rising
// wall of names and a button that leaves early. Hidden until the options show it.
CreditsPanel BuildCreditsPanel(World& world, const CreditsMenuParts& parts);

}  // namespace calcora

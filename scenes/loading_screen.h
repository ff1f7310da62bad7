#pragma once

namespace calcora {

class GameObject;
class World;

// The hub's loads and opening: the NewLoader, the hidden "LoadingCanvas" with its filling logo,
// and the dark cover that clears while the hub's "BottomBar", "TopBar" and "SettingsBar" slide
// into place (built before this is called).
void BuildHubLoadingAndOpening(World& world);
// A menu's loads: the NewLoader and the hidden "LoadingCanvas", without the opening.
void BuildLoaderAndCanvas(World& world);

// The shared loading animation of the round scenes: three birds hopping on a perch. The first
// one built stays for the whole run; a later scene's copy removes itself.
GameObject* BuildLoadingAnimation(World& world);

// A full-screen cover, tagged "Fade", that fades to black and back (ScreenFadeHandler); it
// starts opaque black.
GameObject* BuildScreenFade(World& world, int sortingOrder);

}  // namespace calcora

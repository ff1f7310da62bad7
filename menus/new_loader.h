#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/routine.h"

namespace calcora {

class GameObject;
class World;

// The loads the menu buttons start. A load that shows "LoadingCanvas" hands the scene to the
// canvas's LoadingController, which runs it; without such a canvas the loader runs the load
// itself.
class NewLoader : public Behaviour {
  public:
    static NewLoader* instance(World& world);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // The round the menu keys name: "GameScene" behind the loading canvas, or the arena's
    // "GameScene2" without it.
    void LoadLegacy1();
    void LoadOldMenu();
    void LoadNewMenu();

    // Timed sequences that end when the scene is loaded. Start them on this behaviour.
    Routine LoadAsynchronously(std::string sceneName);
    Routine LoadAsynchronouslyIndex(int index);

    // The first object of that name among all loaded ones, shown or not; nullptr when none.
    GameObject* FindObject(std::string_view objectName) const;

  private:
    void LoadBehindCanvas(std::string_view sceneName);
};

}  // namespace calcora

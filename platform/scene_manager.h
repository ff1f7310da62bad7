#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class World;

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

// Progress of an asynchronous load. The load reaches 0.9 over a few frames and waits there
// while allowSceneActivation is false; activation happens at the end of a frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(World& world)>;

// Scenes by name and build index. Loading a scene destroys every object that is not kept
// across loads and builds the new scene's objects.
class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    void Register(std::string name, int buildIndex, SceneBuilder build);
    bool Has(std::string_view name) const { return Lookup(name) != nullptr; }
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

    // Replaces the scene at the end of this frame. False (logged) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    const Scene& GetActiveScene() const { return active_; }
    // Called after a scene's objects were built and awoken.
    std::vector<std::function<void(const Scene&)>> sceneLoaded;

    // Called by the World at the end of each frame.
    void EndOfFrame();

    // Frames an asynchronous load takes to reach 0.9.
    int loadFrames = 3;

  private:
    struct Entry {
        Scene scene;
        SceneBuilder build;
    };
    struct Pending {
        Entry entry;
        std::shared_ptr<AsyncOperation> operation;
        int framesLoaded = 0;
    };
    const Entry* Lookup(std::string_view name) const;
    const Entry* Lookup(int buildIndex) const;
    std::shared_ptr<AsyncOperation> Start(const Entry* entry, bool async, std::string_view what);
    void Activate(const Entry& entry);

    World& world_;
    std::vector<Entry> scenes_;
    Scene active_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace calcora

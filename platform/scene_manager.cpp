/*
 * Keeps a table of scene builders and swaps the active scene at the end of a frame. The load
 * methods look up an entry and hand it to Start, which only records a pending request. EndOfFrame
 * then advances that request and, once it is loaded and allowed, passes it to Activate.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/world.h"

namespace calcora {

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder build) {
    // Name and index each stay unique, so one call can replace two entries: with A at 0 and B at
    // 1, registering B at 0 removes both.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const Entry& e) {
                                     return e.scene.name == name ||
                                            e.scene.buildIndex == buildIndex;
                                 }),
                  scenes_.end());
    scenes_.push_back({{std::move(name), buildIndex}, std::move(build)});
}

const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
    for (const Entry& e : scenes_) {
        if (e.scene.name == name) return &e;
    }
    return nullptr;
}

const SceneManager::Entry* SceneManager::Lookup(int buildIndex) const {
    for (const Entry& e : scenes_) {
        if (e.scene.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
    // True means the load is queued; the old scene stays active until EndOfFrame.
    return Start(Lookup(name), false, name) != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    return Start(Lookup(buildIndex), false, std::to_string(buildIndex)) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Start(Lookup(name), true, name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Start(Lookup(buildIndex), true, std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::Start(const Entry* entry, bool async,
                                                    std::string_view what) {
    if (!entry) {
        world_.log().Error("Scene not found: " + std::string(what));
        return nullptr;
    }
    // A newer request replaces one still loading; its operation never completes.
    pending_ = std::make_unique<Pending>();
    // A copy, because a later Register may erase or move the entry in scenes_.
    pending_->entry = *entry;
    pending_->operation = std::make_shared<AsyncOperation>();
    // A synchronous load counts as fully loaded, so the next EndOfFrame can activate it.
    pending_->framesLoaded = async ? 0 : loadFrames;
    if (!async) pending_->operation->progress = 0.9f;
    return pending_->operation;
}

void SceneManager::EndOfFrame() {
    if (!pending_) return;
    Pending& p = *pending_;
    if (p.framesLoaded < loadFrames) {
        ++p.framesLoaded;
        // With loadFrames at 3 this gives 0.3, 0.6 and 0.9; activation comes one call later at the
        // earliest.
        p.operation->progress = 0.9f * static_cast<float>(p.framesLoaded) / loadFrames;
        return;
    }
    if (!p.operation->allowSceneActivation) return;
    // Emptied before activation, so that a load requested by the builder or a callback is kept for
    // the next EndOfFrame.
    std::unique_ptr<Pending> done = std::move(pending_);
    Activate(done->entry);
    done->operation->progress = 1.0f;
    done->operation->isDone = true;
}

void SceneManager::Activate(const Entry& entry) {
    // What the scene left behind is committed before the next one starts. The first scene
    // follows only the start, whose keys wait for the first commit that is due.
    if (active_.IsValid()) world_.SaveProgress();
    world_.UnloadSceneObjects();
    active_ = entry.scene;
    {
        World::BuildScope scope(world_);
        entry.build(world_);
    }
    // Iterates over a copy, so a callback may change sceneLoaded; additions first run on the next
    // load.
    for (auto& callback : std::vector(sceneLoaded)) callback(active_);
}

}  // namespace calcora

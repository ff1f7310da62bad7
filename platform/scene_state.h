#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/resources.h"

namespace calcora {

// What the backend needs to draw a mesh: the name of a mesh in the World's resources and a
// material. Headless it is only state. An unknown or empty name draws nothing.
class MeshRenderer : public Component {
  public:
    std::string mesh;
    std::shared_ptr<Material> material;
    bool visible = true;
    // For lettering built lying in the XZ plane, its top toward +Z: drawn flat and turned with
    // its parent's word to the camera (ReaderFacingModel), so it reads upright and unmirrored
    // from any view. The object's own turn is not used, only its size and its offset from the
    // parent, whose x runs to the reader's right and z to the reader's up.
    bool facesReader = false;
    // The shared material is copied on first change, so one object can change colour alone.
    Material& OwnMaterial();
};

// A soft round shadow the backend lays on the ground under the object, smaller and fainter the
// higher the object stands. The first collider up from the object is its own body, which the
// shadow looks through.
class BlobShadow : public Component {};

class Light : public Component {
  public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
};

// A particle emitter as state: the backend spawns and animates the billboards. With playOnAwake
// it plays whenever it becomes active.
class ParticleSystem : public Behaviour {
  public:
    // A fountain throws its particles up and lets them fall; a ring spreads them flat and evenly
    // around the emitter.
    enum class Shape { Fountain, Ring };
    Shape shape = Shape::Fountain;
    glm::vec4 startColor{1.0f};
    float duration = 1.0f;
    float startSize = 0.2f;
    float startSpeed = 2.0f;
    int burstCount = 20;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    void Emit(int count) { emitted_ += count; }
    bool isPlaying() const;
    int playCount() const { return playCount_; }
    int emitted() const { return emitted_; }
    double startedAt() const { return startedAt_; }

    void OnEnable() override;

  private:
    bool playing_ = false;
    int playCount_ = 0;
    int emitted_ = 0;
    double startedAt_ = 0.0;
};

// Animation controller state: flags, triggers and numbers that the backend's animations follow.
class Animator : public Component {
  public:
    // Set on every frame by the characters: a name already there is found without a copy.
    void SetBool(std::string_view name, bool value) {
        if (auto it = bools_.find(name); it != bools_.end()) {
            it->second = value;
        } else {
            bools_.emplace(name, value);
        }
    }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    bool IsTriggerSet(std::string_view name) const;
    // Reads and clears a trigger, as a state machine consumes it.
    bool ConsumeTrigger(std::string_view name);
    void Play(std::string_view state) { state_ = state; }
    const std::string& state() const { return state_; }
    float speed = 1.0f;

  private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string state_;
};

}  // namespace calcora

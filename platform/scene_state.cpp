/*
 * Implements the parts of the scene components that do more than hold a value: material copying,
 * particle timing from the world's clock, and Animator lookups that fall back to false or zero for
 * unknown names.
 */
#include "platform/scene_state.h"

#include "platform/world.h"

namespace calcora {

Material& MeshRenderer::OwnMaterial() {
    // Copies only while another holder shares the material; a missing one becomes a default
    // Material.
    if (!material || material.use_count() > 1) {
        material = std::make_shared<Material>(material ? *material : Material{});
    }
    return *material;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    ++playCount_;
    emitted_ += burstCount;
    startedAt_ = world().time().time;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    // Expiry is computed, not stored: started at 10 with duration 1, it reports false from 11 on
    // while playing_ stays true.
    return loop || world().time().time - startedAt_ < duration;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.count(name) > 0;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
}

}  // namespace calcora

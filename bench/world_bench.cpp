#include <benchmark/benchmark.h>

#include <string>

#include "platform/world.h"

namespace calcora {
namespace {

constexpr int kObjects = 300;
constexpr float kFrame = 1.0f / 60.0f;

// Glides along a fixed velocity, as a moving cube does.
class Glide : public Behaviour {
  public:
    glm::vec3 velocity{0.5f, 0.0f, 0.25f};
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() +
                                     velocity * world().time().deltaTime);
    }
};

// Turns on the spot, as a number cube waiting to be picked up.
class Turn : public Behaviour {
  public:
    float degreesPerSecond = 90.0f;
    void Update() override {
        transform().Rotate({0.0f, degreesPerSecond * world().time().deltaTime, 0.0f});
    }
};

// One frame of a board-sized World: 300 objects with two behaviours each, at 60 frames a second.
void BM_WorldFrame(benchmark::State& state) {
    WorldOptions options;
    options.seed = 1;
    options.logToStderr = false;
    World world(std::move(options));
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = world.CreateObject("Cube " + std::to_string(i));
        o->transform().SetLocalPosition(
            {static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        o->AddComponent<Glide>();
        o->AddComponent<Turn>();
    }
    world.Tick(kFrame);  // every Start runs here, outside the measured frames

    for (auto _ : state) world.Tick(kFrame);

    state.SetItemsProcessed(state.iterations() * kObjects * 2);
}
BENCHMARK(BM_WorldFrame);

}  // namespace
}  // namespace calcora

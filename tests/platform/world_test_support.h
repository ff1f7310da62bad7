/*
 * Gives engine tests a way to observe a World: Recorder components write their callbacks into a
 * Journal that several of them can share, so one list shows the order across objects. TickFrames
 * drives the World, and the test then queries the Journal by exact line. Near compares vectors and
 * reports both on failure.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world.h"
#include "support/scratch_dir.h"

namespace calcora::engine_test {

// A shared record of callbacks, in the order they happened.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Matches whole lines, not parts: "p.Update" does not count "p.Update@3", so a query must
    // carry the frame suffix if the Recorder writes one.
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Index of the first occurrence, or -1.
    int IndexOf(std::string_view line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    void Clear() { lines.clear(); }
};

// Writes every callback as "<label>.<Callback>" into a journal; with withFrame set, the frame
// number follows as "@<n>".
class Recorder : public Behaviour {
  public:
    // The journal is held by reference and must outlive the component, including its OnDisable and
    // OnDestroy calls. The label is the Recorder's own copy.
    Recorder(Journal& journal, std::string label, bool withFrame = false)
        : journal_(journal), label_(std::move(label)), withFrame_(withFrame) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The trigger lines drop the "On" and add the other collider's name, as in
    // "p.TriggerEnter:wall" for label "p".
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter:" + other.name()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit:" + other.name()); }

  protected:
    void Note(const std::string& what) {
        std::string line = label_ + "." + what;
        // The frame number is read while the callback runs, so it tells in which frame the call
        // came, such as "p.Start@1".
        if (withFrame_) line += "@" + std::to_string(world().time().frameCount);
        journal_.Add(std::move(line));
    }

  private:
    Journal& journal_;
    std::string label_;
    bool withFrame_;
};

// Vectors equal to within eps on every axis, with both shown on failure.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float eps = 1e-4f) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated <= so that a NaN on any axis fails; a plain > would be false for
        // NaN and let it pass.
        if (!(std::abs(actual[i] - expected[i]) <= eps)) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ") within " << eps;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each frame gets the same unscaled dt; 60 frames at the default add up to about one second at
// time scale 1.
inline void TickFrames(World& world, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
}

using test_support::ScratchDir;

}  // namespace calcora::engine_test

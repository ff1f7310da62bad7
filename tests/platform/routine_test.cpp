/*
 * Starts coroutines on a behaviour, ticks a world by hand and checks when they resume and what
 * ends them. The host, the renderer and the routines write to one shared journal, each line marked
 * with the frame number, so the neighbours of a line show where in the frame a routine went on.
 * Other tests use endless routines that bump a counter and compare it before and after a stop, a
 * destroy or a deactivation. A routine runs at once up to its first wait, so code before that wait
 * has already taken effect when StartRoutine returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora::engine_test {
namespace {

using Lines = std::vector<std::string>;

// A quarter second per frame and per fixed step: one step each frame, exact arithmetic.
constexpr float kFrame = 0.25f;

// The frame count is 0 until the first tick, so work done straight from a test body before ticking
// is marked "@0".
std::string At(const World& world, const std::string& what) {
    return what + "@" + std::to_string(world.time().frameCount);
}

// Notes each phase of the frame, so the place where a routine resumed can be read off the
// journal. Runs a job from its first Update when one is set.
class Host : public Behaviour {
  public:
    explicit Host(Journal& journal) : journal_(journal) {}
    std::function<void()> onFirstUpdate;

    void FixedUpdate() override { journal_.Add(At(world(), "Fixed")); }
    void Update() override {
        journal_.Add(At(world(), "Update"));
        // The job is moved out before it is called, so the member is already empty while the job
        // runs and later Updates skip it.
        if (onFirstUpdate) std::exchange(onFirstUpdate, {})();
    }
    void LateUpdate() override { journal_.Add(At(world(), "LateUpdate")); }

  private:
    Journal& journal_;
};

// Marks the drawing phase in the journal; without it a resume at the end of the frame could not be
// told from one right after LateUpdate.
class RecordingRenderer : public Renderer {
  public:
    explicit RecordingRenderer(Journal& journal) : journal_(journal) {}
    void Draw(World& world) override { journal_.Add(At(world, "Draw")); }

  private:
    Journal& journal_;
};

// The awaiter is taken by value, so it lives in the coroutine's own frame across the wait. The
// journal and the world are references and must outlive the routine.
Routine AwaitThenNote(Journal& journal, World& world, RoutineAwaiter awaiter) {
    co_await awaiter;
    journal.Add(At(world, "resume"));
}

int CountResumes(const Journal& journal) {
    return static_cast<int>(
        std::count_if(journal.lines.begin(), journal.lines.end(),
                      [](const std::string& l) { return l.starts_with("resume@"); }));
}

// Counts after the wait, so the counter stays 0 until a fixed step has really resumed the routine.
Routine CountFixedSteps(int& counter) {
    for (;;) {
        co_await FixedStep();
        ++counter;
    }
}

// Counts before the wait, so the counter is 1 as soon as the routine is started and grows by one
// with each frame it lives through.
Routine Count(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : renderer(journal) {
        world.time().fixedDeltaTime = kFrame;
        world.SetRenderer(&renderer);
        parent = world.CreateObject("parent");
        object = world.CreateObject("host", parent);
        host = object->AddComponent<Host>(journal);
    }

    World world{QuietWorldOptions()};
    Journal journal;
    RecordingRenderer renderer;
    GameObject* parent;
    GameObject* object;
    Host* host;
};

// One kind of wait and the two journal lines that must surround its resume. The awaiter comes from
// a function because the table is built before the fixture's world exists, and some waits need
// that world.
struct ResumeCase {
    const char* name;
    std::function<RoutineAwaiter(World&)> await;
    std::string previous;  // what happens right before the resume
    std::string next;      // and right after it
};

class ResumePointTest : public RoutineTest, public ::testing::WithParamInterface<ResumeCase> {};

// Starts the routine inside the first Update, so the case also shows whether a wait can still end
// in the frame it began in.
TEST_P(ResumePointTest, StartedFromUpdateOfFrameOne) {
    const ResumeCase& c = GetParam();
    host->onFirstUpdate = [&] {
        host->StartRoutine(AwaitThenNote(journal, world, c.await(world)));
    };

    TickFrames(world, 5, kFrame);

    // Exactly one resume is needed before going on, since the position computed below would
    // otherwise point past the end of the journal.
    ASSERT_EQ(CountResumes(journal), 1);
    const int at = static_cast<int>(
        std::find_if(journal.lines.begin(), journal.lines.end(),
                     [](const std::string& l) { return l.starts_with("resume@"); }) -
        journal.lines.begin());
    // These two checks keep the lookups at - 1 and at + 1 inside the journal.
    ASSERT_GT(at, 0);
    ASSERT_LT(at + 1, static_cast<int>(journal.lines.size()));
    EXPECT_EQ(journal.lines[at - 1], c.previous);
    EXPECT_EQ(journal.lines[at + 1], c.next);
    EXPECT_EQ(journal.IndexOf(c.previous), at - 1) << "resumed at a later chance than the first";
}

// Waits begin in Update@1, after that frame's fixed step. So FixedStep has to wait for Fixed@2,
// while EndOfFrame still resumes in frame 1, after the drawing. A wait of 0.5 seconds takes two
// more frames of 0.25 and ends after Update@3. A zero wait or a condition that is already true
// still gives up the current frame and goes on in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Waits, ResumePointTest,
    ::testing::Values(
        ResumeCase{"NextFrame", [](World&) { return NextFrame(); }, "Update@2", "LateUpdate@2"},
        ResumeCase{"EndOfFrame", [](World&) { return EndOfFrame(); }, "Draw@1", "Fixed@2"},
        ResumeCase{"FixedStep", [](World&) { return FixedStep(); }, "Fixed@2", "Update@2"},
        ResumeCase{"WaitGameSeconds", [](World&) { return Wait(0.5); }, "Update@3", "LateUpdate@3"},
        ResumeCase{"WaitZeroSeconds", [](World&) { return Wait(0.0); }, "Update@2", "LateUpdate@2"},
        ResumeCase{"WaitRealtime", [](World&) { return WaitRealtime(0.5); }, "Update@3",
                   "LateUpdate@3"},
        ResumeCase{"UntilAlreadyTrue", [](World&) { return Until([] { return true; }); },
                   "Update@2", "LateUpdate@2"},
        ResumeCase{"UntilFrameFour",
                   [](World& w) { return Until([&w] { return w.time().frameCount >= 4; }); },
                   "Update@4", "LateUpdate@4"}),
    [](const auto& info) { return std::string(info.param.name); });

// With steps of 0.02 and frames of 0.05, the first frame fits two steps and carries 0.01 over. The
// second then has 0.06 and fits three with nothing left, and the pattern repeats.
TEST_F(RoutineTest, FixedStepResumesOncePerStep) {
    world.time().fixedDeltaTime = 0.02f;
    int resumes = 0;
    host->StartRoutine(CountFixedSteps(resumes));

    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        const int before = resumes;
        world.Tick(0.05f);
        perFrame.push_back(resumes - before);
    }

    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));
}

TEST_F(RoutineTest, GameTimeWaitHoldsAtTimeScaleZeroAndGoesOnOnceItIsBack) {
    host->StartRoutine(AwaitThenNote(journal, world, Wait(0.5)));
    world.time().timeScale = 0.0f;

    TickFrames(world, 40, kFrame);
    // Frames go on being counted while game time stands still, so the missing resume is due to the
    // time scale and not to a world that stopped ticking.
    EXPECT_EQ(world.time().frameCount, 40);
    EXPECT_EQ(world.time().time, 0.0);
    EXPECT_EQ(CountResumes(journal), 0);

    world.time().timeScale = 1.0f;
    TickFrames(world, 2, kFrame);
    // Frames 41 and 42 add 0.25 seconds each, which completes the 0.5 second wait; the 40 stopped
    // frames count for nothing.
    EXPECT_EQ(journal.Count("resume@42"), 1);
}

TEST_F(RoutineTest, RealtimeWaitGoesOnAtTimeScaleZero) {
    world.time().timeScale = 0.0f;
    host->StartRoutine(AwaitThenNote(journal, world, WaitRealtime(0.5)));

    TickFrames(world, 2, kFrame);

    EXPECT_EQ(journal.Count("resume@2"), 1);
}

Routine Inner(Journal& journal, World& world) {
    journal.Add(At(world, "inner.begin"));
    co_await NextFrame();
    journal.Add(At(world, "inner.middle"));
    co_await NextFrame();
    journal.Add(At(world, "inner.end"));
}

// The co_return is what makes this function a coroutine, as it has no wait of its own. It covers
// awaiting a routine that finishes without ever suspending.
Routine Instant(Journal& journal, World& world) {
    journal.Add(At(world, "instant"));
    co_return;
}

// Inner ends after Update in frame 2, so the EndOfFrame wait that follows is still met in that
// same frame and "middle.end" also carries 2.
Routine Middle(Journal& journal, World& world) {
    co_await Inner(journal, world);
    co_await EndOfFrame();
    journal.Add(At(world, "middle.end"));
}

Routine Outer(Journal& journal, World& world) {
    journal.Add(At(world, "outer.begin"));
    co_await Instant(journal, world);
    co_await Middle(journal, world);
    journal.Add(At(world, "outer.after"));
    co_await NextFrame();
    journal.Add(At(world, "outer.end"));
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    host->StartRoutine(Outer(journal, world));
    EXPECT_EQ(journal.lines, (Lines{"outer.begin@0", "instant@0", "inner.begin@0"}))
        << "a routine runs at once up to its first wait";

    TickFrames(world, 4, kFrame);

    Lines routineLines;
    for (const std::string& line : journal.lines) {
        // Routine lines contain a dot or start with "instant"; the phase lines, such as
        // "Update@1", do neither and drop out.
        if (line.find('.') != std::string::npos || line.starts_with("instant")) {
            routineLines.push_back(line);
        }
    }
    EXPECT_EQ(routineLines, (Lines{"outer.begin@0", "instant@0", "inner.begin@0", "inner.middle@1",
                                   "inner.end@2", "middle.end@2", "outer.after@2", "outer.end@3"}));
    // The inner end and the caller's next step come in the same resume, after Update.
    EXPECT_EQ(journal.IndexOf("inner.end@2"), journal.IndexOf("Update@2") + 1);
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryRoutineOfTheBehaviour) {
    int a = 0, b = 0;
    host->StartRoutine(Count(a));
    host->StartRoutine(Count(b));
    TickFrames(world, 2, kFrame);
    // One count at the start and one in each of the two frames makes 3.
    ASSERT_EQ(a, 3);
    ASSERT_EQ(b, 3);

    host->StopAllRoutines();
    TickFrames(world, 3, kFrame);

    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutineOfThatBehaviour) {
    auto* other = world.CreateObject("other")->AddComponent<Host>(journal);
    int a = 0, b = 0, c = 0;
    const RoutineId idA = host->StartRoutine(Count(a));
    const RoutineId idB = host->StartRoutine(Count(b));
    other->StartRoutine(Count(c));
    // StartRoutine returns 0 when it refuses to start, so a real id must differ from it.
    ASSERT_NE(idA, 0u);
    ASSERT_NE(idA, idB);

    host->StopRoutine(idA);
    other->StopRoutine(idB);  // not the other's routine: nothing happens
    TickFrames(world, 3, kFrame);

    // Routine a had only its immediate first run before it was stopped; b and c add three frames
    // to theirs.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 4);
}

// Tells when the routine's frame (with its locals) is freed.
struct FrameGuard {
    bool& alive;
    ~FrameGuard() { alive = false; }
};

// The guard is a local that stays alive across the waits, so the flag turns false only when the
// coroutine frame is destroyed. That tells a freed routine from one that is merely never resumed.
// The flag must outlive the routine.
Routine CountGuarded(int& counter, bool& alive) {
    alive = true;
    FrameGuard guard{alive};
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

struct OwnerEndCase {
    const char* name;
    std::function<void(World&, GameObject& parent, GameObject& object, Behaviour& owner)> end;
    std::function<void(GameObject& parent, GameObject& object)> revive;  // may be empty
};

class RoutineDiesWithOwnerTest : public RoutineTest,
                                 public ::testing::WithParamInterface<OwnerEndCase> {};

TEST_P(RoutineDiesWithOwnerTest, AndDoesNotComeBack) {
    int counter = 0;
    bool alive = false;
    host->StartRoutine(CountGuarded(counter, alive));
    world.Tick(kFrame);
    ASSERT_EQ(counter, 2);

    GetParam().end(world, *parent, *object, *host);
    world.Tick(kFrame);  // a deferred destroy lands at the end of this frame
    const int after = counter;
    // Calling an empty std::function throws, hence the check. Where a revive is given, the object
    // becomes active again and the old routine must still not go on.
    if (GetParam().revive) GetParam().revive(*parent, *object);
    TickFrames(world, 3, kFrame);

    EXPECT_EQ(counter, after);
    // The counter stood at 2 before the end. One more resume is allowed, because a deferred
    // destroy may let the routine run during that last frame.
    EXPECT_LE(after, 3);
    EXPECT_FALSE(alive) << "the routine's frame was not freed";
}

// Only the deactivation cases have a revive step, since a destroyed object cannot be switched on
// again.
INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineDiesWithOwnerTest,
    ::testing::Values(
        OwnerEndCase{"ObjectDestroyed",
                     [](World& w, GameObject&, GameObject& o, Behaviour&) { w.Destroy(&o); },
                     {}},
        OwnerEndCase{"BehaviourDestroyed",
                     [](World& w, GameObject&, GameObject&, Behaviour& b) { w.Destroy(&b); },
                     {}},
        OwnerEndCase{"ParentDestroyed",
                     [](World& w, GameObject& p, GameObject&, Behaviour&) { w.Destroy(&p); },
                     {}},
        OwnerEndCase{"ObjectDeactivated",
                     [](World&, GameObject&, GameObject& o, Behaviour&) { o.SetActive(false); },
                     [](GameObject&, GameObject& o) { o.SetActive(true); }},
        OwnerEndCase{"ParentDeactivated",
                     [](World&, GameObject& p, GameObject&, Behaviour&) { p.SetActive(false); },
                     [](GameObject& p, GameObject&) { p.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Chooses whether the object is switched off itself or is inactive only through its parent; both
// must refuse the start.
struct RefusedCase {
    const char* name;
    bool hideParent;
};

class RefusedRoutineTest : public RoutineTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRoutineTest, StartOnAnInactiveObjectIsRefusedAndLogged) {
    (GetParam().hideParent ? parent : object)->SetActive(false);
    journal.Clear();

    const RoutineId id = host->StartRoutine(AwaitThenNote(journal, world, NextFrame()));
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(world.log().Contains("Routine not started: host is inactive"));

    // Switching on both objects covers either case. The refused routine must not have been queued
    // to start once its owner is active.
    parent->SetActive(true);
    object->SetActive(true);
    TickFrames(world, 3, kFrame);
    EXPECT_EQ(CountResumes(journal), 0);
}

INSTANTIATE_TEST_SUITE_P(Inactive, RefusedRoutineTest,
                         ::testing::Values(RefusedCase{"SelfInactive", false},
                                           RefusedCase{"ParentInactive", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calcora::engine_test

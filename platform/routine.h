#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace calcora {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;  // duration as asked; the scheduler turns it into a deadline
    std::function<bool()> predicate;
};

// A timed sequence: a coroutine that a Behaviour starts and the World resumes.
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
// A routine may co_await another Routine; the inner one runs to its end first.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;                            // meaningful on the outermost routine only
        promise_type* root = this;                   // outermost routine of a nest
        std::coroutine_handle<promise_type> leaf;    // innermost running routine (on root)
        std::coroutine_handle<promise_type> parent;  // routine that awaits this one
        std::exception_ptr error;
        bool done = false;

        Routine get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            leaf = h;
            return Routine(h);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    p.root->leaf = p.parent;
                    return p.parent;
                }
                p.done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { root->error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine from another routine runs it inline.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        promise_type& child = handle_.promise();
        child.parent = caller;
        child.root = caller.promise().root;
        child.root->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_{};
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        Routine::promise_type* root = h.promise().root;
        root->leaf = h;
        root->wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time: a time scale of 0 holds it.
inline RoutineAwaiter Wait(double seconds) {
    return {{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
// Waits the given seconds of real time, whatever the time scale.
inline RoutineAwaiter WaitRealtime(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
// Resumes on the next frame, after Update.
inline RoutineAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
// Resumes at the end of this frame, after drawing.
inline RoutineAwaiter EndOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame, 0.0, {}}};
}
// Resumes after the next fixed step.
inline RoutineAwaiter FixedStep() {
    return {{RoutineWait::Kind::FixedStep, 0.0, {}}};
}
// Resumes after Update on the first frame the predicate holds (checked from the next frame on).
inline RoutineAwaiter Until(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(predicate)}};
}

}  // namespace calcora

/*
 * Turns queued device events into per-frame input state and pointer callbacks. The queueing
 * methods only append to queue_; BeginFrame clears the last frame's edges and then replays the
 * events in order, handing pointer events to ApplyPointer, which updates touches_ and presses_ and
 * calls the behaviours of the picked object. The query methods read that state until the next
 * BeginFrame.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/world.h"

namespace calcora {

void Input::PressPointer(glm::vec2 screen, int pointerId) {
    queue_.push_back({Event::Type::Press, pointerId, screen, Key::None, 0.0f, {}});
}
void Input::MovePointer(glm::vec2 screen, int pointerId) {
    queue_.push_back({Event::Type::Move, pointerId, screen, Key::None, 0.0f, {}});
}
void Input::ReleasePointer(glm::vec2 screen, int pointerId) {
    queue_.push_back({Event::Type::Release, pointerId, screen, Key::None, 0.0f, {}});
}
// Both events are replayed in one frame, so for pointer 0 GetMouseButtonDown and GetMouseButtonUp
// are both true in it while GetMouseButton is already false.
void Input::Tap(glm::vec2 screen, int pointerId) {
    PressPointer(screen, pointerId);
    ReleasePointer(screen, pointerId);
}
void Input::PressKey(Key key) {
    queue_.push_back({Event::Type::KeyDown, 0, {}, key, 0.0f, {}});
}
void Input::ReleaseKey(Key key) {
    queue_.push_back({Event::Type::KeyUp, 0, {}, key, 0.0f, {}});
}
void Input::Scroll(float amount) {
    queue_.push_back({Event::Type::Scroll, 0, {}, Key::None, amount, {}});
}
// The button number travels in the event's pointer field. Button 0 or one above kOtherButtons
// still moves the mouse position but changes no button state.
void Input::PressMouseButton(int button, glm::vec2 screen) {
    queue_.push_back({Event::Type::MouseDown, button, screen, Key::None, 0.0f, {}});
}
void Input::ReleaseMouseButton(int button, glm::vec2 screen) {
    queue_.push_back({Event::Type::MouseUp, button, screen, Key::None, 0.0f, {}});
}
void Input::MoveMouse(glm::vec2 screen) {
    queue_.push_back({Event::Type::MouseMove, 0, screen, Key::None, 0.0f, {}});
}
void Input::TypeText(std::string_view text) {
    queue_.push_back({Event::Type::Text, 0, {}, Key::None, 0.0f, std::string(text)});
}

namespace {
// Button 0 is the pointer; the others have a slot from 1 up.
bool IsOtherButton(int button, size_t slots) {
    // The lower bound is tested first, so a negative button never reaches the cast.
    return button >= 1 && static_cast<size_t>(button) <= slots;
}
}  // namespace

// Button 0 follows the presses of pointer 0, not MouseDown events; an unknown button reads as
// false.
bool Input::GetMouseButtonDown(int button) const {
    if (button == 0) return mouseDown_;
    return IsOtherButton(button, kOtherButtons) &&
           otherButtons_[static_cast<size_t>(button) - 1].down;
}
bool Input::GetMouseButton(int button) const {
    if (button == 0) return mouseHeld_;
    return IsOtherButton(button, kOtherButtons) &&
           otherButtons_[static_cast<size_t>(button) - 1].held;
}
bool Input::GetMouseButtonUp(int button) const {
    if (button == 0) return mouseUp_;
    return IsOtherButton(button, kOtherButtons) &&
           otherButtons_[static_cast<size_t>(button) - 1].up;
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// Reads the press record, which outlasts the release until the next BeginFrame, so it still
// answers in the frame the finger lifts.
bool Input::IsPointerOverUI(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.overUI;
}

// Null once the pointer is released, even while the press record remains, because ApplyPointer
// resets the target there.
GameObject* Input::PressTarget(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

namespace {
using PointerCall = void (Behaviour::*)(const PointerEvent&);

// Calls the method on each active, enabled behaviour of the target that handles pointers. The ref
// and the component count are read again at each step, because a handler may destroy the object or
// change its components.
void Deliver(GameObject* target, PointerCall call, const PointerEvent& event) {
    if (!target) return;
    Ref<GameObject> ref(target);
    for (size_t i = 0; ref && i < target->components().size(); ++i) {
        auto* b = ComponentAs<Behaviour>(target->components()[i].get());
        if (b && b->HandlesPointer() && b->isActiveAndEnabled()) (b->*call)(event);
    }
}
}  // namespace

void Input::ApplyPointer(World& world, const Event& e) {
    Touch* touch = FindTouch(e.pointer);
    switch (e.type) {
        case Event::Type::Press: {
            // A finger that lifts and comes back within one frame still has its ended touch
            // listed; that entry is reused, so an id is not listed twice.
            if (!touch) {
                touches_.push_back({e.pointer, e.position, {0.0f, 0.0f}, TouchPhase::Began});
            } else {
                touch->position = e.position;
                touch->phase = TouchPhase::Began;
            }
            if (e.pointer == 0) {
                mouseDown_ = mouseHeld_ = true;
                mousePosition_ = e.position;
            }
            const PointerPick pick = PickAt(world, e.position);
            Press& press = presses_[e.pointer];
            // Recorded before the delivery, so a handler that asks for PressTarget or
            // IsPointerOverUI already sees this press.
            press = {Ref<GameObject>(pick.handler), pick.overUI, e.position, e.position};
            Deliver(pick.handler, &Behaviour::OnPointerDown,
                    {e.pointer, e.position, e.position, {0.0f, 0.0f}, pick.handler});
            break;
        }
        case Event::Type::Move: {
            if (touch) {
                // Moves add up over the frame: from x 10 to 14 and then to 20 leaves
                // deltaPosition.x at 10.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // A touch that began this frame stays Began even if it also moves, or readers of
                // the phase would miss its start.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            }
            if (e.pointer == 0) mousePosition_ = e.position;
            auto it = presses_.find(e.pointer);
            if (it != presses_.end()) {
                // Unlike the touch's total for the frame, this delta covers a single event.
                const glm::vec2 delta = e.position - it->second.lastPosition;
                it->second.lastPosition = e.position;
                GameObject* target = it->second.target.get();
                Deliver(target, &Behaviour::OnPointerDrag,
                        {e.pointer, e.position, it->second.pressPosition, delta, target});
            }
            break;
        }
        case Event::Type::Release: {
            if (touch) {
                touch->position = e.position;
                touch->phase = TouchPhase::Ended;
            }
            if (e.pointer == 0) {
                mouseHeld_ = false;
                mouseUp_ = true;
                mousePosition_ = e.position;
            }
            auto it = presses_.find(e.pointer);
            if (it == presses_.end()) break;
            const Press press = it->second;
            GameObject* target = press.target.get();
            const PointerEvent event{e.pointer, e.position, press.pressPosition,
                                     e.position - press.lastPosition, target};
            Deliver(target, &Behaviour::OnPointerUp, event);
            // A click is a press and release on the same control.
            if (target && PickAt(world, e.position).handler == target) {
                Deliver(target, &Behaviour::OnPointerClick, event);
            }
            // The press stays readable (IsPointerOverUI) for the rest of this frame.
            it->second.target.Reset();
            break;
        }
        default:
            break;
    }
}

void Input::BeginFrame(World& world) {
    if (keyEdges_) {
        for (KeyState& k : keys_) k.down = k.up = false;
        keyEdges_ = false;
    }
    for (KeyState& b : otherButtons_) b.down = b.up = false;
    mouseDown_ = mouseUp_ = false;
    scroll_ = 0.0f;
    typed_.clear();
    // Touches that ended last frame are gone; the rest stand still until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    for (auto it = presses_.begin(); it != presses_.end();) {
        // A record goes only when it has no target and its touch is gone, so ended touches must be
        // erased before this loop. After a release both hold at the next BeginFrame. A press that
        // hit nothing has no target either, but its live touch keeps the record and its overUI
        // flag.
        if (!it->second.target && !FindTouch(it->first)) {
            it = presses_.erase(it);
        } else {
            ++it;
        }
    }

    // Moved out first: events that a handler queues during the replay land in the emptied queue_
    // and wait for the next frame.
    std::vector<Event> events = std::move(queue_);
    queue_.clear();
    for (const Event& e : events) {
        switch (e.type) {
            case Event::Type::KeyDown: {
                KeyState& k = keys_[Index(e.key)];
                // Only a change of held makes an edge, so a repeated KeyDown does not fire again.
                // Down and up within one frame leave both edges set and held false.
                if (!k.held) k.down = keyEdges_ = true;
                k.held = true;
                break;
            }
            case Event::Type::KeyUp: {
                KeyState& k = keys_[Index(e.key)];
                if (k.held) k.up = keyEdges_ = true;
                k.held = false;
                break;
            }
            case Event::Type::Scroll:
                scroll_ += e.amount;
                break;
            case Event::Type::Text:
                typed_ += e.text;
                break;
            case Event::Type::MouseDown:
            case Event::Type::MouseUp:
                mousePosition_ = e.position;
                if (IsOtherButton(e.pointer, kOtherButtons)) {
                    KeyState& b = otherButtons_[static_cast<size_t>(e.pointer) - 1];
                    const bool down = e.type == Event::Type::MouseDown;
                    if (down && !b.held) b.down = true;
                    if (!down && b.held) b.up = true;
                    b.held = down;
                }
                break;
            case Event::Type::MouseMove:
                mousePosition_ = e.position;
                break;
            default:
                ApplyPointer(world, e);
                break;
        }
    }
}

glm::vec2 KeyboardDirection(const Input& input) {
    glm::vec2 d(0.0f);
    if (input.GetKey(Key::LeftArrow) || input.GetKey(Key::A)) d.x -= 1;
    if (input.GetKey(Key::RightArrow) || input.GetKey(Key::D)) d.x += 1;
    if (input.GetKey(Key::UpArrow) || input.GetKey(Key::W)) d.y += 1;
    if (input.GetKey(Key::DownArrow) || input.GetKey(Key::S)) d.y -= 1;
    const float length = glm::length(d);
    // Opposite keys cancel out. Up and right together give (1, 1), of length about 1.414, which is
    // scaled to about (0.707, 0.707); zero passes through undivided.
    return length > 1.0f ? d / length : d;
}

}  // namespace calcora

#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace calcora {

class World;
class GameObject;

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Delete,
    Backspace,
    Return,
    Space,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Touch, mouse, key and axis input of one World. The backend (or a test, or the bot) queues
// events between frames; the World applies them at the start of its next frame and delivers
// pointer presses to the UI control under the point, or else to the 3D object under it.
// Every pointer is a touch; pointer 0 is also the mouse.
class Input {
  public:
    // Queued events.
    void PressPointer(glm::vec2 screen, int pointerId = 0);
    void MovePointer(glm::vec2 screen, int pointerId = 0);
    void ReleasePointer(glm::vec2 screen, int pointerId = 0);
    // A press and release at one point within one frame.
    void Tap(glm::vec2 screen, int pointerId = 0);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void Scroll(float amount);
    // The mouse's other buttons (1 the right, 2 the middle) and its moves while no finger is
    // down: they look around the board and are not touches.
    void PressMouseButton(int button, glm::vec2 screen);
    void ReleaseMouseButton(int button, glm::vec2 screen);
    void MoveMouse(glm::vec2 screen);
    void TypeText(std::string_view text);
    // Axes such as "Horizontal"/"Vertical" set by keys or a gamepad; they hold until changed.
    void SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

    // This frame's state.
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    // Keys meant for developers answer only while the developer-keys switch is on.
    bool GetDevKeyDown(Key key) const { return developerKeys && GetKeyDown(key); }
    bool developerKeys = false;

    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    float mouseScrollDelta() const { return scroll_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::string& inputString() const { return typed_; }
    float GetAxis(std::string_view name) const;

    // True while the pointer was pressed on a UI element (so it is not a tap on the board).
    bool IsPointerOverUI(int pointerId = 0) const;
    // The object that took the current press of the pointer, if any.
    GameObject* PressTarget(int pointerId = 0) const;

    // Applied by the World at the start of each frame.
    void BeginFrame(World& world);

  private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    struct Event {
        enum class Type {
            Press,
            Move,
            Release,
            KeyDown,
            KeyUp,
            Scroll,
            Text,
            MouseDown,
            MouseUp,
            MouseMove
        } type;
        int pointer = 0;  // the pointer, or the mouse button
        glm::vec2 position{0.0f};
        Key key = Key::None;
        float amount = 0.0f;
        std::string text;
    };
    struct Press {
        Ref<GameObject> target;  // the object whose behaviours take the press
        bool overUI = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void ApplyPointer(World& world, const Event& event);
    Touch* FindTouch(int id);

    std::vector<Event> queue_;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    // Whether a key went down or up since the last frame: nearly every frame none did, and the
    // whole table needs no clearing then.
    bool keyEdges_ = false;
    std::vector<Touch> touches_;
    std::map<int, Press> presses_;
    std::map<std::string, float, std::less<>> axes_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    static constexpr size_t kOtherButtons = 2;
    std::array<KeyState, kOtherButtons> otherButtons_{};
    glm::vec2 mousePosition_{0.0f};
    float scroll_ = 0.0f;
    std::string typed_;
};

// What a screen point hits: the UI element (and whether one was hit) or the 3D object under it.
struct PointerPick {
    GameObject* handler = nullptr;  // nearest object up the chain with a pointer behaviour
    bool overUI = false;
};
PointerPick PickAt(World& world, glm::vec2 screen);

// The arrow keys and WASD held now, as a direction of length up to 1 (up is positive): what
// the backend puts on the "Horizontal" and "Vertical" axes.
glm::vec2 KeyboardDirection(const Input& input);

}  // namespace calcora

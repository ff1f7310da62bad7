#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

class Graphic;

// A list of callbacks, as a control's "on click" or "on value changed".

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        // A listener may change the list (or destroy the control): call a copy.
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

// Base of the controls: interactable, pressed state for the backend to show, hit gating by
// CanvasGroups.
class Selectable : public Behaviour {
  public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;

    bool HandlesPointer() const override { return true; }
    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // A control hidden mid-press would otherwise stay pressed: its release never arrives.
    void OnDisable() override;

  protected:
    // True when the mouse press of this frame landed on this control, so controls that close on
    // a press elsewhere can tell. (Input forgets the press target once a tap is released.)
    bool pressedThisFrame() const;

  private:
    bool pressed_ = false;
    long pressFrame_ = -1;
};

class Button : public Selectable {
  public:
    Event<> onClick;
    void OnPointerClick(const PointerEvent& event) override;
    // What a tap does, for code that presses the button by name.
    void Press();
};

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of a change.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    // Toggles in one group (same text, same parent): switching one on switches the others off,
    // and a click on the one that is on leaves it on.
    std::string group;
    void OnPointerClick(const PointerEvent& event) override;

  private:
    void SwitchOffGroup();
    bool isOn_ = false;
};

class Slider : public Selectable {
  public:
    Event<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value() const { return value_; }
    void SetValue(float value);  // clamped (and rounded with wholeNumbers); listeners on change
    void SetValueWithoutNotify(float value);
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;

  private:
    float Clamped(float value) const;
    void SetFromScreen(float screenX);
    float value_ = 0.0f;
};

class Dropdown : public Selectable {
  public:
    Event<int> onValueChanged;
    std::vector<std::string> options;
    int value() const { return value_; }
    void SetValue(int index);  // clamped to the options; listeners on change
    void SetValueWithoutNotify(int index);
    bool expanded() const { return expanded_; }
    // A tap opens the list; a tap on an entry (rows below the control) chooses it; a tap on the
    // control itself or a press anywhere else closes it.
    void OnPointerClick(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

    // While expanded, the rows of the list in screen pixels (one row per option, each as tall as
    // the control, stacked below it); the list lies above every canvas and takes hits first.
    Rect ListScreenRect() const;
    Rect OptionScreenRect(int index) const;
    // The option row under a screen point, or -1.
    int OptionAt(glm::vec2 screen) const;

  private:
    int Clamped(int index) const;
    void Open();
    int value_ = 0;
    bool expanded_ = false;
};

class InputField : public Selectable {
  public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    int characterLimit = 0;  // 0: none
    std::string placeholder;
    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    bool isFocused() const { return focused_; }
    void OnPointerClick(const PointerEvent& event) override;
    // Typed text goes in while focused; Return or a tap elsewhere ends the edit.
    void Update() override;

  private:
    void Append(const std::string& typed);
    void EndEdit();
    std::string text_;
    bool focused_ = false;
};

}  // namespace calcora

/*
 * Edits a UTF-8 string from the frame's typed input while the field has focus. A click gives
 * focus, Update appends and erases, and Return or a press elsewhere ends the edit. Limits and
 * erasing work in code points rather than bytes, so that a multi-byte character stays whole.
 */
#include <cstddef>

#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

namespace {
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

// The byte length of the first `limit` characters of text.
size_t PrefixBytes(const std::string& text, size_t limit) {
    // Counts lead bytes and stops at the first one past the limit: for "aéb" and a limit of 2 it
    // returns 3, the offset of b.
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (count == limit) return i;
        ++count;
    }
    return text.size();
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    if (!text.empty()) text.pop_back();
}
}  // namespace

void InputField::SetText(const std::string& value) {
    std::string next = value;
    if (characterLimit > 0) next.resize(PrefixBytes(next, static_cast<size_t>(characterLimit)));
    // Compared after the cut, so a value that differs only beyond the limit raises no event.
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) focused_ = true;
}

void InputField::Update() {
    if (!focused_) return;
    const Input& input = world().input();
    const std::string before = text_;
    Append(input.inputString());
    if (input.GetKeyDown(Key::Backspace)) EraseLastCharacter(text_);
    // Compared with the text before both steps: typing and erasing in one frame raise at most one
    // event, and it comes before onEndEdit.
    if (text_ != before) onValueChanged.Invoke(text_);
    if (input.GetKeyDown(Key::Return) || (input.GetMouseButtonDown(0) && !pressedThisFrame())) {
        EndEdit();
    }
}

void InputField::Append(const std::string& typed) {
    size_t count = CharacterCount(text_);
    const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
    for (size_t i = 0; i < typed.size();) {
        size_t end = i + 1;
        while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
        // Line breaks and other control characters come with keys that have their own meaning.
        const bool control = static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7F;
        if (!control) {
            // At the limit the rest of the typed text is dropped.
            if (limit > 0 && count >= limit) break;
            text_.append(typed, i, end - i);
            ++count;
        }
        i = end;
    }
}

void InputField::EndEdit() {
    focused_ = false;
    onEndEdit.Invoke(text_);
}

}  // namespace calcora

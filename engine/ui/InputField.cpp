// InputField: text goes in one UTF-8 sequence at a time, through the field's rules.
#include "engine/ui/InputField.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The caret is lit for half of each blink and dark for the other half.
constexpr double kCaretBlinkSeconds = 1.0;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is malformed.
size_t SequenceLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) return 0;
    return length;
}

size_t CharacterCount(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

void RemoveLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Calls `each` for every UTF-8 sequence of `text`; malformed bytes are dropped with one warning.
template <class F>
void ForEachCharacter(std::string_view text, F each) {
    bool malformed = false;
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) {
            malformed = true;
            text.remove_prefix(1);
            continue;
        }
        each(text.substr(0, length));
        text.remove_prefix(length);
    }
    if (malformed) Debug::LogWarning("InputField: text with malformed UTF-8 bytes; those bytes were left out");
}

}  // namespace

bool InputField::Append(std::string& current, std::string_view character) const {
    const auto c = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && (c < 0x20 || c == 0x7F)) return false;
    if (characterLimit > 0 && CharacterCount(current) >= static_cast<size_t>(characterLimit)) return false;
    if (contentType != ContentType::Standard) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '-' && current.empty();
        const bool point = contentType == ContentType::DecimalNumber && c == '.' &&
                           current.find('.') == std::string::npos;
        if (character.size() != 1 || !(digit || sign || point)) return false;
    }
    current += character;
    return true;
}

std::string InputField::Filter(std::string_view text) const {
    std::string out;
    ForEachCharacter(text, [&](std::string_view ch) { Append(out, ch); });
    return out;
}

void InputField::SetText(std::string_view text) { Apply(Filter(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Apply(Filter(text), false); }

bool InputField::SetTextFromAutomation(std::string_view text) {
    if (!IsInteractable()) return false;
    ActivateInputField();
    SetText(text);
    DeactivateInputField();
    return true;
}

void InputField::Apply(std::string text, bool notify) {
    if (text == text_) return;
    text_ = std::move(text);
    caretSince_ = Time::unscaledTime;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
    std::string_view rest = typed;
    ForEachCharacter(typed, [&](std::string_view ch) {
        rest.remove_prefix(ch.size());
        if (!focused_) return;  // return or tab ended the edit; the rest of the frame's typing is not ours
        if (ch == "\b") {
            if (text_.empty()) return;
            std::string shorter = text_;
            RemoveLastCharacter(shorter);
            Apply(std::move(shorter), true);
        } else if (ch == "\n" || ch == "\r") {
            DeactivateInputField();
            onSubmit.Invoke(text_);
        } else if (ch == "\t") {
            MoveFocusToNext(rest);
        } else {
            std::string longer = text_;
            if (Append(longer, ch)) Apply(std::move(longer), true);
        }
    });
}

void InputField::MoveFocusToNext(std::string_view typedAfter) {
    InputField* next = nextField;
    if (!next || next == this || !next->IsInteractable()) return;
    DeactivateInputField();
    next->ActivateInputField();
    // What the player typed after the tab goes on in the field the tab moved to.
    if (!typedAfter.empty()) next->Type(typedAfter);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caretSince_ = Time::unscaledTime;
    EnsureCaret();
    EventSystem::SetFocused(this);
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (EventSystem::focusedInputField() == this) EventSystem::SetFocused(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (focusWhenShown) ActivateInputField();
}

void InputField::OnDisable() {
    // Hidden with its panel: the edit ends without a word, as nobody could have seen it end.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::UpdateVisuals() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Awake() { UpdateVisuals(); }

bool InputField::IsCaretShowing() const {
    if (!focused_) return false;
    const double phase = std::fmod(Time::unscaledTime - caretSince_, kCaretBlinkSeconds);
    return phase < kCaretBlinkSeconds / 2;
}

void InputField::EnsureCaret() {
    if (!textComponent) return;
    if (InputCaret* existing = caret_.get(); existing && existing->transform()->parent() == textComponent->transform())
        return;
    GameObject* caretObject = GameObject::Create("Caret", textComponent->transform());
    auto* caret = caretObject->AddComponent<InputCaret>();
    caret->field = this;
    caret->raycastTarget = false;  // clicks on it are clicks on the text, hence on the field
    caret_ = caret;
}

}  // namespace engine

// InputField: a single-line text entry. A click focuses it; while focused it takes the text typed
// each frame (Input::inputString): characters are appended, backspace removes the last one,
// return ends the edit and submits it, tab moves on to `nextField`, and a press anywhere else ends
// the edit too. Every change raises onValueChanged(text); the end of an edit raises
// onEndEdit(text), and return then onSubmit(text), so a form can take return as its OK.
//
// Typed and set text alike pass the field's rules: at most `characterLimit` characters (0: no
// limit; counted in characters, not bytes), and for number content only what can make a number
// (IntegerNumber: digits and a leading minus; DecimalNumber: also one full stop). Line breaks and
// other control characters never enter the text.
//
// `textComponent` shows the text; `placeholder` shows while the text is empty. While focused a
// caret blinks after the text, on unscaled time so it blinks over a paused game too; each change
// of the text shows it solid again, as a player typing expects.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class InputCaret;
class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;
    // The field tab moves the focus to: a form chains its fields in reading order.
    InputField* nextField = nullptr;
    // Takes the focus whenever it is shown, so the player can type at once.
    bool focusWhenShown = false;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;

    const std::string& text() const { return text_; }
    // Replaces the text (after the rules); raises onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // What a player typing `text` into the field does: focus, replace, end the edit. False, and
    // nothing changes, when the field is not interactable.
    bool SetTextFromAutomation(std::string_view text);

    bool isFocused() const { return focused_; }
    // Focused, and in the lit half of the caret's blink.
    bool IsCaretShowing() const;
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit (onEndEdit) when focused

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;

private:
    friend class EventSystem;
    // Replays one frame's typing: characters, '\b' for backspace, '\n' for return, '\t' for tab.
    void Type(std::string_view typed);
    void MoveFocusToNext(std::string_view typedAfter);
    // `text` after the field's rules, as if typed character by character into an empty field.
    std::string Filter(std::string_view text) const;
    // Appends one character (one UTF-8 sequence) when the rules let it in.
    bool Append(std::string& current, std::string_view character) const;
    void Apply(std::string text, bool notify);
    void UpdateVisuals();
    // Gives the text object its caret, once per text object.
    void EnsureCaret();
    std::string text_;
    bool focused_ = false;
    double caretSince_ = 0;  // unscaled time the blink last started lit
    WeakRef<InputCaret> caret_;
};

}  // namespace engine

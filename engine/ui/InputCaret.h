// InputCaret: the blinking bar a focused InputField shows after its text, so the player sees
// where typing goes. The field puts it on a child of its text object, where it shares the text's
// rectangle, and it lays the text out as the drawers do to find where the text ends. It draws
// beside the text and never touches it, so what the player typed stays exactly what was typed.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

class InputCaret : public Graphic {
public:
    WeakRef<InputField> field;

    void AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const override;
};

}  // namespace engine

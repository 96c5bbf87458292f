// GamePlayHud: shows only the HUD that fits the moment. The gameplay components show and hide their
// own objects (the joystick, the selfie and music buttons, the bar, the guidance); this component
// works one layer out, on groups that hold those objects, so every one of their shows and hides
// still holds inside the group that is up:
//   walking      - joystick, selfie, music, the guidance (and the pause button, up in every state);
//   workout      - at the equipment: the two tap buttons, the clock, the repetitions "n / target";
//   bar level    - jogging and swimming: walking's controls, the exercise bar and what fills it;
//   driving      - the guidance and the driving controls only;
//   dialog       - any dialog up: the HUD's groups are hidden behind it.
// Controls that are held down (sprint, the pedals) stay out of the groups: a control hidden under
// the finger never hears it lift. The clock's component stays up too, so it keeps its time and its
// refresh while its face is hidden; only the face's parts (the clock's children) come and go.
// It also marks the moment the repetitions reach the level's target, and writes the repetitions
// done against the target on the results.
//
// Depends on engine/core, engine/ui, game/state, and through its .cpp on game/vehicles and game/media.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class DriveVehicleTPS;
class GamePlayScript;

enum class HudState { Walking, Workout, BarLevel, Driving, Dialog };

class GamePlayHud : public engine::Behaviour {
public:
    GamePlayScript* gamePlayScript = nullptr;
    // The trainee's vehicle boarding: any sequence under way counts as driving.
    DriveVehicleTPS* driver = nullptr;

    // Up in every state but a dialog (the pause button, the workout banners).
    engine::GameObject* playGroup = nullptr;
    engine::GameObject* guidanceGroup = nullptr;
    engine::GameObject* walkingGroup = nullptr;
    engine::GameObject* workoutGroup = nullptr;
    engine::GameObject* barGroup = nullptr;
    // The clock's display, whose children show only during a workout.
    engine::GameObject* clockFace = nullptr;
    // A dialog in front of the game: while it is up the HUD is hidden. The HUD follows it in the
    // very call that shows or hides it, so a control under it is back as soon as it is gone.
    void AddDialog(engine::GameObject* dialog);

    // "/ 30" beside the repetition count.
    engine::Text* repetitionTarget = nullptr;
    // The one-line instruction of the jogging and swimming levels.
    engine::Text* barInstruction = nullptr;
    // Shown once when the count reaches the target; clears itself.
    engine::GameObject* goalReached = nullptr;
    // Our line on the results: the repetitions done against the target.
    engine::Text* resultRepetitions = nullptr;

    HudState state() const { return state_; }

    // The state for the moment, first match: a dialog up, a vehicle boarded, a workout running,
    // a jogging or swimming level, else walking.
    static HudState Decide(bool dialogUp, bool driving, bool workingOut, bool barLevel);
    // The instruction a bar level shows: what the player does next, and what fills the bar.
    static const char* BarInstruction(int levelNo, bool profileDone, bool barShown);

    void Start() override;
    void LateUpdate() override;

    // Brings the HUD to the state of the moment; `closing` is a dialog on its way out.
    void Refresh(const engine::GameObject* closing = nullptr);

private:
    bool AnyDialogUp(const engine::GameObject* closing) const;
    bool Driving() const;
    void Apply(HudState state);
    void ShowTimeLimit();
    void MarkGoal();
    void UpdateBarInstruction();
    void WriteResults();
    int TargetRepetitions() const;

    std::vector<engine::GameObject*> dialogs_;
    int level_ = 1;
    bool started_ = false;
    HudState state_ = HudState::Walking;
    bool applied_ = false;
    bool timeLimitShown_ = false;
    bool goalMarked_ = false;
    bool resultsWritten_ = false;
    bool barInstructionDue_ = true;
    bool barShownBefore_ = false;
};

}  // namespace game

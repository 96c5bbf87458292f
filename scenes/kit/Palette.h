// Palette: the colours of the gym and its screens, picked to read well on a phone in daylight:
// warm light floor and walls, saturated equipment, dark translucent panels with white text.
#pragma once

#include <glm/glm.hpp>

namespace scenes::palette {

// The gym.
inline constexpr glm::vec4 kGround{0.42f, 0.62f, 0.33f, 1.0f};
// Alpha is 1 throughout the gym and people groups, so the scenery hides what stands behind it; the
// see-through colours are all among the screen ones.
inline constexpr glm::vec4 kGymFloor{0.80f, 0.62f, 0.42f, 1.0f};
inline constexpr glm::vec4 kRubberMat{0.22f, 0.24f, 0.27f, 1.0f};
inline constexpr glm::vec4 kWall{0.93f, 0.91f, 0.86f, 1.0f};
inline constexpr glm::vec4 kWallStripe{0.95f, 0.45f, 0.12f, 1.0f};
inline constexpr glm::vec4 kRoof{0.70f, 0.72f, 0.75f, 1.0f};
inline constexpr glm::vec4 kLamp{1.0f, 0.97f, 0.85f, 1.0f};
// Shared between the gym and the screens: the barbell's bar and the wheel hubs in the garage's car
// pictures both use it, so a change shows in both.
inline constexpr glm::vec4 kSteel{0.62f, 0.65f, 0.70f, 1.0f};
inline constexpr glm::vec4 kDarkSteel{0.25f, 0.27f, 0.30f, 1.0f};
inline constexpr glm::vec4 kEquipmentRed{0.85f, 0.18f, 0.16f, 1.0f};
inline constexpr glm::vec4 kEquipmentBlue{0.16f, 0.40f, 0.85f, 1.0f};
// The garage takes this one too, for its podium, its turntable, the cash amount and the word on
// locked cars, so it has to stay readable as text on a dark panel.
inline constexpr glm::vec4 kEquipmentYellow{0.98f, 0.80f, 0.15f, 1.0f};
inline constexpr glm::vec4 kWood{0.55f, 0.36f, 0.20f, 1.0f};
inline constexpr glm::vec4 kDesk{0.30f, 0.34f, 0.42f, 1.0f};
inline constexpr glm::vec4 kPoolTile{0.92f, 0.95f, 0.97f, 1.0f};
inline constexpr glm::vec4 kWater{0.18f, 0.60f, 0.88f, 1.0f};
inline constexpr glm::vec4 kFoam{0.90f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTrack{0.78f, 0.32f, 0.22f, 1.0f};
inline constexpr glm::vec4 kTrackLine{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr glm::vec4 kCone{1.0f, 0.48f, 0.05f, 1.0f};
inline constexpr glm::vec4 kPlant{0.20f, 0.55f, 0.25f, 1.0f};
inline constexpr glm::vec4 kMarker{0.30f, 0.95f, 0.55f, 1.0f};

// People.
inline constexpr glm::vec4 kSkin{0.90f, 0.70f, 0.55f, 1.0f};
inline constexpr glm::vec4 kDarkSkin{0.55f, 0.38f, 0.26f, 1.0f};
inline constexpr glm::vec4 kHair{0.20f, 0.13f, 0.08f, 1.0f};
inline constexpr glm::vec4 kTraineeShirt{0.10f, 0.70f, 0.75f, 1.0f};
inline constexpr glm::vec4 kTraineeShorts{0.13f, 0.17f, 0.36f, 1.0f};
inline constexpr glm::vec4 kOwnerShirt{0.90f, 0.22f, 0.20f, 1.0f};
inline constexpr glm::vec4 kOwnerTrousers{0.15f, 0.15f, 0.17f, 1.0f};
inline constexpr glm::vec4 kShoes{0.96f, 0.96f, 0.96f, 1.0f};
inline constexpr glm::vec4 kPhone{0.08f, 0.08f, 0.10f, 1.0f};
inline constexpr glm::vec4 kFlash{1.0f, 1.0f, 0.90f, 1.0f};

// Screens.
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.15f, 0.88f};
// A dialog's card: opaque, so nothing of the game shows through what it says.
inline constexpr glm::vec4 kCard{0.07f, 0.09f, 0.15f, 1.0f};
// Slightly less see-through than kPanel (0.92 against 0.88) and lighter, so a button face in this
// colour stands out from a dark panel.
inline constexpr glm::vec4 kPanelLight{0.16f, 0.20f, 0.30f, 0.92f};
// Black at 0.55: with ordinary alpha blending, what lies behind keeps 45% of its brightness,
// enough to recognise but clearly out of reach.
inline constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.78f, 0.82f, 0.90f, 1.0f};
inline constexpr glm::vec4 kAccent{1.0f, 0.55f, 0.10f, 1.0f};
inline constexpr glm::vec4 kGo{0.18f, 0.72f, 0.36f, 1.0f};
inline constexpr glm::vec4 kStop{0.88f, 0.26f, 0.24f, 1.0f};
inline constexpr glm::vec4 kCalm{0.20f, 0.48f, 0.92f, 1.0f};
inline constexpr glm::vec4 kButtonDark{0.22f, 0.26f, 0.36f, 1.0f};
// Nearly white, the reverse of the panels, so kText would vanish on it; what is typed there needs
// kFieldText.
inline constexpr glm::vec4 kFieldBackground{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kFieldText{0.08f, 0.10f, 0.16f, 1.0f};
// Lies between kFieldBackground and kFieldText in brightness, so a hint is legible without passing
// for an entry.
inline constexpr glm::vec4 kPlaceholder{0.55f, 0.58f, 0.65f, 1.0f};

}  // namespace scenes::palette

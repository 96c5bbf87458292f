/*
 * Assembles a fixed picture as plain draw lists, without a scene or game objects.
 * BuildShowcaseFrame sets the light and adds two views of the same meshes, a perspective one and a
 * top-down map, then the interface list. Small helpers fill in the draw records, and positions the
 * picture test needs come from the header's constants. The interface coordinates are fixed pixels
 * and do not follow the requested size.
 */
#include "tests/support/ShowcaseFrame.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/matrix_transform.hpp>

namespace support {

using namespace engine;

namespace {

// The matrix applies right to left: a point is scaled, then turned about the vertical axis, then
// moved. The scale thus acts along the mesh's own axes, and the position is not rotated.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
    model = glm::rotate(model, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(model, scale);
}

std::shared_ptr<const Texture2D> Checker() {
    // Built on the first call and shared afterwards, so repeated frames reuse one texture object.
    static const std::shared_ptr<const Texture2D> texture = [] {
        auto checker = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                checker->SetPixel(x, y, (x / 8 + y / 8) % 2 ? glm::vec4(0.95f, 0.95f, 0.95f, 1)
                                                            : glm::vec4(0.55f, 0.25f, 0.75f, 1));
        checker->Apply();
        return checker;
    }();
    return texture;
}

// The ground must stay first, because the map view drops the first entry. The draws hold raw mesh
// pointers, which depend on the shared primitives staying alive.
std::vector<MeshDraw> Scene() {
    return {
        {Mesh::Plane().get(), Place({0, 0, 4}, {300, 1, 300}), {0.42f, 0.55f, 0.38f, 1}},
        {Mesh::Box().get(), Place(Showcase::kRedBoxCentre, {1.5f, 1.5f, 1.5f}, 30), Showcase::kRedBoxColor},
        {Mesh::Sphere().get(), Place({0, 1.0f, 1.0f}, {2, 2, 2}), {0.20f, 0.40f, 0.90f, 1}},
        {Mesh::Capsule().get(), Place({2.3f, 1.0f, 0.5f}, {0.8f, 0.5f, 0.8f}), {0.95f, 0.80f, 0.15f, 1}},
        {Mesh::Cylinder().get(), Place({4.3f, 0.75f, 2.0f}, {1.2f, 0.75f, 1.2f}), {0.60f, 0.30f, 0.75f, 1}},
        // Mirrored by a negative scale: must look the same as an unmirrored box.
        {Mesh::Box().get(), Place({-1.2f, 0.4f, 4.5f}, {-0.8f, 0.8f, 0.8f}, -20), {0.95f, 0.55f, 0.20f, 1}},
        {Mesh::Sphere().get(), Place({-0.9f, 0.6f, -2.2f}, {1.1f, 1.1f, 1.1f}), {0.55f, 0.95f, 0.95f, 0.45f}},
    };
}

UiDraw Panel(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius) {
    UiDraw draw;
    draw.kind = UiDraw::Kind::Panel;
    draw.min = min;
    draw.max = max;
    draw.color = color;
    draw.cornerRadius = radius;
    return draw;
}

UiDraw Text(glm::vec2 min, glm::vec2 max, std::string text, float size, UiTextAlign align,
            glm::vec4 color = glm::vec4(1)) {
    UiDraw draw;
    draw.kind = UiDraw::Kind::Text;
    draw.min = min;
    draw.max = max;
    draw.text = std::move(text);
    draw.fontSize = size;
    draw.align = align;
    draw.color = color;
    return draw;
}

// `amount` is the filled share from 0 to 1. `clockwise` matters for the radial fills; the other
// calls leave it at its default.
UiDraw Fill(glm::vec2 min, glm::vec2 max, glm::vec4 color, UiFill fill, float amount, bool clockwise = true) {
    UiDraw draw;
    draw.kind = UiDraw::Kind::Image;
    draw.min = min;
    draw.max = max;
    draw.color = color;
    draw.fill = fill;
    draw.fillAmount = amount;
    draw.fillClockwise = clockwise;
    return draw;
}

// Lists each backing panel ahead of the text or fill that belongs on it, so keep that order when
// adding entries.
std::vector<UiDraw> Ui() {
    using namespace Showcase;
    std::vector<UiDraw> ui;
    ui.push_back(Panel(kPanelMin, kPanelMax, kPanelColor, kPanelRadius));
    UiDraw title = Text(kPanelTextMin, kPanelTextMax, "LEVEL COMPLETE", 34, UiTextAlign::MiddleCenter);
    title.bold = true;
    ui.push_back(title);

    ui.push_back(Panel(kBarMin, kBarMax, {0, 0, 0, 0.45f}, 6));
    // Covers the same rectangle as the dark track before it. At 0.65 of a 400 pixel width, the
    // fill is 260 pixels long and ends at x = 300 if it grows from the left.
    ui.push_back(Fill(kBarMin, kBarMax, kBarColor, UiFill::Horizontal, kBarFill));

    ui.push_back(Fill(kDialMin, kDialMax, {0, 0, 0, 0.35f}, UiFill::None, 1));
    ui.push_back(Fill(kDialMin, kDialMax, kDialColor, UiFill::Radial360, kDialFill, true));
    // Turns the other way from the dial before it, so both radial directions are in the picture;
    // 0.6 of a circle is 216 degrees.
    ui.push_back(Fill({610, 40}, {730, 160}, {0.95f, 0.30f, 0.45f, 1}, UiFill::Radial360, 0.6f, false));
    ui.push_back(Text({610, 40}, {730, 160}, "60%", 26, UiTextAlign::MiddleCenter));

    UiDraw checker = Fill({750, 40}, {870, 160}, {1, 1, 1, 1}, UiFill::None, 1);
    checker.texture = Checker();
    checker.cornerRadius = 12;
    ui.push_back(checker);

    const glm::vec2 boxMin{900, 40}, boxMax{1240, 220};
    ui.push_back(Panel(boxMin, boxMax, {0.05f, 0.06f, 0.10f, 0.70f}, 10));
    const std::pair<UiTextAlign, const char*> corners[] = {
        {UiTextAlign::UpperLeft, "upper left"},   {UiTextAlign::UpperCenter, "upper"},
        {UiTextAlign::UpperRight, "upper right"}, {UiTextAlign::MiddleLeft, "left"},
        {UiTextAlign::MiddleCenter, "centre"},    {UiTextAlign::MiddleRight, "right"},
        {UiTextAlign::LowerLeft, "lower left"},   {UiTextAlign::LowerCenter, "lower"},
        {UiTextAlign::LowerRight, "lower right"}};
    // Each label gets the same rectangle, the box inset by 10 pixels, or (910, 50) to (1230, 210),
    // so alignment alone sets them apart.
    for (const auto& [align, label] : corners)
        ui.push_back(Text(boxMin + glm::vec2(10), boxMax - glm::vec2(10), label, 18, align, {0.9f, 0.95f, 1, 1}));

    ui.push_back(Panel({40, 500}, {470, 690}, {1, 1, 1, 0.82f}, 14));
    ui.push_back(Text({60, 510}, {450, 680},
                      "Welcome to the gym! Walk to the reception table, meet the owner and tell him your "
                      "name. Café open 7\u201322 \u2014 10 m ahead.",
                      22, UiTextAlign::UpperLeft, {0.10f, 0.12f, 0.16f, 1}));

    UiDraw clipped = Text({490, 640}, {960, 700}, "Clipped at the dashed line", 30, UiTextAlign::MiddleLeft,
                          {1, 0.95f, 0.3f, 1});
    // The text's own rectangle runs on to x = 960 while the clip ends at 760, so a line long
    // enough to pass 760 shows whether clipping works. Only the first two components carry the
    // corner here.
    clipped.clipMin = {490, 640, 0, 0};
    clipped.clipMax = {760, 700, 0, 0};
    ui.push_back(clipped);
    // Marks the clip edge with five dashes, starting at y = 640, 652, 664, 676 and 688, each 6
    // pixels high with a 6 pixel gap.
    for (float y = 640; y < 700; y += 12) ui.push_back(Panel({760, y}, {762, y + 6}, {1, 1, 1, 0.9f}, 0));
    return ui;
}

}  // namespace

// Width and height must be positive, as both projections divide by the height.
RenderFrame BuildShowcaseFrame(int width, int height) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.light.direction = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.55f));

    View main;
    main.view = glm::lookAtLH(glm::vec3(0, 2.6f, -8.5f), glm::vec3(0, 0.9f, 0), glm::vec3(0, 1, 0));
    main.projection = glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height),
                                            0.1f, 200.0f);
    main.draws = Scene();
    frame.views.push_back(main);

    View map;
    // The camera looks straight down, so the usual Y up vector would be parallel to the view
    // direction and give no valid basis. Z serves as up instead, which puts world +Z at the top of
    // the map.
    map.view = glm::lookAtLH(glm::vec3(0, 20, 1), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1));
    // Uses the viewport's size in pixels, not the frame's: at 1280x720 it is 281.6 by 194.4, a
    // ratio of about 1.45. The view then spans about 8.7 units either side and 6 up and down, so
    // shapes are not stretched.
    const float aspect = (Showcase::kMapViewport.z * static_cast<float>(width)) /
                         (Showcase::kMapViewport.w * static_cast<float>(height));
    map.projection = glm::orthoLH_NO(-6.0f * aspect, 6.0f * aspect, -6.0f, 6.0f, 0.1f, 50.0f);
    map.viewport = Showcase::kMapViewport;
    map.clearSky = false;
    map.clearColor = Showcase::kMapClear;
    // A second call gives this view its own list, so the erase below leaves the main view's ground
    // in place.
    map.draws = Scene();
    map.draws.erase(map.draws.begin());  // no ground: the clear colour shows around the shapes
    frame.views.push_back(map);

    frame.ui = Ui();
    return frame;
}

}  // namespace support

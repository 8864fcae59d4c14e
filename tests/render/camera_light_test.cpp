/*
 * Checks the matrices and the light that the renderer hands to the device. The viewpoint and
 * cursor globals are the input of SetupCamera; the recording device keeps the call log and the
 * last matrices, while the pitch and yaw come back through globals. The light depends on the clock
 * instead, which a test sets by hand.
 */
#include <cmath>

#include "fakes/settable_clock.h"
#include "game/game_globals.h"
#include "platform/matrix_math.h"
#include "render_test_support.h"

namespace {

// For the cursor views the eye is (20 * column, height, 20 * row + 100), the height being 220 for
// high and 110 for low: cell (8, 8) seen from high gives (160, 220, 260). The angles are those
// from the eye towards the world origin: 220 over a horizontal distance of 305.3 gives a pitch of
// 35.78 degrees.
struct ViewCase {
    const char* name;
    Viewpoint viewpoint;
    int column, row;
    platform::Vector3 eye;
    float pitch, yaw;  // degrees
};

class CameraTest : public RendererTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraTest, EyeAndAnglesOfEachViewpoint) {
    const ViewCase& c = GetParam();
    g_viewpoint = c.viewpoint;
    g_cursorColumn = c.column;
    g_cursorRow = c.row;

    renderer.SetupCamera(&device);

    const std::vector<std::string> expected = {"SetTransform(WORLD)", "SetTransform(VIEW)",
                                               "SetTransform(PROJECTION)"};
    EXPECT_EQ(device.log, expected);
    EXPECT_NEAR(g_cameraPitch, c.pitch, 0.01);
    EXPECT_NEAR(g_cameraYaw, c.yaw, 0.01);

    // The view takes the eye to the origin of view space.
    const platform::Vector3 atEye = platform::Vec3TransformCoord(c.eye, device.view);
    EXPECT_NEAR(atEye.x, 0.0f, 1e-3);
    EXPECT_NEAR(atEye.y, 0.0f, 1e-3);
    EXPECT_NEAR(atEye.z, 0.0f, 1e-3);
}

// Column zero puts the yaw on the seam between 180 and -180, and the positive value is expected.
// The cell off the board is not clamped: column 40 really gives x = 800. A viewpoint outside the
// enumeration gets the numbers of the overview.
INSTANTIATE_TEST_SUITE_P(
    Viewpoints, CameraTest,
    ::testing::Values(ViewCase{"Overview", Viewpoint::Overview, 3, 4, {150, 375, 160}, 59.68f, -136.85f},
                      ViewCase{"High", Viewpoint::CursorHigh, 8, 8, {160, 220, 260}, 35.78f, -148.39f},
                      ViewCase{"Low", Viewpoint::CursorLow, 8, 8, {160, 110, 260}, 19.81f, -148.39f},
                      ViewCase{"ColumnZero", Viewpoint::CursorHigh, 0, 5, {0, 220, 200}, 47.73f, 180.0f},
                      ViewCase{"OffBoard", Viewpoint::CursorLow, 40, -3, {800, 110, 40}, 7.82f, -92.86f},
                      ViewCase{
                          "Unknown", static_cast<Viewpoint>(7), 8, 8, {150, 375, 160}, 59.68f, -136.85f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RendererTest, TheOverviewShowsTheBoardWithRowsDownAndColumnsRightToLeft) {
    renderer.SetupCamera(&device);
    // The view comes first in the product, as vectors are rows here. Transforming a point with it
    // also divides by w, so the results are screen coordinates from -1 to 1.
    const platform::Matrix viewProjection = platform::MatrixMultiply(device.view, device.projection);
    // This point lies straight below the overview's eye at (150, 375, 160), hence the middle of
    // the screen.
    const platform::Vector3 centre = platform::Vec3TransformCoord({150, 0, 160}, viewProjection);
    const platform::Vector3 cell11 = platform::Vec3TransformCoord({20, 0, 20}, viewProjection);
    const platform::Vector3 cell15 = platform::Vec3TransformCoord({300, 0, 300}, viewProjection);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4);
    // Cell (1, 1): top right. Cell (15, 15): bottom left. All inside the view.
    EXPECT_GT(cell11.x, 0.0f);
    EXPECT_GT(cell11.y, 0.0f);
    EXPECT_LT(cell15.x, 0.0f);
    EXPECT_LT(cell15.y, 0.0f);
    for (const auto& p : {cell11, cell15}) {
        EXPECT_LT(std::fabs(p.x), 1.0f);
        EXPECT_LT(std::fabs(p.y), 1.0f);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_LT(p.z, 1.0f);
    }
}

TEST_F(RendererTest, TheBoardExtentIsFixed) {
    platform::Rect extent;
    renderer.GetBoardExtent(&extent);
    EXPECT_EQ(extent.left, 0);
    // Top is larger than bottom, so code that takes a height as bottom minus top gets -320.
    EXPECT_EQ(extent.top, 320);
    EXPECT_EQ(extent.right, 300);
    EXPECT_EQ(extent.bottom, 0);
}

TEST_F(RendererTest, TheLightTurnsInTheHorizontalPlaneWithTheClock) {
    fakes::SettableClock clock;
    renderer.SetupLight(&device);
    const std::vector<std::string> expected = {"SetLight(0)", "LightEnable(0,TRUE)",
                                               "SetRenderState(LIGHTING,TRUE)",
                                               "SetRenderState(AMBIENT,0x99808080)"};
    EXPECT_EQ(device.log, expected);
    EXPECT_EQ(device.light.type, platform::LightType::Directional);
    EXPECT_FLOAT_EQ(device.light.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(device.light.diffuse.a, 1.0f);
    EXPECT_FLOAT_EQ(device.light.ambient.r, 0.0f);
    EXPECT_FLOAT_EQ(device.light.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(device.light.direction.y, 0.0f);
    EXPECT_FLOAT_EQ(device.light.direction.z, 1.0f);

    clock.SetMilliseconds(3142);  // a quarter turn: pi / 2 at 2000 ms a radian
    renderer.SetupLight(&device);
    // 3142 / 2000 = 1.571 radians; the sine goes to x and the cosine, about -0.0002, to z, which
    // the tolerance has to allow.
    EXPECT_NEAR(device.light.direction.x, 1.0f, 1e-3);
    EXPECT_NEAR(device.light.direction.z, 0.0f, 1e-3);
}

}  // namespace

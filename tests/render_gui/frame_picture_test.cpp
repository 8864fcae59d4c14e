#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fakes/fake_message_box.h"
#include "fakes/settable_clock.h"
#include "game/board_grid.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "platform/assimp/assimp_mesh_reader.h"
#include "platform/gl/gl_graphics_system.h"
#include "platform/image/image_decoder.h"
#include "platform/matrix_math.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "support/game_test.h"
#include "support/gl_window.h"

namespace {

constexpr int kWidth = 850;
constexpr int kHeight = 650;

class FramePictureTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        window_ = std::make_unique<GlTestWindow>(kWidth, kHeight);
        if (!window_->ok()) GTEST_SKIP() << "the display shows no OpenGL";
        ASSERT_EQ(chdir(QUORVANE_SOURCE_DIR), 0);  // the game reads "data\..." from here
        platform::gl::InstallGraphicsSystem();
        platform::SetMeshFileReader(&meshes_);
        platform::SetImageFileDecoder(&images_);

        ASSERT_EQ(renderer_.CreateDevice(window_->handle()), platform::S_OK);
        g_game.ClearInstances();
        g_game.SetTitleBoard();
        g_game.InitCursorAndWorld();
        ASSERT_EQ(renderer_.LoadModels(g_device), platform::S_OK);
        ASSERT_EQ(renderer_.CreateTextFont(g_device), platform::S_OK);
        EXPECT_TRUE(boxes_.boxes().empty());
    }

    void TearDown() override {
        // The device goes while its window is still there.
        GameTest::TearDown();
        platform::SetGraphicsSystemFactory(nullptr);
        platform::SetMeshFileReader(nullptr);
        platform::SetImageFileDecoder(nullptr);
        window_.reset();
    }

    Picture Render(const char* name) {
        Picture picture;
        EXPECT_TRUE(
            platform::gl::CaptureNextPresent(g_device, &picture.rgba, &picture.width, &picture.height));
        renderer_.RenderFrame(g_device);
        picture.SavePng(std::string(QUORVANE_PICTURE_DIR) + "/" + name + ".png");
        return picture;
    }

    // Where a world point lands in the picture from the overview camera.
    static void Project(float x, float y, float z, int* px, int* py) {
        const platform::Matrix view = platform::MatrixLookAtLH({150, 375, 160}, {150, 0, 160}, {0, 0, -1});
        const platform::Matrix projection =
            platform::MatrixPerspectiveFovLH(0.7853982f, 1.3333334f, 1.0f, 1600.0f);
        const platform::Vector3 ndc =
            platform::Vec3TransformCoord({x, y, z}, platform::MatrixMultiply(view, projection));
        *px = static_cast<int>((ndc.x + 1.0f) / 2.0f * kWidth);
        *py = static_cast<int>((1.0f - ndc.y) / 2.0f * kHeight);
    }

    // Puts unit i on the cell, facing along -z, not done.
    static void Place(int i, int column, int row) {
        g_units[i].column = column;
        g_units[i].row = row;
        g_units[i].facing = 0;
        g_units[i].flags &= ~UnitFlag::Done;
        g_units[i].presence = PresenceState::OnBoard;
    }

    Renderer renderer_;
    fakes::FakeMessageBox boxes_;
    fakes::SettableClock clock_;  // the light stands still: the same scene, the same picture
    platform::assimp::AssimpMeshReader meshes_;
    platform::image::FileImageDecoder images_;
    std::unique_ptr<GlTestWindow> window_;
};

TEST_F(FramePictureTest, TheTitleShowsTheTitleBoardAndNoText) {
    g_frameState = GameState::Title;
    const Picture picture = Render("title");
    // The title board's chart fills the middle; no text anywhere at the top.
    const std::uint8_t* middle = picture.At(kWidth / 2 + 150, kHeight / 2 + 150);
    EXPECT_GT(middle[2], middle[0]);
    EXPECT_EQ(picture.CountBright(0, 0, kWidth, 40, 250), 0);
}

TEST_F(FramePictureTest, TheOverviewOfASetUpGameShowsBoardUnitsMarkersAndText) {
    g_game.SetGameBoard();
    g_game.SetupUnits();
    // Every kind of model on the board, both sides.
    int placed = 0;
    int japanShip = -1, alliedShip = -1;
    for (int i = 1; i < kUnitCount && placed < 12; ++i) {  // unit 0 carries the flash
        const Unit& unit = g_units[i];
        if (unit.type == UnitType::Base) continue;
        Place(i, 2 + 2 * (placed % 6), placed < 6 ? 4 : 11);
        if ((unit.flags & UnitFlag::SideMask) == 0 && japanShip < 0) japanShip = i;
        if ((unit.flags & UnitFlag::SideMask) == 1 && alliedShip < 0) alliedShip = i;
        ++placed;
    }
    ASSERT_GE(japanShip, 0);
    ASSERT_GE(alliedShip, 0);
    g_units[japanShip].flags |= UnitFlag::Done;
    for (int c = 6; c <= 9; ++c) g_rangeGrid.At(c, 8) = 1;
    g_cursorColumn = 8;
    g_cursorRow = 8;
    g_cursorInstance.x = 160;
    g_cursorInstance.z = 160;
    g_game.BuildRangeMarkers();
    g_game.BuildUnitInstances();
    g_gameState = GameState::PickUnit;
    g_frameState = GameState::PickUnit;
    g_turn = 1;
    g_phase = 1;
    std::int32_t first = japanShip, second = alliedShip;
    renderer_.AccessPanelUnits(first, second, PanelAccess::Store);

    const Picture picture = Render("overview");

    // The sea of the board fills the middle: blue above red and green.
    int x, y;
    Project(20 * 12, 0, 20 * 7, &x, &y);
    const std::uint8_t* sea = picture.At(x, y);
    EXPECT_GT(sea[2], sea[0] + 40);
    EXPECT_GT(sea[2], sea[1]);
    // The border lies apart from the sea: sandy, more red than blue.
    Project(20 * 16, 0, 20 * 8, &x, &y);
    const std::uint8_t* border = picture.At(x, y);
    EXPECT_GT(border[0], border[2]);
    // The two sides' decks: red for side 0, blue for side 1.
    Project(20.0f * static_cast<float>(g_units[alliedShip].column), 3,
            20.0f * static_cast<float>(g_units[alliedShip].row), &x, &y);
    const std::uint8_t* allied = picture.At(x + 5, y);  // beside the deck's white stripe
    EXPECT_GT(allied[2], allied[0] + 30) << x << "," << y;
    Project(20.0f * static_cast<float>(g_units[japanShip].column), 3,
            20.0f * static_cast<float>(g_units[japanShip].row), &x, &y);
    const std::uint8_t* japanese = picture.At(x + 5, y);
    EXPECT_GT(japanese[0], japanese[2] + 30) << x << "," << y;
    // The status line and both panels: white text where they belong.
    EXPECT_GT(picture.CountBright(10, 10, 400, 24, 200), 150);    // information line
    EXPECT_GT(picture.CountBright(400, 10, 800, 24, 200), 150);   // prompt
    EXPECT_GT(picture.CountBright(260, 50, 410, 125, 200), 150);  // first panel
    EXPECT_GT(picture.CountBright(500, 50, 650, 125, 200), 150);  // second panel
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(FramePictureTest, TheLowViewpointLooksAtTheCursorCellFromNearby) {
    g_game.SetGameBoard();
    g_game.SetupUnits();
    int placed = 0;
    for (int i = 1; i < kUnitCount && placed < 6; ++i) {
        if (g_units[i].type == UnitType::Base) continue;
        Place(i, 5 + placed % 3, 7 + placed / 3);
        g_units[i].facing = placed % 4;
        ++placed;
    }
    g_cursorColumn = 6;
    g_cursorRow = 8;
    g_cursorInstance.x = 120;
    g_cursorInstance.z = 160;
    g_viewpoint = Viewpoint::CursorLow;
    g_game.BuildUnitInstances();
    g_gameState = GameState::PickUnit;
    g_frameState = GameState::PickUnit;

    const Picture picture = Render("cursor_low");

    // Close up, a cell spans far more of the picture than from above: the
    // cursor's white frame round its cell runs over a hundred pixels wide.
    int whiteRun = 0, longest = 0;
    for (int x = 0; x < kWidth; ++x) {
        const std::uint8_t* p = picture.At(x, 358);
        whiteRun = p[0] > 220 && p[1] > 220 && p[2] > 220 ? whiteRun + 1 : 0;
        longest = std::max(longest, whiteRun);
    }
    EXPECT_GT(longest, 80);
    const std::uint8_t* sea = picture.At(20, kHeight - 20);
    EXPECT_GT(sea[2], sea[0] + 40);
    EXPECT_GT(picture.CountBright(10, 10, 400, 24, 200), 150);
}

}  // namespace

namespace {

// A closed box seen from above: its top (red) drawn first, then its bottom
// (blue), which faces away from an eye above it.
class TurnedAwayFacesTest : public FramePictureTest {
protected:
    void SetUp() override {
        FramePictureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const float h = 5.0f;
        const float p[8][3] = {{-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {-h, h, h},
                               {h, -h, -h},  {h, -h, h},  {h, h, -h},  {h, h, h}};
        // Clockwise seen from outside; the bottom last, in a subset of its own.
        const int faces[6][4] = {{2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5},
                                 {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}};
        for (const auto& face : faces) {
            for (const int k : {0, 1, 2, 0, 2, 3}) {
                indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
                const float* q = p[face[k]];
                vertices_.push_back({q[0], q[1], q[2], 0, 1, 0, 0, 0});
            }
        }
        const platform::MeshSubsetRange subsets[2] = {{0, 30}, {30, 6}};
        const platform::MeshGeometry geometry{vertices_.data(), static_cast<std::uint32_t>(vertices_.size()),
                                              indices_.data(),  static_cast<std::uint32_t>(indices_.size()),
                                              subsets,          2};
        ASSERT_EQ(g_device->CreateMesh(geometry, &box_), platform::S_OK);
    }
    void TearDown() override {
        if (box_ != nullptr) box_->Release();
        FramePictureTest::TearDown();
    }

    // The colour at the middle of the picture, the eye at height y looking down.
    const std::uint8_t* Draw(float eyeHeight, bool zWrite, Picture* picture) {
        platform::GraphicsDevice* device = g_device;
        EXPECT_TRUE(
            platform::gl::CaptureNextPresent(device, &picture->rgba, &picture->width, &picture->height));
        device->Clear(0, nullptr, platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f,
                      0);
        device->BeginScene();
        device->SetTransform(platform::TransformState::View,
                             platform::MatrixLookAtLH({0, eyeHeight, 0}, {0, -100, 0}, {0, 0, -1}));
        device->SetTransform(platform::TransformState::Projection,
                             platform::MatrixPerspectiveFovLH(0.7853982f, 1.3333334f, 1.0f, 100.0f));
        device->SetTransform(platform::TransformState::World, platform::MatrixIdentity());
        device->SetRenderState(platform::RenderState::Lighting, 1);
        device->SetRenderState(platform::RenderState::Ambient, 0);
        device->LightEnable(0, false);
        device->SetRenderState(platform::RenderState::ZWriteEnable, zWrite ? 1 : 0);
        device->SetTexture(0, nullptr);
        platform::Material red{};
        red.emissive = {1, 0, 0, 1};
        red.diffuse = {0, 0, 0, 1};
        platform::Material blue = red;
        blue.emissive = {0, 0, 1, 1};
        device->SetMaterial(red);
        box_->DrawSubset(0);
        device->SetMaterial(blue);
        box_->DrawSubset(1);
        device->SetRenderState(platform::RenderState::ZWriteEnable, 1);
        device->EndScene();
        device->Present();
        return picture->At(kWidth / 2, kHeight / 2);
    }

    std::vector<platform::MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    platform::Mesh* box_ = nullptr;
};

// Faces turned away from the eye may be left out only where the box's own
// faces hide them; wherever they would show they are drawn.
TEST_F(TurnedAwayFacesTest, AreDrawnWhereverTheyWouldShow) {
    Picture picture;
    // Depth kept: the top hides the bottom.
    const std::uint8_t* seen = Draw(40.0f, true, &picture);
    EXPECT_GT(seen[0], 200);
    EXPECT_LT(seen[2], 50);
    // Depth not written: the bottom, drawn after the top, lies over it.
    seen = Draw(40.0f, false, &picture);
    EXPECT_LT(seen[0], 50);
    EXPECT_GT(seen[2], 200);
    // The eye inside the box: the bottom faces away and nothing lies before it.
    seen = Draw(0.0f, true, &picture);
    EXPECT_LT(seen[0], 50);
    EXPECT_GT(seen[2], 200);
}

}  // namespace

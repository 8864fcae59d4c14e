/*
 * Renders whole frames from the global scene records and checks the exact calls that reach the
 * device. The fixture fills the mesh table with models named after their slots, so a draw call in
 * the log tells which slot it came from. Tests then fill instance records, unit presence and the
 * frame state, call RenderFrame and read the log, the last quad, the matrices and the texts. The
 * order of calls matters, since blending, depth and lighting states carry over from one draw to
 * the next.
 */
#include <algorithm>
#include <cstring>

#include "game/game_globals.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "game/unit.h"
#include "platform/matrix_math.h"
#include "render_test_support.h"

namespace {

class FrameTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // One named model per slot the scene uses, one subset each.
        for (int slot : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
            const std::string name = std::string("m").append(std::to_string(slot));
            models.Add(name, {""});
            // The device gives this name to the next mesh it makes, so it has to be set before the
            // load.
            device.nextMeshName = name;
            ASSERT_EQ(renderer.LoadMesh(name.c_str(), g_meshes[slot], &device), platform::S_OK);
        }
        ASSERT_EQ(renderer.CreateTextFont(&device), platform::S_OK);
        images.Add("data\\Flash.bmp", 64, 64);
        ASSERT_EQ(renderer.LoadTexture(&g_texFlash, "data\\Flash.bmp", 64, 64, 0, &device), platform::S_OK);
        g_device = &device;
        // Units are drawn by presence, so the tests switch on just those they need.
        for (Unit& unit : g_units) unit.presence = PresenceState::Absent;
        // Drops the calls made while loading, so that the first entry is the first call of the
        // frame.
        device.log.clear();
    }
    void TearDown() override {
        g_device = nullptr;  // the fixture owns it
        RendererTest::TearDown();
    }

    std::vector<std::string> Draws() const {
        std::vector<std::string> draws;
        for (const std::string& line : device.log)
            if (line.rfind("DrawSubset", 0) == 0 || line.rfind("DrawPrimitiveUP", 0) == 0)
                draws.push_back(line);
        return draws;
    }
};

TEST_F(FrameTest, AFrameDrawsTheSceneInOrderThenTheFlashThenTheText) {
    // A record holds a position, three angles and last the mesh slot, here 1 for the model m1.
    g_boardInstances[0] = {160, 0, 160, 3.14159f, 0, 0, 1};
    g_boardInstances[1] = {0, 0, 0, 0, 0, 0, 2};  // never drawn: only the first board record is
    g_rangeMarkers[0] = {40, 5, 180, 3.14159f, 0, 0, 14};
    g_rangeMarkers[1] = {60, 5, 140, 3.14159f, 0, 0, 14};
    g_cursorInstance = {20, 15, 20, 3.14159f, 0, 0, 15};
    g_worldInstance = {0, 0, 0, 0, 0, 0, 16};
    g_units[0].presence = PresenceState::OnBoard;
    g_unitInstances[0] = {100, 1, 120, 0, 0, 0, 9};
    g_doneMarkers[0] = {105, 25, 120, 0, -1.57f, 0, 17};
    // No done marker is filled in for this unit: its marker sets a transform below but draws
    // nothing.
    g_units[3].presence = PresenceState::InCombat;
    g_unitInstances[3] = {40, 1, 40, 0, 0, 0, 12};
    g_units[5].presence = PresenceState::Absent;
    g_unitInstances[5] = {40, 1, 40, 0, 0, 0, 6};  // filled, but absent: not drawn
    g_doneMarkers[5] = {45, 25, 40, 0, 0, 0, 17};
    g_frameState = GameState::PickUnit;
    // This pair chooses the units of the two panels, whose texts are checked at the end.
    std::int32_t first = 3, second = 0;
    renderer.AccessPanelUnits(first, second, PanelAccess::Store);

    renderer.RenderFrame(&device);

    // Each unit is followed by its own done marker, so m17 stands between the two units and not
    // after them.
    const std::vector<std::string> draws = {
        "DrawSubset(m1,0)",  "DrawSubset(m14,0)", "DrawSubset(m14,0)",
        "DrawSubset(m15,0)", "DrawSubset(m16,0)", "DrawSubset(m9,0)",
        "DrawSubset(m17,0)", "DrawSubset(m12,0)", "DrawPrimitiveUP(TRIANGLEFAN,2,24)",
    };
    EXPECT_EQ(Draws(), draws);

    // Clear first, Present last, the light and camera before any model.
    ASSERT_GE(device.log.size(), 4u);
    EXPECT_EQ(device.log.front(), "Clear(0,TARGET|ZBUFFER,0xff000040,1,0)");
    EXPECT_EQ(device.log[1], "BeginScene");
    EXPECT_EQ(device.log[2], "SetLight(0)");
    EXPECT_EQ(device.log.back(), "Present");
    EXPECT_EQ(device.log[device.log.size() - 2], "EndScene");
    // World transforms: camera's identity, 1 board, 289 markers, cursor, world,
    // 2 units with their done markers, the flash.
    EXPECT_EQ(device.Calls("SetTransform(WORLD)").size(), 1u + 1 + 289 + 2 + 4 + 1);

    // The billboard's states, in order, and the text after them.
    const auto at = [&](const std::string& line) {
        return std::find(device.log.begin(), device.log.end(), line) - device.log.begin();
    };
    const auto flash = at("DrawPrimitiveUP(TRIANGLEFAN,2,24)");
    // The six calls directly before the quad. Additive blending and the depth write lock must be
    // in place by then, and the transform comes last.
    const std::vector<std::string> before(device.log.begin() + flash - 6, device.log.begin() + flash);
    const std::vector<std::string> expectedBefore = {
        "SetRenderState(LIGHTING,FALSE)", "SetFVF(XYZ|DIFFUSE|TEX1)", "SetRenderState(ZWRITEENABLE,FALSE)",
        "SetRenderState(DESTBLEND,ONE)",  "SetTexture(0,tex64x64)",   "SetTransform(WORLD)"};
    EXPECT_EQ(before, expectedBefore);
    // Both states are put back before the text, which would otherwise be drawn with the flash's
    // blending.
    const std::vector<std::string> after(device.log.begin() + flash + 1, device.log.begin() + flash + 5);
    const std::vector<std::string> expectedAfter = {"SetRenderState(DESTBLEND,INVSRCALPHA)",
                                                    "SetRenderState(DESTBLEND,INVSRCALPHA)",
                                                    "SetRenderState(ZWRITEENABLE,TRUE)", "DrawText"};
    EXPECT_EQ(after, expectedAfter);
    EXPECT_EQ(device.renderStates[platform::RenderState::ZWriteEnable], 1u);
    EXPECT_EQ(device.renderStates[platform::RenderState::DestBlend], platform::D3DBLEND_INVSRCALPHA);
    // Lighting stays off at the end of a frame; the light setup at the start of the next one turns
    // it on again.
    EXPECT_EQ(device.renderStates[platform::RenderState::Lighting], 0u);

    // Prompt, information line, then the two panels of the pair (3, 0).
    ASSERT_EQ(device.texts.size(), 2u + 14u);
    EXPECT_EQ(device.texts[2].rect.left, 260);
    EXPECT_EQ(device.texts[2].text.substr(device.texts[2].text.size() - 3), "003");
    EXPECT_EQ(device.texts[9].rect.left, 500);
}

TEST_F(FrameTest, TheFlashStandsOnTheFirstUnitFacingTheCamera) {
    // The unit is absent in this test and still carries the flash. Its angles are set to odd
    // values that the expected matrix leaves out, so a flash turned with the unit would fail.
    g_unitInstances[0] = {100, 1, 120, 1.0f, 0.5f, 0.25f, 9};
    const SceneInstance kept = g_unitInstances[0];
    renderer.RenderFrame(&device);

    // The quad: 20 wide and high, standing on its lower edge, white, its top
    // row of coordinates at 1/128.
    ASSERT_EQ(device.lastQuad.size(), 24u);
    EXPECT_FLOAT_EQ(device.lastQuad[0], -10.0f);
    EXPECT_FLOAT_EQ(device.lastQuad[1], 20.0f);
    // 1/128 is half a texel of the 64 pixel texture.
    EXPECT_FLOAT_EQ(device.lastQuad[5], 0.0078125f);
    EXPECT_FLOAT_EQ(device.lastQuad[6 + 0], 10.0f);
    EXPECT_FLOAT_EQ(device.lastQuad[12 + 1], 0.0f);
    std::uint32_t colour;
    // The colour lies in a float's place as raw bits, so it is copied out and not converted.
    std::memcpy(&colour, &device.lastQuad[3], 4);
    EXPECT_EQ(colour, 0xFFFFFFFFu);

    // Scaled by 0.8 in x and y, turned by the camera's angles, moved onto the unit.
    const platform::Matrix expected = platform::MatrixMultiply(
        platform::MatrixMultiply(
            platform::MatrixScaling(0.8f, 0.8f, 1.0f),
            platform::MatrixRotationYawPitchRoll(g_cameraYaw * 3.14159265f / 180.0f,
                                                 g_cameraPitch * 3.14159265f / 180.0f, 0.0f)),
        platform::MatrixTranslation(100, 1, 120));
    // The flash sets the last world transform of the frame, so that is the one the device still
    // holds.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(device.world.m[i][j], expected.m[i][j], 1e-5) << i << j;
    // The flash borrows the unit's position; scaling and turning must not be written back to the
    // record.
    EXPECT_EQ(std::memcmp(&kept, &g_unitInstances[0], sizeof kept), 0);
    EXPECT_EQ(device.stage0, g_texFlash);
    EXPECT_EQ(device.fvf, 0x142u);
}

TEST_F(FrameTest, AFailedBeginSceneDrawsNothingButStillPresents) {
    g_boardInstances[0] = {160, 0, 160, 3.14159f, 0, 0, 1};
    g_frameState = GameState::PickUnit;
    // Drawing, text and EndScene all depend on an opened scene, while Clear and Present lie
    // outside it. The state set above would otherwise produce text.
    device.beginSceneResult = platform::E_FAIL;
    renderer.RenderFrame(&device);
    const std::vector<std::string> expected = {"Clear(0,TARGET|ZBUFFER,0xff000040,1,0)", "BeginScene",
                                               "Present"};
    EXPECT_EQ(device.log, expected);
}

TEST_F(FrameTest, TextIsDrawnOutsideTheTitleAndGameOverOnly) {
    struct Case {
        GameState frameState;
        bool text;
    };
    for (const Case c :
         {Case{GameState::Title, false}, Case{GameState::GameOver, false}, Case{GameState::PickUnit, true},
          Case{GameState::Result, true}, Case{GameState::CpuPhase, true}, Case{GameState::TurnStart, true}}) {
        // Texts pile up from frame to frame, so an earlier round would hide a missing text.
        device.texts.clear();
        g_frameState = c.frameState;
        renderer.RenderFrame(&device);
        EXPECT_EQ(!device.texts.empty(), c.text) << static_cast<int>(c.frameState);
    }
}

TEST_F(FrameTest, RecordsOutsideTheMeshTableDrawNothing) {
    // One slot below the table, one just past its end at 18, and one inside it that holds no mesh.
    g_boardInstances[0] = {0, 0, 0, 0, 0, 0, -5};
    g_cursorInstance = {0, 0, 0, 0, 0, 0, 18};
    g_worldInstance = {0, 0, 0, 0, 0, 0, 3};  // an empty slot
    renderer.RenderFrame(&device);
    EXPECT_TRUE(device.Calls("DrawSubset").empty());
    // The transform is set before the slot is checked, so the bad records still count: 1 + 1 + 289
    // + 2 + 1 = 294, with no share for the absent units.
    EXPECT_EQ(device.Calls("SetTransform(WORLD)").size(), 1u + 1 + 289 + 2 + 1);
}

}  // namespace

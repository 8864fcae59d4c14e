/*
 * Checks how game state becomes the SceneInstance records that describe the scene: boards, cursor,
 * world, range markers, unit models and done markers. A test sets up units, grids, clock,
 * viewpoint or random values, calls the matching build method and reads the global instance
 * arrays. A cell maps to world coordinates as column * 20 for x and row * 20 for z, and unit slots
 * share the index of g_units. The build methods rewrite their arrays on each call, so tests often
 * fill these with junk first to show that stale records go away. The last test covers the panel's
 * stored pair of units instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "board_test_support.h"
#include "fakes/scripted_random.h"
#include "fakes/settable_clock.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Compares raw bytes with a zeroed record, so a single field left over from an earlier build makes
// it false.
bool IsCleared(const SceneInstance& instance) {
    const SceneInstance zero{};
    return std::memcmp(&instance, &zero, sizeof(zero)) == 0;
}

// Leaves yaw and pitch out; tests check those separately where they matter.
void ExpectAt(const SceneInstance& instance, MeshId mesh, float x, float y, float z) {
    EXPECT_EQ(instance.meshIndex, static_cast<std::int32_t>(mesh));
    EXPECT_FLOAT_EQ(instance.x, x);
    EXPECT_FLOAT_EQ(instance.y, y);
    EXPECT_FLOAT_EQ(instance.z, z);
}

// The base fixture is set up first, then the scripted generator becomes the random source, so a
// test decides each draw by queueing values. Both fakes are members and stay alive for the whole
// test body.
class SceneTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        platform::SetRandomSource(&random);
    }
    fakes::SettableClock clock;
    fakes::ScriptedRandom random;
};

TEST_F(SceneTest, StartUpClearsEverythingAndSetsThePresets) {
    // In this list the arrays decay to pointers, so sizeof(array) would give a pointer's size; the
    // byte count is built from kBoardCells instead. The 0x7f filler makes any record that
    // ClearInstances skips show up as not cleared.
    for (auto* array : {g_boardInstances, g_rangeMarkers})
        std::memset(array, 0x7f, sizeof(SceneInstance) * kBoardCells);
    std::memset(g_unitInstances, 0x7f, sizeof(g_unitInstances));
    std::memset(g_doneMarkers, 0x7f, sizeof(g_doneMarkers));
    std::memset(&g_cursorInstance, 0x7f, sizeof(g_cursorInstance));
    std::memset(&g_worldInstance, 0x7f, sizeof(g_worldInstance));

    g_game.ClearInstances();
    for (int i = 0; i < kBoardCells; ++i)
        ASSERT_TRUE(IsCleared(g_boardInstances[i]) && IsCleared(g_rangeMarkers[i]));
    for (int i = 0; i < kUnitCount; ++i)
        ASSERT_TRUE(IsCleared(g_unitInstances[i]) && IsCleared(g_doneMarkers[i]));
    EXPECT_TRUE(IsCleared(g_cursorInstance));
    EXPECT_TRUE(IsCleared(g_worldInstance));

    g_game.SetTitleBoard();
    g_game.InitCursorAndWorld();
    ExpectAt(g_boardInstances[0], MeshId::TitleBoard, 150, 5, 160);
    EXPECT_FLOAT_EQ(g_boardInstances[0].yaw, kPi);
    ExpectAt(g_cursorInstance, MeshId::Cursor, 0, 15, 0);
    EXPECT_FLOAT_EQ(g_cursorInstance.yaw, kPi);
    ExpectAt(g_worldInstance, MeshId::World, 0, 0, 0);
    // The title board takes slot 0 and leaves its neighbour empty.
    EXPECT_TRUE(IsCleared(g_boardInstances[1]));

    // The title click.
    g_game.SetGameBoard();
    // The game board replaces the title board in the same slot, so mesh, x and y change while z
    // and yaw stay as they were.
    ExpectAt(g_boardInstances[0], MeshId::Board, 160, 0, 160);
    EXPECT_FLOAT_EQ(g_boardInstances[0].yaw, kPi);
}

TEST_F(SceneTest, RangeMarkersFollowThePlayableCellsColumnByColumn) {
    std::memset(g_rangeMarkers, 0x7f, sizeof(g_rangeMarkers));  // the last rebuild's leftovers
    // Set before (2, 9) on purpose: the output order has to come from the scan, not from the order
    // of writing.
    g_rangeGrid.At(3, 7) = 2;
    g_rangeGrid.At(2, 9) = -1;  // any value but 0 makes a marker
    g_rangeGrid.At(0, 5) = 4;   // the border never does
    g_rangeGrid.At(7, 16) = 4;

    g_game.BuildRangeMarkers();

    // Column 2 is scanned before column 3, so (2, 9) comes first: x = 2 * 20 = 40, z = 9 * 20 =
    // 180. Markers are packed from slot 0, not placed by cell.
    ExpectAt(g_rangeMarkers[0], MeshId::RangeMarker, 40, 5, 180);
    ExpectAt(g_rangeMarkers[1], MeshId::RangeMarker, 60, 5, 140);
    EXPECT_FLOAT_EQ(g_rangeMarkers[0].yaw, kPi);
    EXPECT_FLOAT_EQ(g_rangeMarkers[0].pitch, 0);
    // The slots behind the last marker still held filler, so the rebuild must clear them as well.
    for (int i = 2; i < kRangeMarkerCount; ++i) ASSERT_TRUE(IsCleared(g_rangeMarkers[i])) << i;

    // With an empty grid the two markers of the previous build have to disappear too.
    g_game.FillGridInterior(g_rangeGrid, 0);
    g_game.BuildRangeMarkers();
    for (const SceneInstance& marker : g_rangeMarkers) ASSERT_TRUE(IsCleared(marker));
}

TEST_F(SceneTest, IdleShipSwaysAndDoneShipCarriesItsMarker) {
    Unit& carrier = PlaceUnit(3, UnitType::Carrier, 1, 5, 6);
    carrier.facing = 2;
    clock.SetMilliseconds(1234);

    g_game.BuildUnitInstances();
    const SceneInstance& model = g_unitInstances[3];
    // Each type has two neighbouring mesh indices, side 0 first: 8 + 1 = 9 for a carrier.
    EXPECT_EQ(model.meshIndex, 9);  // the side-1 carrier
    EXPECT_FLOAT_EQ(model.x, 100);
    // The sway is a sine of the clock in tenths of a second: 1234 ms gives sin(12.34). With an
    // amplitude of 0.8 around 1, the height stays between 0.2 and 1.8.
    EXPECT_FLOAT_EQ(model.y, 1.0f + 0.8f * std::sin(12.34f));
    EXPECT_FLOAT_EQ(model.z, 120);
    EXPECT_FLOAT_EQ(model.yaw, kPi);
    EXPECT_TRUE(IsCleared(g_doneMarkers[3]));

    carrier.flags |= UnitFlag::Done;
    const struct {
        Viewpoint viewpoint;
        float pitch;
    } views[] = {
        {Viewpoint::Overview, -kPi / 2}, {Viewpoint::CursorHigh, -kPi / 4}, {Viewpoint::CursorLow, 0}};
    // The unit stays the same while the viewpoint changes, so the marker's pitch must be worked
    // out again from g_viewpoint in each build. It goes from -90 degrees in the overview to
    // upright at the low view.
    for (const auto& view : views) {
        SCOPED_TRACE(static_cast<int>(view.viewpoint));
        g_viewpoint = view.viewpoint;
        g_game.BuildUnitInstances();
        EXPECT_FLOAT_EQ(g_unitInstances[3].y, 1);  // no sway once done
        ExpectAt(g_doneMarkers[3], MeshId::DoneMarker, 105, 25, 120);
        EXPECT_FLOAT_EQ(g_doneMarkers[3].pitch, view.pitch);
        EXPECT_FLOAT_EQ(g_doneMarkers[3].yaw, 0);
    }
}

TEST_F(SceneTest, ModelsAndMarkersByTypeAndSide) {
    const struct {
        UnitType type;
        std::int32_t side;
        MeshId mesh;
        std::int32_t meshIndex;
        float markerOffset;
        float markerHeight;
    } cases[] = {
        {UnitType::Base, 0, MeshId::Base, 12, 10, 20},
        {UnitType::Base, 1, MeshId::Base, 13, 10, 20},
        {UnitType::Cruiser, 0, MeshId::Cruiser, 6, 5, 25},
        {UnitType::Cruiser, 1, MeshId::Cruiser, 7, 5, 25},
        {UnitType::Carrier, 0, MeshId::Carrier, 8, 5, 25},
        {UnitType::Battleship, 1, MeshId::Battleship, 11, 5, 35},
        {static_cast<UnitType>(7), 0, MeshId::Battleship, 10, 5, 35},  // any other type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meshIndex);
        // Marked done so that the sway is off and the height is exactly 1. Slot 0 is reused, so
        // each case also has to overwrite the model and marker of the one before.
        PlaceUnit(0, c.type, c.side, 8, 7).flags |= UnitFlag::Done;
        g_game.BuildUnitInstances();
        EXPECT_EQ(g_unitInstances[0].meshIndex, c.meshIndex);
        EXPECT_FLOAT_EQ(g_unitInstances[0].x, 160);
        EXPECT_FLOAT_EQ(g_unitInstances[0].y, 1);
        EXPECT_FLOAT_EQ(g_unitInstances[0].z, 140);
        // The marker's offset goes on x alone: a base at x = 160 has it at 170, a ship at 165.
        ExpectAt(g_doneMarkers[0], MeshId::DoneMarker, 160 + c.markerOffset, c.markerHeight, 140);
    }

    // A base that may still act has no sway either; a ship does.
    clock.SetMilliseconds(500);
    PlaceUnit(0, UnitType::Base, 0, 8, 7);
    PlaceUnit(1, UnitType::Cruiser, 0, 9, 7);
    g_game.BuildUnitInstances();
    EXPECT_FLOAT_EQ(g_unitInstances[0].y, 1);
    EXPECT_FLOAT_EQ(g_unitInstances[1].y, 1.0f + 0.8f * std::sin(5.0f));
}

TEST_F(SceneTest, EachUnitSitsAtItsCellWithItsFacing) {
    for (std::int32_t facing = 0; facing < 4; ++facing) {
        // Unit index and facing are the same number here, so units 0 to 3 stand in columns 2 to 5
        // and each shows one quarter turn.
        Unit& unit = PlaceUnit(facing, UnitType::Cruiser, 0, 2 + facing, 11);
        unit.facing = facing;
        unit.flags |= UnitFlag::Done;
    }
    // Parked units are drawn far off the board; an absent one not at all.
    PlaceUnit(10, UnitType::Cruiser, 0, kOffBoardJapan, kOffBoardJapan);
    PlaceUnit(11, UnitType::Cruiser, 1, kOffBoardAllies, kOffBoardAllies);
    PlaceUnit(12, UnitType::Cruiser, 1, 4, 4).presence = PresenceState::Absent;
    // Filler in the absent unit's slot proves that the build clears it and does not merely pass
    // over it.
    std::memset(&g_unitInstances[12], 0x7f, sizeof(SceneInstance));

    g_game.BuildUnitInstances();

    for (std::int32_t facing = 0; facing < 4; ++facing) {
        SCOPED_TRACE(facing);
        EXPECT_FLOAT_EQ(g_unitInstances[facing].x, static_cast<float>((2 + facing) * 20));
        EXPECT_FLOAT_EQ(g_unitInstances[facing].z, 220);
        EXPECT_NEAR(g_unitInstances[facing].yaw, static_cast<float>(facing) * kPi / 2, 1e-5);
    }
    // Parking cells go through the same scaling as board cells: 400 * 20 = 8000 and 1000 * 20 =
    // 20000.
    EXPECT_FLOAT_EQ(g_unitInstances[10].x, 8000);
    EXPECT_FLOAT_EQ(g_unitInstances[10].z, 8000);
    EXPECT_FLOAT_EQ(g_unitInstances[11].x, 20000);
    EXPECT_EQ(g_unitInstances[11].meshIndex, 7);
    EXPECT_TRUE(IsCleared(g_unitInstances[12]));
    EXPECT_TRUE(IsCleared(g_doneMarkers[12]));
    EXPECT_TRUE(IsCleared(g_unitInstances[20]));  // an empty record is absent
}

// The rebuild after each step of a move, as the game step does it.
TEST_F(SceneTest, AfterEachMoveStepTheModelFollowsAndTheMarkersShowThePath) {
    Unit& unit = PlaceUnit(4, UnitType::Cruiser, 1, 5, 5, 3);
    unit.flags |= UnitFlag::Done;  // no sway, so y is exact
    // The range comes first, as the move is then worked out within it. Cursor and destination
    // below give the two ends of the path, (5, 5) and (6, 4).
    g_game.ComputeMoveRange(5, 5, unit, 1);
    g_cursorColumn = 5;
    g_cursorRow = 5;
    g_destColumn = 6;
    g_destRow = 4;

    const struct {
        float x, z, yawDegrees;
    } after[] = {{100, 100, 0}, {100, 100, 0}, {100, 80, 0}, {120, 80, 270}, {120, 80, 180}};
    // The first two calls leave the model at the start. The third takes it one row up to (5, 4),
    // the fourth one column right to (6, 4) at 270 degrees, and the fifth turns it to 180 on the
    // spot. The three path markers are expected from the first call on, so by then the grid holds
    // the path and no longer the whole range.
    for (const auto& expected : after) {
        g_game.RunMove(unit);
        g_game.BuildRangeMarkers();
        g_game.BuildUnitInstances();
        EXPECT_FLOAT_EQ(g_unitInstances[4].x, expected.x);
        EXPECT_FLOAT_EQ(g_unitInstances[4].z, expected.z);
        EXPECT_NEAR(g_unitInstances[4].yaw, expected.yawDegrees * kPi / 180, 1e-5);
        ExpectAt(g_doneMarkers[4], MeshId::DoneMarker, expected.x + 5, 25, expected.z);
        // The path's three cells, column by column: (5, 4), (5, 5), (6, 4).
        ExpectAt(g_rangeMarkers[0], MeshId::RangeMarker, 100, 5, 80);
        ExpectAt(g_rangeMarkers[1], MeshId::RangeMarker, 100, 5, 100);
        ExpectAt(g_rangeMarkers[2], MeshId::RangeMarker, 120, 5, 80);
        EXPECT_TRUE(IsCleared(g_rangeMarkers[3]));
    }
}

TEST_F(SceneTest, ShipsInCombatShakeFromTheDiceGenerator) {
    PlaceUnit(0, UnitType::Battleship, 0, 5, 5).presence = PresenceState::InCombat;
    Unit& enemy = PlaceUnit(1, UnitType::Cruiser, 1, 5, 4);
    enemy.presence = PresenceState::InCombat;
    enemy.flags |= UnitFlag::Done;  // done or not, it draws
    PlaceUnit(2, UnitType::Cruiser, 1, 9, 9);
    // Four values per fighting unit, in the order dx, dy, dz, dh, with unit 0 served before unit
    // 1. Unit 2 is not in combat and must draw nothing, or the count would pass 8. Large values
    // wrap: 45 becomes a dx of 1.5 and 41 a dy of 0.1.
    for (const int r : {29, 19, 30, 0, 45, 41, 7, 59}) random.Queue(r);

    g_game.BuildUnitInstances();

    EXPECT_EQ(random.draws(), 8);
    EXPECT_TRUE(random.exhausted());
    // dx 2.9, dy 1.9, dz 0, dh -45; then dx 1.5, dy 0.1, dz 0.7, dh +42.
    const SceneInstance& a = g_unitInstances[0];
    EXPECT_FLOAT_EQ(a.x, 102.9f);
    // The shake comes on top of the normal height and sway: 1 + 1.9, plus a sine that is 0 at
    // clock 0.
    EXPECT_NEAR(a.y, 2.9f + 0.8f * std::sin(0.0f), 1e-5);
    EXPECT_FLOAT_EQ(a.z, 100);
    EXPECT_FLOAT_EQ(a.yaw, -45 * kPi / 180);
    const SceneInstance& b = g_unitInstances[1];
    EXPECT_FLOAT_EQ(b.x, 101.5f);
    // This unit is done, so no sway is added: 1 + 0.1.
    EXPECT_FLOAT_EQ(b.y, 1.1f);
    EXPECT_FLOAT_EQ(b.z, 80.7f);
    EXPECT_FLOAT_EQ(b.yaw, 42 * kPi / 180);
    ExpectAt(g_doneMarkers[1], MeshId::DoneMarker, 105, 25, 80);  // the marker does not shake
}

TEST_F(SceneTest, PanelPairOperations) {
    Renderer& renderer = g_game.m_renderer;
    std::int32_t first = 4;
    std::int32_t second = 9;
    // The arguments are references used in both directions: Store copies them into the globals and
    // leaves them alone, while reading and clearing write to them.
    renderer.AccessPanelUnits(first, second, PanelAccess::Store);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 9);

    // Start from values that differ from the stored pair, so a read that writes nothing is
    // noticed.
    std::int32_t readFirst = 0;
    std::int32_t readSecond = 0;
    renderer.AccessPanelUnits(readFirst, readSecond, PanelAccess::Read);
    EXPECT_EQ(readFirst, 4);
    EXPECT_EQ(readSecond, 9);
    readFirst = readSecond = 0;
    renderer.AccessPanelUnits(readFirst, readSecond, 77);  // any other value reads
    EXPECT_EQ(readFirst, 4);
    EXPECT_EQ(readSecond, 9);
    // The reads in between must not have changed the stored pair.
    EXPECT_EQ(g_panelUnit, 4);
    EXPECT_EQ(g_panelTarget, 9);

    // Clearing resets the caller's variables together with the globals; -1 stands for no unit.
    renderer.AccessPanelUnits(first, second, PanelAccess::Clear);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(g_panelUnit, -1);
    EXPECT_EQ(g_panelTarget, -1);
}

}  // namespace

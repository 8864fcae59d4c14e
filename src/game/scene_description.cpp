// The scene description: what the renderer draws, rebuilt from the game state
// after every game step.
#include "scene_description.h"

#include <cmath>
#include <cstring>

#include "board_grid.h"
#include "game_frame.h"
#include "game_statics.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/start_values.h"

SceneInstance g_boardInstances[kBoardInstanceCount];
SceneInstance g_rangeMarkers[kRangeMarkerCount];
SceneInstance g_cursorInstance;
SceneInstance g_worldInstance;
SceneInstance g_unitInstances[kUnitCount];
SceneInstance g_doneMarkers[kUnitCount];
// Zero is a valid unit index, so a Clear or Store has to come before the first Read if the panels
// are to start with no unit.
std::int32_t g_panelUnit = 0;
std::int32_t g_panelTarget = 0;

namespace {
// Covers the two single instances and the panel pair; the four arrays are zeroed separately in
// ResetSceneStatics. A new static has to join one of the two places, or it keeps its value through
// a reset.
platform::StartValues s_sceneAtStart{g_cursorInstance, g_worldInstance, g_panelUnit, g_panelTarget};
}  // namespace

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCellSize = 20.0f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Any of the four bits above the side marks a unit as done here.
constexpr std::int32_t kDoneBits = 0xF0;

// The offset is added to the unit's x, but the height is an absolute y, so the marker does not
// follow the model's vertical movement.
struct UnitLook {
    MeshId mesh;
    float markerOffsetX;
    float markerHeight;
};

// Gives the side-0 mesh; BuildUnitInstances steps to the side-1 mesh afterwards. An unknown type
// falls through to the battleship, so it still has something to draw.
UnitLook LookOf(UnitType type) {
    switch (type) {
        case UnitType::Base:
            return {MeshId::Base, 10.0f, 20.0f};
        case UnitType::Cruiser:
            return {MeshId::Cruiser, 5.0f, 25.0f};
        case UnitType::Carrier:
            return {MeshId::Carrier, 5.0f, 25.0f};
        case UnitType::Battleship:
        default:
            return {MeshId::Battleship, 5.0f, 35.0f};
    }
}

// The done marker leans towards the camera: flat under the overview, half
// raised from the high cursor view, upright from the low one.
float DoneMarkerPitch(Viewpoint viewpoint) {
    switch (viewpoint) {
        case Viewpoint::Overview:
            return -kPi / 2.0f;
        case Viewpoint::CursorHigh:
            return -kPi / 4.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

void ResetSceneStatics() {
    s_sceneAtStart.Restore();
    // All-zero bytes form a valid empty instance, with MeshId::None as its mesh.
    std::memset(g_boardInstances, 0, sizeof(g_boardInstances));
    std::memset(g_rangeMarkers, 0, sizeof(g_rangeMarkers));
    std::memset(g_unitInstances, 0, sizeof(g_unitInstances));
    std::memset(g_doneMarkers, 0, sizeof(g_doneMarkers));
}

SceneInstance& GameFrame::ClearInstance(SceneInstance& instance) {
    instance = SceneInstance{};
    return instance;
}

// This removes the board, cursor and world too, and neither Build method brings them back: a
// Set...Board call and InitCursorAndWorld must follow. The panel pair is left alone.
void GameFrame::ClearInstances() {
    for (SceneInstance& instance : g_boardInstances) ClearInstance(instance);
    for (SceneInstance& instance : g_rangeMarkers) ClearInstance(instance);
    ClearInstance(g_cursorInstance);
    ClearInstance(g_worldInstance);
    for (SceneInstance& instance : g_unitInstances) ClearInstance(instance);
    for (SceneInstance& instance : g_doneMarkers) ClearInstance(instance);
}

namespace {

// The board model in the first board record; the other fields keep what
// they hold.
void PlaceBoard(MeshId mesh, float x, float y) {
    SceneInstance& board = g_boardInstances[0];
    board.meshIndex = static_cast<std::int32_t>(mesh);
    board.x = x;
    board.y = y;
    // 160 is 8 * 20, the z of row 8.
    board.z = 160.0f;
    board.yaw = kPi;
}

}  // namespace

// Both boards go into record 0, so setting one replaces the other. The title board's x of 150 lies
// half a cell short of column 8, where the game board stands.
void GameFrame::SetTitleBoard() { PlaceBoard(MeshId::TitleBoard, 150.0f, 5.0f); }

void GameFrame::SetGameBoard() { PlaceBoard(MeshId::Board, 160.0f, 0.0f); }

// Pitch and roll are not written, so they keep what the records held. The cursor's x and z are
// those of cell (0, 0), outside the playable cells, which start at 1.
void GameFrame::InitCursorAndWorld() {
    g_cursorInstance.meshIndex = static_cast<std::int32_t>(MeshId::Cursor);
    g_cursorInstance.x = 0.0f;
    g_cursorInstance.y = 15.0f;
    g_cursorInstance.z = 0.0f;
    g_cursorInstance.yaw = kPi;

    g_worldInstance.meshIndex = static_cast<std::int32_t>(MeshId::World);
    g_worldInstance.x = 0.0f;
    g_worldInstance.y = 0.0f;
    g_worldInstance.z = 0.0f;
    g_worldInstance.yaw = 0.0f;
}

// Clearing first matters because the markers are packed: when fewer cells are marked than last
// time, the leftover records would otherwise still be drawn.
void GameFrame::BuildRangeMarkers() {
    for (SceneInstance& instance : g_rangeMarkers) ClearInstance(instance);
    int next = 0;
    for (std::int32_t column = 1; column < kBoardSize - 1; ++column) {
        for (std::int32_t row = 1; row < kBoardSize - 1; ++row) {
            // Any non-zero value counts, be it the 1 on the acting unit's own cell or a
            // candidate's index + 1. Cell (3, 5) gets its marker at x = 60, z = 100.
            if (g_rangeGrid.At(column, row) == 0) continue;
            SceneInstance& marker = g_rangeMarkers[next++];
            marker.meshIndex = static_cast<std::int32_t>(MeshId::RangeMarker);
            marker.x = static_cast<float>(column) * kCellSize;
            marker.y = 5.0f;
            marker.z = static_cast<float>(row) * kCellSize;
            marker.yaw = kPi;
        }
    }
}

void GameFrame::BuildUnitInstances() {
    for (SceneInstance& instance : g_unitInstances) ClearInstance(instance);
    for (SceneInstance& instance : g_doneMarkers) ClearInstance(instance);

    for (int i = 0; i < kUnitCount; ++i) {
        const Unit& unit = g_units[i];
        // Both records were cleared above, so an absent unit shows neither model nor marker. A
        // parked ship is not absent and gets a model at its off-board position.
        if (unit.presence == PresenceState::Absent) continue;
        SceneInstance& model = g_unitInstances[i];
        const UnitLook look = LookOf(unit.type);

        // Ships in an engagement shake, drawn from the dice's generator; a
        // sinking unit settles and turns. Worked in floats, so that no value
        // of a record can overflow.
        float dx = 0.0f;
        float dy = 0.0f;
        float dz = 0.0f;
        float dh = 0.0f;
        if (unit.presence == PresenceState::InCombat) {
            // Each rebuild takes four numbers for every unit in combat, so an extra rebuild or a
            // changed draw shifts the dice that follow. A remainder of 29 gives dx = 2.9; a
            // remainder of 20 gives dh = (20 - 15) * 3 = 15 degrees.
            dx = static_cast<float>(platform::NextRandom() % 30) / 10.0f;
            dy = static_cast<float>(platform::NextRandom() % 20) / 10.0f;
            dz = static_cast<float>(platform::NextRandom() % 30) / 10.0f;
            dh = static_cast<float>((platform::NextRandom() % 30 - 15) * 3);
        } else if (unit.presence == PresenceState::Sinking) {
            // Both values are proportional to the frame: frame 3 gives dy = 12 and a turn of 180
            // degrees.
            dy = 4.0f * static_cast<float>(unit.animFrame);
            dh = 60.0f * static_cast<float>(unit.animFrame);
        }

        const float x = static_cast<float>(unit.column) * kCellSize;
        const float z = static_cast<float>(unit.row) * kCellSize;
        model.meshIndex = static_cast<std::int32_t>(look.mesh);
        model.x = x + dx;
        model.y = 1.0f + dy;
        model.z = z + dz;
        // The facing and dh are both in degrees, so they are summed before the conversion.
        model.yaw = Radians(static_cast<float>(unit.facing) * 90.0f + dh);

        if ((unit.flags & kDoneBits) != 0) {
            SceneInstance& marker = g_doneMarkers[i];
            marker.meshIndex = static_cast<std::int32_t>(MeshId::DoneMarker);
            // Uses x and z without the shake, so the marker stands still while its unit trembles.
            marker.x = x + look.markerOffsetX;
            marker.y = look.markerHeight;
            marker.z = z;
            // The pitch is fixed at rebuild time, so a change of viewpoint shows on the markers
            // after the next rebuild.
            marker.pitch = DoneMarkerPitch(g_viewpoint);
        } else if (unit.type != UnitType::Base) {
            // Ships that may still act sway on the water.
            const auto t = static_cast<float>(platform::GetClock().Milliseconds() / 100.0);
            // With t in tenths of a second, one swing lasts about 0.63 seconds. A ship at rest
            // moves between y = 0.2 and 1.8, and ships sway together because they read the same
            // clock.
            model.y += 0.8f * std::sin(t);
        }

        // Has to follow the assignment of the mesh above. A side-1 carrier goes from slot 8 to 9,
        // which is why the unit meshes stand two slots apart.
        if (SideOf(unit) == 1) ++model.meshIndex;
    }
}

// The operation decides which way the arguments work: Store reads them, while Clear and Read
// overwrite them. Clear therefore also hands -1 back in both of the caller's variables.
void Renderer::AccessPanelUnits(std::int32_t& first, std::int32_t& second, std::int32_t operation) {
    switch (operation) {
        case PanelAccess::Clear:
            g_panelUnit = -1;
            g_panelTarget = -1;
            first = g_panelUnit;
            second = g_panelTarget;
            break;
        case PanelAccess::Store:
            g_panelUnit = first;
            g_panelTarget = second;
            break;
        default:
            first = g_panelUnit;
            second = g_panelTarget;
            break;
    }
}

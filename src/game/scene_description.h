// The scene description: the fixed arrays of instances that the engine writes
// after each game step and the renderer draws on every tick, and the pair of
// units shown in the two unit panels.
#pragma once

#include <cstdint>

#include "game/board_grid.h"
#include "game/unit.h"

// Models by slot of the mesh table; a side-1 unit uses its model's slot + 1.
// Slots 0, 3, 4 and 5 are empty: an instance with mesh 0 draws nothing.
enum class MeshId : std::int32_t {
    None = 0,
    Board = 1,
    TitleBoard = 2,
    Cruiser = 6,
    Carrier = 8,
    Battleship = 10,
    Base = 12,
    RangeMarker = 14,
    Cursor = 15,
    World = 16,
    DoneMarker = 17,
};

// One drawn object: rotated by yaw, pitch and roll (radians, applied as one
// yaw-pitch-roll rotation) and then moved to (x, y, z). A cell (column, row)
// lies at x = column * 20, z = row * 20; y points up.
struct SceneInstance {
    float x;
    float y;
    float z;
    float yaw;
    float pitch;
    float roll;
    std::int32_t meshIndex;  // a MeshId, + 1 for a side-1 unit
};

static_assert(sizeof(SceneInstance) == 28);

inline constexpr int kBoardInstanceCount = kBoardCells;  // only the first is used
inline constexpr int kRangeMarkerCount = kBoardCells;

extern SceneInstance g_boardInstances[kBoardInstanceCount];
// Packed from the first record, in column-major order of the range grid.
extern SceneInstance g_rangeMarkers[kRangeMarkerCount];
extern SceneInstance g_cursorInstance;
extern SceneInstance g_worldInstance;
// Unit i of g_units at index i.
extern SceneInstance g_unitInstances[kUnitCount];
// The done marker of unit i at index i; cleared while it is not done.
extern SceneInstance g_doneMarkers[kUnitCount];

// The units shown in the first and second panel (-1 for none); read and
// written only through Renderer::AccessPanelUnits.
extern std::int32_t g_panelUnit;
extern std::int32_t g_panelTarget;

// Operations of Renderer::AccessPanelUnits.
namespace PanelAccess {
inline constexpr std::int32_t Clear = 0;
inline constexpr std::int32_t Store = 1;
inline constexpr std::int32_t Read = 2;  // any other value reads as well
}  // namespace PanelAccess

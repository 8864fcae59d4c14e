// The renderer's resources: created at start-up, used by every frame and
// released at exit. Each pointer is null until its object exists and again
// once it is released.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_device.h"
#include "platform/keyboard_device.h"

// One loaded model: subset i is drawn with material i and texture i.
struct MeshSlot {
    platform::Mesh* mesh = nullptr;
    std::unique_ptr<platform::Material[]> materials;
    std::unique_ptr<platform::Texture*[]> textures;  // null where a material has no texture map
    std::uint32_t count = 0;
};

inline constexpr int kMeshSlotCount = 18;

extern platform::GraphicsSystem* g_d3d;
extern platform::GraphicsDevice* g_device;
extern platform::Sprite* g_sprite;
extern MeshSlot g_meshes[kMeshSlotCount];
extern platform::Texture* g_texWater;
extern platform::Texture* g_texSmoke;
extern platform::Texture* g_texFlash;
extern platform::Texture* g_texEPhal;
extern platform::Font* g_font;
extern platform::InputSystem* g_directInput;
extern platform::KeyboardDevice* g_keyboard;

// The camera's angles of the latest frame, in degrees, towards the origin.
extern float g_cameraPitch;
extern float g_cameraYaw;

// The renderer: draws the scene description and the text over it. It holds
// no data of its own; its operations read the game's static data.
#pragma once

#include <cstdint>

#include "platform/graphics_device.h"
#include "platform/window_handle.h"

struct SceneInstance;
struct MeshSlot;

class Renderer {
public:
    // The pair of units shown in the two unit panels: operation 0 clears the
    // pair to -1 and reads it back into first and second, 1 stores first and
    // second as the pair, any other value reads the pair into them.
    void AccessPanelUnits(std::int32_t& first, std::int32_t& second, std::int32_t operation);

    // --- device and resources (created once at start-up, released at exit)

    platform::HResult CreateDevice(platform::WindowHandle window);
    // width or height 0: the file's own size. No retry, no message.
    platform::HResult LoadTexture(platform::Texture** texture, const char* path, std::uint32_t width,
                                  std::uint32_t height, std::uint32_t colorKey,
                                  platform::GraphicsDevice* device);
    // Loads a model and its texture maps into the slot, each also tried
    // behind "..\"; a file missing in both places is reported in a box.
    platform::HResult LoadMesh(const char* path, MeshSlot& slot, platform::GraphicsDevice* device);
    platform::HResult LoadModels(platform::GraphicsDevice* device);
    platform::HResult CreateTextFont(platform::GraphicsDevice* device);
    platform::HResult InitInput(platform::WindowHandle window, platform::InstanceHandle instance);
    void ReleaseInput();
    void ReleaseGraphics();

    // --- camera and light

    // Pitch and yaw (radians) of the direction from eye to target.
    void ComputeViewAngles(platform::Vector3 eye, platform::Vector3 target, float* pitch, float* yaw);
    void GetBoardExtent(platform::Rect* rect);
    void SetupCamera(platform::GraphicsDevice* device);
    void SetupLight(platform::GraphicsDevice* device);

    // --- status line and unit panels

    void GetPanelLineRect(platform::Rect* rect, std::int32_t column, std::int32_t line);
    void DrawPanelText(const platform::Rect& rect, const char* text);
    void DrawUnitPanels(std::int32_t first, std::int32_t second);
    void DrawInfoLine(const char* text);
    void DrawStatus();

    // --- frame drawing

    void DrawFlash(const SceneInstance& instance);
    void RenderFrame(platform::GraphicsDevice* device);
};

// One record of the scene description: placed by its angles and position,
// then each subset of its mesh with its material and texture.
void DrawInstance(platform::GraphicsDevice* device, const SceneInstance& instance);

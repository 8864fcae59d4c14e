// One frame: clear, light and camera, every record of the scene description,
// the flash billboard, the text over the scene, and the presentation.
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "game/unit.h"
#include "platform/matrix_math.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"

namespace {

constexpr std::uint32_t kClearColour = 0xFF000040u;
constexpr std::uint32_t kFlashVertexFormat =
    platform::D3DFVF_XYZ | platform::D3DFVF_DIFFUSE | platform::D3DFVF_TEX1;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// Field order and size must follow kFlashVertexFormat: 12 bytes of position, 4 of colour and 8 of
// texture coordinates, 24 in total with no padding.
struct FlashVertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(FlashVertex) == 24);

void SetInstanceTransform(platform::GraphicsDevice* device, const SceneInstance& instance) {
    const platform::Matrix rotation =
        platform::MatrixRotationYawPitchRoll(instance.yaw, instance.pitch, instance.roll);
    const platform::Matrix translation = platform::MatrixTranslation(instance.x, instance.y, instance.z);
    // With row vectors the left matrix acts first: the mesh turns about its own origin and is then
    // moved.
    device->SetTransform(platform::TransformState::World, platform::MatrixMultiply(rotation, translation));
}

}  // namespace

void DrawInstance(platform::GraphicsDevice* device, const SceneInstance& instance) {
    SetInstanceTransform(device, instance);
    // The scene description holds mesh identifiers only; anything else
    // (a damaged save, say) draws nothing rather than reading past the table.
    if (instance.meshIndex < 0 || instance.meshIndex >= kMeshSlotCount) return;
    const MeshSlot& slot = g_meshes[instance.meshIndex];
    for (std::uint32_t i = 0; i < slot.count; ++i) {
        device->SetMaterial(slot.materials[i]);
        device->SetTexture(0, slot.textures[i]);
        slot.mesh->DrawSubset(i);
    }
}

// Draws on g_device, not on a device passed in, and turns the quad by the angles SetupCamera
// stored for this frame, so it must run after that call. The depth, lighting and vertex format
// states are left to RenderFrame.
void Renderer::DrawFlash(const SceneInstance& instance) {
    if (g_device == nullptr) return;
    // Additive blending: the flash brightens what lies behind it, and black texels leave it
    // unchanged.
    g_device->SetRenderState(platform::RenderState::DestBlend, platform::D3DBLEND_ONE);
    g_device->SetTexture(0, g_texFlash);

    const platform::Matrix rotation = platform::MatrixRotationYawPitchRoll(
        g_cameraYaw * kDegreesToRadians, g_cameraPitch * kDegreesToRadians, 0.0f);
    const platform::Matrix scaling = platform::MatrixScaling(0.8f, 0.8f, 1.0f);
    const platform::Matrix translation = platform::MatrixTranslation(instance.x, instance.y, instance.z);
    g_device->SetTransform(
        platform::TransformState::World,
        platform::MatrixMultiply(platform::MatrixMultiply(scaling, rotation), translation));

    // The bottom edge sits on the instance's position; the quad is 20 by 20 units before scaling
    // and 16 by 16 after it. v starts at 1/128, the centre of the first row of the 64-texel
    // texture.
    const FlashVertex quad[4] = {
        {-10.0f, 20.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0078125f},
        {10.0f, 20.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0078125f},
        {10.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
        {-10.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
    };
    g_device->DrawPrimitiveUP(platform::PrimitiveType::TriangleFan, 2, quad, sizeof(FlashVertex));
    g_device->SetRenderState(platform::RenderState::DestBlend, platform::D3DBLEND_INVSRCALPHA);
}

void Renderer::RenderFrame(platform::GraphicsDevice* device) {
    if (device == nullptr) return;
    device->Clear(0, nullptr, platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    if (!platform::Failed(device->BeginScene())) {
        // Each frame sets the light again because the flash pass below turns lighting off; the
        // camera must come before DrawFlash, which reads its angles.
        SetupLight(device);
        SetupCamera(device);

        DrawInstance(device, g_boardInstances[0]);
        for (const SceneInstance& marker : g_rangeMarkers) DrawInstance(device, marker);
        DrawInstance(device, g_cursorInstance);
        DrawInstance(device, g_worldInstance);
        for (int i = 0; i < kUnitCount; ++i) {
            if (g_units[i].presence == PresenceState::Absent) continue;
            DrawInstance(device, g_unitInstances[i]);
            DrawInstance(device, g_doneMarkers[i]);
        }

        // The flash vertices have no normals, so they are drawn unlit in their own colour.
        device->SetRenderState(platform::RenderState::Lighting, 0);
        device->SetFVF(kFlashVertexFormat);
        // Depth is still tested but not written, so the transparent parts of the flash do not mask
        // anything. Writing goes back on afterwards for the next frame's meshes.
        device->SetRenderState(platform::RenderState::ZWriteEnable, 0);
        DrawFlash(g_unitInstances[0]);
        device->SetRenderState(platform::RenderState::DestBlend, platform::D3DBLEND_INVSRCALPHA);
        device->SetRenderState(platform::RenderState::ZWriteEnable, 1);

        if (g_frameState != GameState::Title && g_frameState != GameState::GameOver) {
            DrawStatus();
            std::int32_t first = -1;
            std::int32_t second = -1;
            AccessPanelUnits(first, second, PanelAccess::Read);
            DrawUnitPanels(first, second);
        }
        device->EndScene();
    }
    device->Present();
}

// The camera of the three viewpoints, its two angles for the billboard, and
// the white directional light that turns with the system time.
#include <algorithm>
#include <cmath>

#include "game/game_globals.h"
#include "platform/clock.h"
#include "platform/matrix_math.h"
#include "platform/start_values.h"
#include "render/render_statics.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"

float g_cameraPitch = 0.0f;
float g_cameraYaw = 0.0f;

namespace {

platform::StartValues s_cameraAtStart{g_cameraPitch, g_cameraYaw};

constexpr float kFieldOfView = 0.7853982f;  // pi / 4
constexpr float kAspect = 1.3333334f;       // 4 / 3, whatever the window's size
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 1600.0f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::uint32_t kAmbient = 0x99808080u;
}  // namespace

void ResetCameraStatics() { s_cameraAtStart.Restore(); }

void Renderer::GetBoardExtent(platform::Rect* rect) { *rect = platform::Rect{0, 320, 300, 0}; }

// Pitch is the arc cosine of the dot product between the unit direction and its horizontal
// projection; yaw is the arc cosine of that projection's z, so it is measured from +z. For the
// overhead camera at (150, 375, 160) and the origin as target this gives about +59.7 degrees of
// pitch and -136.8 of yaw, returned in radians.
void Renderer::ComputeViewAngles(platform::Vector3 eye, platform::Vector3 target, float* pitch, float* yaw) {
    platform::Vector3 d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const platform::Vector3 h = platform::Vec3Normalize({d.x, 0.0f, d.z});
    d = platform::Vec3Normalize(d);

    // Rounding can carry the product of two unit vectors slightly past 1, where acos returns NaN;
    // the clamp prevents that.
    const float c = std::clamp(h.x * d.x + h.y * d.y + h.z * d.z, -1.0f, 1.0f);
    float p = std::acos(c);
    // acos yields 0 to pi without a sign, so the vertical component supplies it: looking down is
    // positive, looking up negative.
    if (d.y > 0.0f) p = -p;

    const float e = std::clamp(h.z, -1.0f, 1.0f);
    float y = std::acos(e);
    if (d.x < 0.0f) y = -y;

    *pitch = p;
    *yaw = y;
}

void Renderer::SetupCamera(platform::GraphicsDevice* device) {
    platform::Vector3 eye;
    platform::Vector3 at;
    switch (g_viewpoint) {
        case Viewpoint::CursorHigh:
        case Viewpoint::CursorLow: {
            // Cells lie 20 units apart, so column 5 puts the camera over x = 100.
            const auto x = static_cast<float>(g_cursorColumn * 20);
            const auto z = static_cast<float>(g_cursorRow * 20);
            const float height = g_viewpoint == Viewpoint::CursorHigh ? 220.0f : 110.0f;
            eye = {x, height, z + 100.0f};
            at = {x, 0.0f, z};
            break;
        }
        default: {
            platform::Rect extent;
            GetBoardExtent(&extent);
            const auto x = static_cast<float>((extent.left + extent.right) / 2);
            const auto z = static_cast<float>((extent.top + extent.bottom) / 2);
            eye = {x, 375.0f, z};
            at = {x, 0.0f, z};
            break;
        }
    }

    // The up vector is -z because the overhead view looks along -y; a y-up vector would be
    // parallel to that and give no valid view matrix.
    const platform::Matrix view = platform::MatrixLookAtLH(eye, at, {0.0f, 0.0f, -1.0f});
    const platform::Matrix projection =
        platform::MatrixPerspectiveFovLH(kFieldOfView, kAspect, kNearPlane, kFarPlane);
    device->SetTransform(platform::TransformState::World, platform::MatrixIdentity());
    device->SetTransform(platform::TransformState::View, view);
    device->SetTransform(platform::TransformState::Projection, projection);

    float pitch = 0.0f;
    float yaw = 0.0f;
    // The angles aim at the origin, not at the looked-at point, so they depend on the eye alone.
    ComputeViewAngles(eye, {0.0f, 0.0f, 0.0f}, &pitch, &yaw);
    g_cameraPitch = pitch * kDegreesPerRadian;
    g_cameraYaw = yaw * kDegreesPerRadian;
}

void Renderer::SetupLight(platform::GraphicsDevice* device) {
    platform::Light light{};
    light.type = platform::LightType::Directional;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};

    // Dividing by 2000 turns the light one radian every two seconds, a full circle in about 12.6
    // seconds.
    const auto t1 = static_cast<float>(static_cast<double>(platform::GetClock().Milliseconds()) / 2000.0);
    const float x = std::sin(t1);
    const auto t2 = static_cast<float>(static_cast<double>(platform::GetClock().Milliseconds()) / 2000.0);
    const float z = std::cos(t2);
    // The two clock reads may differ, so sine and cosine need not form a unit vector until
    // normalised.
    light.direction = platform::Vec3Normalize({x, 0.0f, z});

    device->SetLight(0, light);
    device->LightEnable(0, true);
    device->SetRenderState(platform::RenderState::Lighting, 1);
    device->SetRenderState(platform::RenderState::Ambient, kAmbient);
}

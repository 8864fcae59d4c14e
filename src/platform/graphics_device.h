// The graphics device: the 3D device the renderer draws with, shaped by what
// the game asks of it (fixed-function states, transforms, one light, a
// material, a texture stage, meshes drawn by subset, a vertex array drawn from
// memory, text in a rectangle), with the result codes the game tests.
//
// The graphics system makes devices; a device makes the textures, meshes,
// fonts and sprites it draws. Every object is released with Release().
#pragma once

#include <cstdint>

#include "result_codes.h"
#include "window_handle.h"

namespace platform {

// Result codes of the device (see result_codes.h for the common ones).
inline constexpr HResult D3DERR_NOTAVAILABLE = static_cast<HResult>(0x8876086Au);
inline constexpr HResult D3DERR_INVALIDCALL = static_cast<HResult>(0x8876086Cu);
inline constexpr HResult D3DXERR_INVALIDDATA = static_cast<HResult>(0x88760B59u);
inline constexpr HResult DIERR_NOTINITIALIZED = static_cast<HResult>(0x80070015u);

inline constexpr std::uint32_t kSdkVersion = 32;

// Row vectors, left-handed: a point p goes to p * M.
struct Matrix {
    float m[4][4];
};

struct Vector3 {
    float x, y, z;
};

struct ColorValue {
    float r, g, b, a;
};

struct Material {
    ColorValue diffuse;
    ColorValue ambient;
    ColorValue specular;
    ColorValue emissive;
    float power;
};

enum class LightType : std::int32_t { Point = 1, Spot = 2, Directional = 3 };

struct Light {
    LightType type;
    ColorValue diffuse;
    ColorValue specular;
    ColorValue ambient;
    Vector3 position;
    Vector3 direction;
    float range;
    float falloff;
    float attenuation0;
    float attenuation1;
    float attenuation2;
    float theta;
    float phi;
};

struct Rect {
    std::int32_t left, top, right, bottom;
};

// Render states with the values the game sets.
enum class RenderState : std::int32_t {
    ZEnable = 7,
    ZWriteEnable = 14,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    AlphaBlendEnable = 27,
    Lighting = 137,
    Ambient = 139,
};
inline constexpr std::uint32_t D3DZB_TRUE = 1;
inline constexpr std::uint32_t D3DCULL_NONE = 1;
enum Blend : std::uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum class SamplerState : std::int32_t { MagFilter = 5, MinFilter = 6, MipFilter = 7 };
inline constexpr std::uint32_t D3DTEXF_POINT = 1;
inline constexpr std::uint32_t D3DTEXF_LINEAR = 2;

enum class TextureStageState : std::int32_t { ColorOp = 1, ColorArg1 = 2, ColorArg2 = 3 };
inline constexpr std::uint32_t D3DTOP_MODULATE = 4;
inline constexpr std::uint32_t D3DTA_DIFFUSE = 0;
inline constexpr std::uint32_t D3DTA_TEXTURE = 2;

enum class TransformState : std::int32_t { View = 2, Projection = 3, World = 256 };

enum class PrimitiveType : std::int32_t { TriangleList = 4, TriangleFan = 6 };

// Vertex formats.
inline constexpr std::uint32_t D3DFVF_XYZ = 0x002;
inline constexpr std::uint32_t D3DFVF_DIFFUSE = 0x040;
inline constexpr std::uint32_t D3DFVF_TEX1 = 0x100;

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 1;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 2;

// Text formats.
inline constexpr std::uint32_t DT_CENTER = 0x001;
inline constexpr std::uint32_t DT_NOCLIP = 0x100;

enum class DeviceType : std::int32_t { Hal = 1, Ref = 2 };
inline constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

enum class SwapEffect : std::int32_t { Discard = 1 };
enum class Format : std::int32_t { Unknown = 0, D16 = 80 };

struct PresentParameters {
    std::uint32_t backBufferWidth;   // 0: the client area's width
    std::uint32_t backBufferHeight;  // 0: its height
    Format backBufferFormat;
    std::uint32_t backBufferCount;
    std::uint32_t multiSampleType;
    std::uint32_t multiSampleQuality;
    SwapEffect swapEffect;
    WindowHandle deviceWindow;  // null: the focus window
    std::int32_t windowed;
    std::int32_t enableAutoDepthStencil;
    Format autoDepthStencilFormat;
    std::uint32_t flags;
    std::uint32_t fullScreenRefreshRate;
    std::uint32_t presentationInterval;
};

// A font as the game describes it; the face name is code page 932.
struct FontDescription {
    std::int32_t height;
    std::uint32_t width;
    std::uint32_t weight;
    std::uint32_t mipLevels;
    std::int32_t italic;
    std::uint8_t charSet;
    std::uint8_t outputPrecision;
    std::uint8_t quality;
    std::uint8_t pitchAndFamily;
    char faceName[32];
};
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;

// RGBA pixels, 8 bits each, row by row from the top.
struct ImageView {
    const std::uint8_t* rgba;
    int width;
    int height;
};

// Mesh data in the device's terms: triangles by subset, one subset per
// material of the file, in the file's order.
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

struct MeshSubsetRange {
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

struct MeshGeometry {
    const MeshVertex* vertices;
    std::uint32_t vertexCount;
    const std::uint32_t* indices;
    std::uint32_t indexCount;
    const MeshSubsetRange* subsets;
    std::uint32_t subsetCount;
};

class Unknown {
public:
    virtual void Release() = 0;

protected:
    virtual ~Unknown() = default;
};

class Texture : public Unknown {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class Mesh : public Unknown {
public:
    virtual HResult DrawSubset(std::uint32_t subset) = 0;
    virtual std::uint32_t SubsetCount() const = 0;
};

class Sprite : public Unknown {};

class Font : public Unknown {
public:
    // count -1: up to the terminating NUL. Returns the height of the text.
    virtual int DrawText(Sprite* sprite, const char* text, int count, const Rect* rect, std::uint32_t format,
                         std::uint32_t color) = 0;
};

class GraphicsDevice : public Unknown {
public:
    virtual HResult SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual HResult SetSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) = 0;
    virtual HResult SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                         std::uint32_t value) = 0;
    virtual HResult SetTransform(TransformState state, const Matrix& matrix) = 0;
    virtual HResult SetLight(std::uint32_t index, const Light& light) = 0;
    virtual HResult LightEnable(std::uint32_t index, bool enable) = 0;
    virtual HResult SetMaterial(const Material& material) = 0;
    virtual HResult SetTexture(std::uint32_t stage, Texture* texture) = 0;
    virtual HResult SetFVF(std::uint32_t fvf) = 0;
    virtual HResult DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                                    std::uint32_t stride) = 0;
    virtual HResult Clear(std::uint32_t rectCount, const Rect* rects, std::uint32_t flags,
                          std::uint32_t color, float z, std::uint32_t stencil) = 0;
    virtual HResult BeginScene() = 0;
    virtual HResult EndScene() = 0;
    virtual HResult Present() = 0;
    virtual void SetCursorPosition(int x, int y, std::uint32_t flags) = 0;

    // Resources of this device.
    virtual HResult CreateTexture(const ImageView& image, Texture** texture) = 0;
    virtual HResult CreateMesh(const MeshGeometry& geometry, Mesh** mesh) = 0;
    virtual HResult CreateFont(const FontDescription& description, Font** font) = 0;
    virtual HResult CreateSprite(Sprite** sprite) = 0;
};

class GraphicsSystem : public Unknown {
public:
    virtual HResult CreateDevice(std::uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                                 std::uint32_t behaviorFlags, PresentParameters* parameters,
                                 GraphicsDevice** device) = 0;
};

// The system of the installed factory, or null when none is installed or it
// cannot make one (no display).
GraphicsSystem* CreateGraphicsSystem(std::uint32_t sdkVersion);

using GraphicsSystemFactory = GraphicsSystem* (*)();
void SetGraphicsSystemFactory(GraphicsSystemFactory factory);

}  // namespace platform

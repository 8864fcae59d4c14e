// The OpenGL device: the fixed-function states the game sets, reproduced
// with one small shader program. Draws are gathered into one stream of
// world-space, lit vertices (one directional light plus the ambient colour,
// the material's colours) and handed to OpenGL only when something that the
// rasteriser sees changes (texture, blending, depth, the camera), so
// a frame of several hundred models costs a handful of draw calls: a
// software renderer pays dearly for each one.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/face_planes.h"
#include "platform/gl/gl_context.h"
#include "platform/graphics_device.h"

namespace platform::gl {

struct ShaderProgram {
    GLuint program = 0;
    GLint viewProjection = -1;
    GLint sampler = -1;
};

// The program that modulates a texture by the vertex colour, or (textured
// false) the one that gives the vertex colour alone.
bool BuildShaderProgram(ShaderProgram* program, bool textured);

// One vertex of the stream: world position (or clip position for the text overlay),
// colour as RGBA bytes, texture coordinates.
struct StreamVertex {
    float x, y, z;
    std::uint8_t rgba[4];
    float u, v;
};
static_assert(sizeof(StreamVertex) == 24);

// The box round a mesh's vertices, in its own coordinates.
struct MeshBounds {
    float low[3];
    float high[3];
};

class GlDevice final : public GraphicsDevice {
public:
    GlDevice(const GlContext& context, WindowHandle window, int width, int height);
    bool Initialise();
    ~GlDevice() override;

    HResult SetRenderState(RenderState state, std::uint32_t value) override;
    HResult SetSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) override;
    HResult SetTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
    HResult SetTransform(TransformState state, const Matrix& matrix) override;
    HResult SetLight(std::uint32_t index, const Light& light) override;
    HResult LightEnable(std::uint32_t index, bool enable) override;
    HResult SetMaterial(const Material& material) override;
    HResult SetTexture(std::uint32_t stage, Texture* texture) override;
    HResult SetFVF(std::uint32_t fvf) override;
    HResult DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override;
    HResult Clear(std::uint32_t rectCount, const Rect* rects, std::uint32_t flags, std::uint32_t color,
                  float z, std::uint32_t stencil) override;
    HResult BeginScene() override;
    HResult EndScene() override;
    HResult Present() override;
    void SetCursorPosition(int x, int y, std::uint32_t flags) override;
    HResult CreateTexture(const ImageView& image, Texture** texture) override;
    HResult CreateMesh(const MeshGeometry& geometry, Mesh** mesh) override;
    HResult CreateFont(const FontDescription& description, Font** font) override;
    HResult CreateSprite(Sprite** sprite) override;
    void Release() override { delete this; }

    // For the device's own objects: triangles of a mesh (indices into its
    // vertices), lit with the current material and placed by the world matrix.
    // planes (one a triangle, or null) and bounds let the device leave out
    // the faces of closed parts that turn away from the eye.
    void DrawMeshTriangles(const MeshVertex* vertices, const std::uint32_t* indices, std::uint32_t indexCount,
                           const FacePlane* planes, const MeshBounds& bounds);
    // Text: coverage (one byte a pixel, rows stride apart) in an ARGB colour
    // onto the overlay at (x, y) in pixels from the top left. The overlay is
    // laid over what was drawn before when anything else is drawn, and at
    // the end of the scene: a frame's text costs one quad.
    void BlitCoverage(const std::uint8_t* coverage, int stride, int width, int height, int x, int y,
                      std::uint32_t colour);
    // Tests: the next Present first copies the back buffer into rgba.
    void CaptureNextPresent(std::vector<std::uint8_t>* rgba, int* width, int* height) {
        capture_ = rgba;
        captureWidth_ = width;
        captureHeight_ = height;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void MakeCurrent();

private:
    // What the rasteriser sees; the stream is drawn when it changes.
    struct BatchState {
        GLuint texture;
        std::int32_t zEnable;
        std::int32_t zWrite;
        std::int32_t blend;
        std::uint32_t srcBlend;
        std::uint32_t destBlend;
        Matrix viewProjection;
    };

    // Makes room for count more vertices in a batch of the given state.
    StreamVertex* Reserve(const BatchState& state, std::size_t count);
    BatchState SceneState(GLuint texture, bool opaque) const;
    void Flush();
    void CompositeOverlay();
    void ResizeOverlay();
    void ApplyBlendAndDepth(const BatchState& state);
    // The lit colour of a vertex with this world-space normal.
    void LitColour(float nx, float ny, float nz, std::uint8_t* rgba) const;
    void PrepareLighting();
    // The eye in the coordinates of a mesh placed by the world matrix, when
    // it sees the whole mesh from outside through a perspective projection.
    bool EyeOutside(const MeshBounds& bounds, float* eye) const;

    GlContext context_;
    WindowHandle window_;
    int width_;
    int height_;
    ShaderProgram shader_;
    ShaderProgram untextured_;  // for batches of the white texture
    GLuint streamArray_ = 0;
    GLuint streamBuffer_ = 0;
    GLintptr streamNext_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint overlayTexture_ = 0;
    std::vector<std::uint8_t> overlay_;                                            // RGBA, width_ x height_
    int overlayLeft_ = 0, overlayTop_ = 0, overlayRight_ = 0, overlayBottom_ = 0;  // what holds text

    std::vector<StreamVertex> batch_;
    BatchState batchState_{};

    Matrix world_{};
    Matrix view_{};
    Matrix projection_{};
    Light light_{};
    bool lightEnabled_ = false;
    Material material_{};
    Texture* texture_ = nullptr;
    std::uint32_t fvf_ = 0;
    bool zEnable_ = true;
    bool zWrite_ = true;
    bool alphaBlend_ = false;
    std::uint32_t srcBlend_ = D3DBLEND_ONE;
    std::uint32_t destBlend_ = D3DBLEND_ZERO;
    bool lighting_ = true;
    std::uint32_t ambient_ = 0;
    bool inScene_ = false;

    // The lighting of the current material, worked out once per draw.
    float litBase_[3] = {};
    float litDiffuse_[3] = {};
    float litAlpha_ = 1.0f;
    float toLight_[3] = {};

    std::vector<std::uint8_t>* capture_ = nullptr;
    int* captureWidth_ = nullptr;
    int* captureHeight_ = nullptr;
};

}  // namespace platform::gl

// The OpenGL device: the fixed-function states the game sets, reproduced by
// one shader program (one directional light plus the ambient colour, the
// material's colours, texture modulated by the diffuse colour, blending,
// depth test and write), meshes in buffers of their own, vertex arrays drawn
// from memory through one streaming buffer, and text from a glyph atlas.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "gl_context.h"
#include "platform/graphics_device.h"

namespace platform::gl {

struct ShaderProgram {
    GLuint program = 0;
    GLint worldViewProjection = -1;
    GLint world = -1;
    GLint lighting = -1;
    GLint lightEnabled = -1;
    GLint lightDirection = -1;
    GLint lightDiffuse = -1;
    GLint lightAmbient = -1;
    GLint ambient = -1;
    GLint materialDiffuse = -1;
    GLint materialAmbient = -1;
    GLint materialEmissive = -1;
    GLint hasTexture = -1;
    GLint vertexColour = -1;
    GLint textMode = -1;
    GLint textColour = -1;
    GLint sampler = -1;
};

bool BuildShaderProgram(ShaderProgram* program);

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

    // For the device's own objects.
    void DrawMeshRange(GLuint vertexArray, std::uint32_t firstIndex, std::uint32_t indexCount);
    // Text quads in pixels (x, y, u, v per vertex, 6 a glyph) with the atlas.
    void DrawTextQuads(const float* vertices, std::uint32_t vertexCount, GLuint atlas, std::uint32_t colour);
    void CaptureNextPresent(std::vector<std::uint8_t>* rgba, int* width, int* height) {
        capture_ = rgba;
        captureWidth_ = width;
        captureHeight_ = height;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void MakeCurrent();

private:
    // What the program was last given, to send only what changes.
    struct UniformValues {
        Matrix worldViewProjection;
        Matrix world;
        ColorValue flags;  // lighting, light enabled, vertex colour, texture: 0 or 1
        ColorValue lightDirection;
        ColorValue lightDiffuse;
        ColorValue lightAmbient;
        ColorValue ambient;
        ColorValue materialDiffuse;
        ColorValue materialAmbient;
        ColorValue materialEmissive;
    };

    void ApplyDrawState(bool vertexColour);
    void ApplyBlendAndDepth();

    GlContext context_;
    WindowHandle window_;
    int width_;
    int height_;
    ShaderProgram shader_;
    GLuint streamArray_ = 0;
    GLuint streamBuffer_ = 0;
    GLuint textArray_ = 0;
    GLuint textBuffer_ = 0;
    GLintptr streamNext_ = 0;
    GLintptr textNext_ = 0;
    GLuint whiteTexture_ = 0;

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
    UniformValues uniforms_{};
    bool uniformsValid_ = false;
    GLuint boundTexture_ = 0;
    std::vector<std::uint8_t>* capture_ = nullptr;
    int* captureWidth_ = nullptr;
    int* captureHeight_ = nullptr;
};

}  // namespace platform::gl

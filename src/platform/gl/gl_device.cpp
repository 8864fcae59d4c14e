#include "gl_device.h"

#include <cstring>
#include <vector>

#include "gl_font.h"
#include "platform/matrix_math.h"
#include "platform/native_surface.h"

namespace platform::gl {
namespace {

// The largest vertex array drawn from memory, in bytes; the frame draws a
// four-vertex quad.
constexpr GLsizeiptr kStreamBytes = 64 * 1024;
// Text quads of several frames, written one after the other.
constexpr GLsizeiptr kTextBytes = 1024 * 1024;

// Writes data after what the buffer took before and returns where: a
// buffer the renderer still reads is never waited for. When the buffer is
// full its storage is renewed and writing starts again at 0.
GLintptr StreamUpload(GLuint buffer, GLsizeiptr capacity, GLintptr* next, const void* data, GLsizeiptr bytes,
                      GLsizeiptr alignment) {
    GLintptr at = (*next + alignment - 1) / alignment * alignment;
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    if (at + bytes > capacity) {
        at = 0;
        access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, at, bytes, access);
    if (target == nullptr) return -1;
    std::memcpy(target, data, static_cast<std::size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    *next = at + bytes;
    return at;
}

class GlTexture final : public Texture {
public:
    GlTexture(GLuint name, int width, int height) : name_(name), width_(width), height_(height) {}
    ~GlTexture() override { glDeleteTextures(1, &name_); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Release() override { delete this; }
    GLuint name() const { return name_; }

private:
    GLuint name_;
    int width_;
    int height_;
};

class GlMesh final : public Mesh {
public:
    GlMesh(GlDevice* device, GLuint vertexArray, GLuint vertices, GLuint indices,
           const MeshGeometry& geometry)
        : device_(device),
          vertexArray_(vertexArray),
          vertices_(vertices),
          indices_(indices),
          subsets_(geometry.subsets, geometry.subsets + geometry.subsetCount) {}
    ~GlMesh() override {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }
    HResult DrawSubset(std::uint32_t subset) override {
        if (subset >= subsets_.size()) return D3DERR_INVALIDCALL;
        if (subsets_[subset].indexCount == 0) return S_OK;
        device_->DrawMeshRange(vertexArray_, subsets_[subset].firstIndex, subsets_[subset].indexCount);
        return S_OK;
    }
    std::uint32_t SubsetCount() const override { return static_cast<std::uint32_t>(subsets_.size()); }
    void Release() override { delete this; }

private:
    GlDevice* device_;
    GLuint vertexArray_;
    GLuint vertices_;
    GLuint indices_;
    std::vector<MeshSubsetRange> subsets_;
};

class GlSprite final : public Sprite {
public:
    void Release() override { delete this; }
};

GLenum BlendFactor(std::uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

void Colour4(GLint location, const ColorValue& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void ArgbColour4(GLint location, std::uint32_t argb) {
    glUniform4f(location, static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                static_cast<float>(argb >> 24) / 255.0f);
}

}  // namespace

GlDevice::GlDevice(const GlContext& context, WindowHandle window, int width, int height)
    : context_(context), window_(window), width_(width), height_(height) {
    world_ = view_ = projection_ = MatrixIdentity();
}

bool GlDevice::Initialise() {
    if (!BuildShaderProgram(&shader_)) return false;
    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamBuffer_);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);

    glGenVertexArrays(1, &textArray_);
    glGenBuffers(1, &textBuffer_);
    glBindVertexArray(textArray_);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    glBufferData(GL_ARRAY_BUFFER, kTextBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    boundTexture_ = whiteTexture_;

    glUseProgram(shader_.program);
    glUniform1i(shader_.sampler, 0);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glViewport(0, 0, width_, height_);
    glDisable(GL_CULL_FACE);
    ApplyBlendAndDepth();
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    MakeCurrent();
    if (shader_.program != 0) glDeleteProgram(shader_.program);
    glDeleteVertexArrays(1, &streamArray_);
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &textArray_);
    glDeleteBuffers(1, &textBuffer_);
    glDeleteTextures(1, &whiteTexture_);
    DestroyContext(&context_);
}

void GlDevice::MakeCurrent() {
    if (glXGetCurrentContext() != context_.context)
        glXMakeCurrent(context_.display, context_.window, context_.context);
}

void GlDevice::ApplyBlendAndDepth() {
    if (zEnable_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(zWrite_ ? GL_TRUE : GL_FALSE);
    if (alphaBlend_) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(srcBlend_), BlendFactor(destBlend_));
    } else {
        glDisable(GL_BLEND);
    }
}

HResult GlDevice::SetRenderState(RenderState state, std::uint32_t value) {
    switch (state) {
        case RenderState::ZEnable:
            zEnable_ = value != 0;
            break;
        case RenderState::ZWriteEnable:
            zWrite_ = value != 0;
            break;
        case RenderState::SrcBlend:
            srcBlend_ = value;
            break;
        case RenderState::DestBlend:
            destBlend_ = value;
            break;
        case RenderState::AlphaBlendEnable:
            alphaBlend_ = value != 0;
            break;
        case RenderState::Lighting:
            lighting_ = value != 0;
            return S_OK;
        case RenderState::Ambient:
            ambient_ = value;
            return S_OK;
        case RenderState::CullMode:
            // Only "no culling" is asked for; faces of both windings are drawn.
            if (value == D3DCULL_NONE) glDisable(GL_CULL_FACE);
            return S_OK;
    }
    MakeCurrent();
    ApplyBlendAndDepth();
    return S_OK;
}

HResult GlDevice::SetSamplerState(std::uint32_t, SamplerState, std::uint32_t) {
    // Every texture samples linearly from its one level.
    return S_OK;
}

HResult GlDevice::SetTextureStageState(std::uint32_t, TextureStageState, std::uint32_t) {
    // Stage 0 always modulates the texture by the diffuse colour.
    return S_OK;
}

HResult GlDevice::SetTransform(TransformState state, const Matrix& matrix) {
    switch (state) {
        case TransformState::World:
            world_ = matrix;
            break;
        case TransformState::View:
            view_ = matrix;
            break;
        case TransformState::Projection:
            projection_ = matrix;
            break;
    }
    return S_OK;
}

HResult GlDevice::SetLight(std::uint32_t index, const Light& light) {
    if (index != 0) return D3DERR_INVALIDCALL;
    light_ = light;
    return S_OK;
}

HResult GlDevice::LightEnable(std::uint32_t index, bool enable) {
    if (index != 0) return D3DERR_INVALIDCALL;
    lightEnabled_ = enable;
    return S_OK;
}

HResult GlDevice::SetMaterial(const Material& material) {
    material_ = material;
    return S_OK;
}

HResult GlDevice::SetTexture(std::uint32_t stage, Texture* texture) {
    if (stage != 0) return D3DERR_INVALIDCALL;
    texture_ = texture;
    return S_OK;
}

HResult GlDevice::SetFVF(std::uint32_t fvf) {
    fvf_ = fvf;
    return S_OK;
}

void GlDevice::ApplyDrawState(bool vertexColour) {
    MakeCurrent();
    const Matrix wvp = MatrixMultiply(MatrixMultiply(world_, view_), projection_);
    const Vector3 direction = Vec3Normalize(light_.direction);
    auto* texture = dynamic_cast<GlTexture*>(texture_);
    const auto argb = [](std::uint32_t c, int shift) {
        return static_cast<float>((c >> shift) & 0xFF) / 255.0f;
    };
    const UniformValues values{
        wvp,
        world_,
        {lighting_ ? 1.0f : 0.0f, lightEnabled_ && light_.type == LightType::Directional ? 1.0f : 0.0f,
         vertexColour ? 1.0f : 0.0f, texture != nullptr ? 1.0f : 0.0f},
        {direction.x, direction.y, direction.z, 0.0f},
        light_.diffuse,
        light_.ambient,
        {argb(ambient_, 16), argb(ambient_, 8), argb(ambient_, 0), argb(ambient_, 24)},
        material_.diffuse,
        material_.ambient,
        material_.emissive,
    };
    // Only what changed since the last draw goes to the program: most draws
    // of a frame differ in their world matrix alone.
    if (!uniformsValid_ ||
        std::memcmp(&values.worldViewProjection, &uniforms_.worldViewProjection, sizeof(Matrix)) != 0)
        glUniformMatrix4fv(shader_.worldViewProjection, 1, GL_FALSE, &values.worldViewProjection.m[0][0]);
    if (!uniformsValid_ || std::memcmp(&values.world, &uniforms_.world, sizeof(Matrix)) != 0)
        glUniformMatrix4fv(shader_.world, 1, GL_FALSE, &values.world.m[0][0]);
    if (!uniformsValid_ || std::memcmp(&values.flags, &uniforms_.flags,
                                       sizeof(UniformValues) - offsetof(UniformValues, flags)) != 0) {
        glUniform1i(shader_.lighting, values.flags.r != 0.0f ? 1 : 0);
        glUniform1i(shader_.lightEnabled, values.flags.g != 0.0f ? 1 : 0);
        glUniform1i(shader_.vertexColour, values.flags.b != 0.0f ? 1 : 0);
        glUniform1i(shader_.hasTexture, values.flags.a != 0.0f ? 1 : 0);
        glUniform3f(shader_.lightDirection, values.lightDirection.r, values.lightDirection.g,
                    values.lightDirection.b);
        Colour4(shader_.lightDiffuse, values.lightDiffuse);
        Colour4(shader_.lightAmbient, values.lightAmbient);
        Colour4(shader_.ambient, values.ambient);
        Colour4(shader_.materialDiffuse, values.materialDiffuse);
        Colour4(shader_.materialAmbient, values.materialAmbient);
        Colour4(shader_.materialEmissive, values.materialEmissive);
    }
    uniforms_ = values;
    uniformsValid_ = true;
    const GLuint name = texture != nullptr ? texture->name() : whiteTexture_;
    if (name != boundTexture_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture_ = name;
    }
}

void GlDevice::DrawMeshRange(GLuint vertexArray, std::uint32_t firstIndex, std::uint32_t indexCount) {
    ApplyDrawState(false);
    glBindVertexArray(vertexArray);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
}

HResult GlDevice::DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride) {
    if (vertices == nullptr || primitiveCount == 0) return D3DERR_INVALIDCALL;
    // Positions are always there; a diffuse colour and one set of
    // coordinates follow when the vertex format has them.
    if ((fvf_ & D3DFVF_XYZ) == 0) return D3DERR_INVALIDCALL;
    const bool hasColour = (fvf_ & D3DFVF_DIFFUSE) != 0;
    const bool hasTexCoord = (fvf_ & D3DFVF_TEX1) != 0;
    const std::uint32_t needed = 12 + (hasColour ? 4 : 0) + (hasTexCoord ? 8 : 0);
    if (stride < needed) return D3DERR_INVALIDCALL;
    const std::uint32_t vertexCount =
        type == PrimitiveType::TriangleFan ? primitiveCount + 2 : primitiveCount * 3;
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertexCount) * stride;
    if (bytes > kStreamBytes) return D3DERR_INVALIDCALL;

    ApplyDrawState(hasColour);
    glBindVertexArray(streamArray_);
    const GLintptr at = StreamUpload(streamBuffer_, kStreamBytes, &streamNext_, vertices, bytes, 16);
    if (at < 0) return E_OUTOFMEMORY;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at)));
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    std::uintptr_t offset = static_cast<std::uintptr_t>(at) + 12;
    if (hasColour) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
        offset += 4;
    } else {
        glDisableVertexAttribArray(3);
    }
    if (hasTexCoord) {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
    } else {
        glDisableVertexAttribArray(2);
    }
    glDrawArrays(type == PrimitiveType::TriangleFan ? GL_TRIANGLE_FAN : GL_TRIANGLES, 0,
                 static_cast<GLsizei>(vertexCount));
    glDisableVertexAttribArray(3);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    return S_OK;
}

void GlDevice::DrawTextQuads(const float* vertices, std::uint32_t vertexCount, GLuint atlas,
                             std::uint32_t colour) {
    if (vertexCount == 0) return;
    MakeCurrent();
    glUseProgram(shader_.program);
    // Pixels of the back buffer, origin at the top left.
    Matrix pixels = MatrixIdentity();
    pixels.m[0][0] = 2.0f / static_cast<float>(width_);
    pixels.m[1][1] = -2.0f / static_cast<float>(height_);
    pixels.m[2][2] = 0.5f;
    pixels.m[3][0] = -1.0f;
    pixels.m[3][1] = 1.0f;
    pixels.m[3][2] = 0.5f;
    glUniformMatrix4fv(shader_.worldViewProjection, 1, GL_FALSE, &pixels.m[0][0]);
    glUniform1i(shader_.textMode, 1);
    ArgbColour4(shader_.textColour, colour);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(textArray_);
    constexpr GLsizeiptr kVertexBytes = 4 * sizeof(float);
    const GLintptr at = StreamUpload(textBuffer_, kTextBytes, &textNext_, vertices,
                                     static_cast<GLsizeiptr>(vertexCount) * kVertexBytes, kVertexBytes);
    if (at >= 0)
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at / kVertexBytes), static_cast<GLsizei>(vertexCount));
    glUniform1i(shader_.textMode, 0);
    uniformsValid_ = false;  // the text took the matrix and the texture
    boundTexture_ = atlas;
    ApplyBlendAndDepth();
}

HResult GlDevice::Clear(std::uint32_t, const Rect*, std::uint32_t flags, std::uint32_t color, float z,
                        std::uint32_t) {
    MakeCurrent();
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        glClearDepth(static_cast<double>(z));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);  // a clear writes depth whatever the depth-write state
    glClear(mask);
    glDepthMask(zWrite_ ? GL_TRUE : GL_FALSE);
    return S_OK;
}

HResult GlDevice::BeginScene() {
    if (inScene_) return D3DERR_INVALIDCALL;
    MakeCurrent();
    NativeSurface surface;
    if (GetNativeSurface(window_, &surface) && surface.width > 0 && surface.height > 0 &&
        (surface.width != width_ || surface.height != height_)) {
        width_ = surface.width;
        height_ = surface.height;
        glViewport(0, 0, width_, height_);
    }
    inScene_ = true;
    return S_OK;
}

HResult GlDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return S_OK;
}

HResult GlDevice::Present() {
    MakeCurrent();
    if (capture_ != nullptr) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height_));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        capture_->resize(rows.size());
        for (int y = 0; y < height_; ++y)
            std::memcpy(capture_->data() + static_cast<std::size_t>(y) * stride,
                        &rows[static_cast<std::size_t>(height_ - 1 - y) * stride], stride);
        *captureWidth_ = width_;
        *captureHeight_ = height_;
        capture_ = nullptr;
    }
    glXSwapBuffers(context_.display, context_.window);
    return S_OK;
}

void GlDevice::SetCursorPosition(int, int, std::uint32_t) {
    // The device sets no cursor image of its own; the window system's
    // pointer is the one the player sees.
}

HResult GlDevice::CreateTexture(const ImageView& image, Texture** texture) {
    if (texture == nullptr || image.rgba == nullptr || image.width <= 0 || image.height <= 0)
        return D3DERR_INVALIDCALL;
    MakeCurrent();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return E_OUTOFMEMORY;
    }
    *texture = new GlTexture(name, image.width, image.height);
    return S_OK;
}

HResult GlDevice::CreateMesh(const MeshGeometry& geometry, Mesh** mesh) {
    if (mesh == nullptr) return D3DERR_INVALIDCALL;
    MakeCurrent();
    GLuint buffers[2] = {0, 0};
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertexCount * sizeof(MeshVertex)),
                 geometry.vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indexCount * sizeof(std::uint32_t)), geometry.indices,
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(2, buffers);
        return E_OUTOFMEMORY;
    }
    *mesh = new GlMesh(this, vertexArray, buffers[0], buffers[1], geometry);
    return S_OK;
}

HResult GlDevice::CreateFont(const FontDescription& description, Font** font) {
    if (font == nullptr) return D3DERR_INVALIDCALL;
    MakeCurrent();
    boundTexture_ = 0;  // the font binds its atlas
    return CreateGlFont(this, description, font);
}

HResult GlDevice::CreateSprite(Sprite** sprite) {
    if (sprite == nullptr) return D3DERR_INVALIDCALL;
    *sprite = new GlSprite;
    return S_OK;
}

}  // namespace platform::gl

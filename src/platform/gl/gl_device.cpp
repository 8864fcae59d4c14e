/*
 * Carries out Direct3D-style device calls with OpenGL by gathering triangles in memory and drawing
 * them in batches. The state setters only store values; a draw call moves and lights its vertices
 * on the CPU, packs the remaining state into a BatchState and takes room through Reserve, which
 * flushes the batch when that state differs or the room runs out. Text takes another way:
 * BlitCoverage paints it into a picture in memory, and CompositeOverlay lays that picture over the
 * scene before the next draw, clear or present. Initialise must succeed before anything is drawn,
 * and BeginScene and EndScene must pair.
 */
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/gl_font.h"
#include "platform/matrix_math.h"
#include "platform/native_surface.h"
#include "platform/out_of_memory.h"

namespace platform::gl {
namespace {

// Vertices gathered before they must be drawn (a frame of the game holds
// some tens of thousands), and the ring of buffer storage they go through.
constexpr std::size_t kBatchVertices = 128 * 1024;
// A full batch has to fit in the empty ring, since StreamUpload starts again at 0 without a second
// check. 16 MiB over 131072 vertices leaves room for 128 bytes a vertex; raise both constants
// together.
constexpr GLsizeiptr kStreamBytes = 16 * 1024 * 1024;

// Owns one GL texture name and deletes it with itself. The size and opacity are fixed at creation,
// because the texels are never written again.
class GlTexture final : public Texture {
public:
    GlTexture(GLuint name, int width, int height, bool opaque)
        : name_(name), width_(width), height_(height), opaque_(opaque) {}
    ~GlTexture() override { glDeleteTextures(1, &name_); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Release() override { delete this; }
    GLuint name() const { return name_; }
    // Every texel's alpha is 1.
    bool opaque() const { return opaque_; }

private:
    GLuint name_;
    int width_;
    int height_;
    bool opaque_;
};

// A mesh keeps its triangles in memory: the device places and lights them
// into its stream when a subset is drawn.
class GlMesh final : public Mesh {
public:
    // Copies the geometry, so the caller's arrays may go once this returns. The device is kept as
    // a bare pointer and must outlive every draw of the mesh. Indices and subset ranges are taken
    // as valid here: CreateMesh checks them first.
    GlMesh(GlDevice* device, const MeshGeometry& geometry)
        : device_(device),
          vertices_(geometry.vertices, geometry.vertices + geometry.vertexCount),
          indices_(geometry.indices, geometry.indices + geometry.indexCount),
          subsets_(geometry.subsets, geometry.subsets + geometry.subsetCount),
          planes_(OutwardFacePlanes(geometry)) {
        // The first vertex sets both ends of the box and later ones widen it. The box covers the
        // whole mesh, so a subset is tested against bounds that may be larger than its own. A mesh
        // without vertices keeps an all-zero box.
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            const float p[3] = {vertices_[i].x, vertices_[i].y, vertices_[i].z};
            for (int k = 0; k < 3; ++k) {
                bounds_.low[k] = i == 0 ? p[k] : std::min(bounds_.low[k], p[k]);
                bounds_.high[k] = i == 0 ? p[k] : std::max(bounds_.high[k], p[k]);
            }
        }
    }
    HResult DrawSubset(std::uint32_t subset) override {
        if (subset >= subsets_.size()) return D3DERR_INVALIDCALL;
        const MeshSubsetRange& range = subsets_[subset];
        // A subset's triangles are those of the index array from its first index.
        const FacePlane* planes =
            planes_.empty() || range.firstIndex % 3 != 0 ? nullptr : planes_.data() + range.firstIndex / 3;
        // The planes count triangles, not indices: a subset starting at index 6 begins with plane
        // 2. One that starts inside a triangle, say at index 4, would pair triangles with the
        // wrong planes, so it passes null and is drawn without culling.
        device_->DrawMeshTriangles(vertices_.data(), indices_.data() + range.firstIndex, range.indexCount,
                                   planes, bounds_);
        return S_OK;
    }
    std::uint32_t SubsetCount() const override { return static_cast<std::uint32_t>(subsets_.size()); }
    void Release() override { delete this; }

private:
    GlDevice* device_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<MeshSubsetRange> subsets_;
    std::vector<FacePlane> planes_;  // empty when no part is closed
    MeshBounds bounds_{};
};

// Carries no state and draws nothing by itself; it exists to be created and released.
class GlSprite final : public Sprite {
public:
    void Release() override { delete this; }
};

// Any value without a case of its own, D3DBLEND_ONE among them, becomes GL_ONE.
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

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// ARGB as the game writes colours, into RGBA bytes.
void ArgbBytes(std::uint32_t argb, std::uint8_t* rgba) {
    // For example 0x80FF4020 becomes the bytes FF, 40, 20, 80. Shifting makes the result
    // independent of the machine's byte order.
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

// Writes data after what the buffer took before and returns where: storage
// the renderer may still read is never waited for. When the ring is full its
// storage is renewed and writing starts again at 0.
GLintptr StreamUpload(GLuint buffer, GLintptr* next, const void* data, GLsizeiptr bytes) {
    // Returns -1 when the buffer cannot be mapped, and leaves *next as it was. With *next at
    // 16000000, a write of 1000000 bytes would end past 16777216, so it goes to 0 and *next
    // becomes 1000000.
    GLintptr at = *next;
    // Unsynchronized mapping is right only because this range has not been written since the
    // storage was last renewed, so no pending draw reads it.
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    if (at + bytes > kStreamBytes) {
        at = 0;
        // Pending draws may still read the start of the ring. Invalidating the whole buffer lets
        // the driver give it new storage while those draws keep the old, so the unsynchronized
        // flag must not be used here.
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

}  // namespace

// Makes no GL call; the objects come with Initialise. The device takes over the context and
// destroys it at its own end.
GlDevice::GlDevice(const GlContext& context, WindowHandle window, int width, int height)
    : context_(context), window_(window), width_(width), height_(height) {
    world_ = view_ = projection_ = MatrixIdentity();
}

// Does not call MakeCurrent, so the context must already be current. On false the device must not
// be drawn with, but its destructor still has to run to release the context.
bool GlDevice::Initialise() {
    if (!BuildShaderProgram(&shader_, true) || !BuildShaderProgram(&untextured_, false)) return false;
    // Reserve relies on this capacity: it hands out pointers into the vector, and growth would
    // move them.
    batch_.reserve(kBatchVertices);

    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamBuffer_);
    // The array object has to be bound before the attributes are enabled, since it is what
    // remembers them. Their pointers are left to Flush, because each batch lies elsewhere in the
    // ring.
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // Stands for "no texture": draws without one use this name, and Flush recognises it to choose
    // the program that does not sample.
    const std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // One texel reads the same filtered or not; unfiltered is cheaper to draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    ResizeOverlay();
    glUseProgram(shader_.program);
    glUniform1i(shader_.sampler, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_CULL_FACE);
    // Brings the recorded state and GL's actual state into step before the first draw, as Clear
    // restores the depth mask from batchState_.
    batchState_ = SceneState(whiteTexture_, true);
    ApplyBlendAndDepth(batchState_);
    // GL holds an error until it is read, so this one query covers all the calls above.
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    // Another context may be current on this thread, and the deletes below would then hit its
    // objects. They must also come before DestroyContext, which takes away the context they need.
    MakeCurrent();
    if (shader_.program != 0) glDeleteProgram(shader_.program);
    if (untextured_.program != 0) glDeleteProgram(untextured_.program);
    glDeleteVertexArrays(1, &streamArray_);
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &overlayTexture_);
    DestroyContext(&context_);
}

void GlDevice::MakeCurrent() {
    // Switching contexts is costly and this runs on every flush, so it is skipped when nothing
    // would change.
    if (glXGetCurrentContext() != context_.context)
        glXMakeCurrent(context_.display, context_.window, context_.context);
}

// Sets every switch each time instead of tracking differences, so no earlier GL call can leave a
// stale one. With the depth test off GL writes no depth either, whatever the mask says.
void GlDevice::ApplyBlendAndDepth(const BatchState& state) {
    if (state.zEnable != 0) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn again in the same place covers its first drawing.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state.zWrite != 0 ? GL_TRUE : GL_FALSE);
    if (state.blend != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(state.srcBlend), BlendFactor(state.destBlend));
    } else {
        glDisable(GL_BLEND);
    }
}

// Takes a snapshot of the state that must be the same for a whole batch. World matrix, light and
// material are left out, because they are already worked into the vertices; changing them between
// draws does not split a batch.
GlDevice::BatchState GlDevice::SceneState(GLuint texture, bool opaque) const {
    BatchState state{};
    state.texture = texture;
    state.zEnable = zEnable_ ? 1 : 0;
    state.zWrite = zWrite_ ? 1 : 0;
    // Alpha comes from the texture alone: over an opaque texture (or none)
    // source-alpha blending gives the source itself, and the software
    // renderer then need not read what lies below.
    const bool sourceOver = srcBlend_ == D3DBLEND_SRCALPHA && destBlend_ == D3DBLEND_INVSRCALPHA;
    state.blend = alphaBlend_ && !(sourceOver && opaque) ? 1 : 0;
    // The factors are recorded even with blending off. Two draws that differ only in them
    // therefore land in separate batches.
    state.srcBlend = srcBlend_;
    state.destBlend = destBlend_;
    state.viewProjection = MatrixMultiply(view_, projection_);
    return state;
}

// Draws the gathered vertices with batchState_, which is why that may change only after a flush.
// If the upload fails the batch is dropped, so the vector never grows past its reserved capacity.
void GlDevice::Flush() {
    if (batch_.empty()) return;
    MakeCurrent();
    const auto bytes = static_cast<GLsizeiptr>(batch_.size() * sizeof(StreamVertex));
    const GLintptr at = StreamUpload(streamBuffer_, &streamNext_, batch_.data(), bytes);
    if (at >= 0) {
        glBindVertexArray(streamArray_);
        // With a buffer bound, GL reads these pointers as byte offsets into it, so the batch's
        // place in the ring is added to each field's offset.
        const auto base = static_cast<std::uintptr_t>(at);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<const void*>(base));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(StreamVertex),
                              reinterpret_cast<const void*>(base + offsetof(StreamVertex, rgba)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<const void*>(base + offsetof(StreamVertex, u)));
        const ShaderProgram& program = batchState_.texture == whiteTexture_ ? untextured_ : shader_;
        glUseProgram(program.program);
        // Not transposed: the matrices are stored by rows for row vectors, which is the same
        // memory layout as GL's columns for column vectors.
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &batchState_.viewProjection.m[0][0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchState_.texture);
        ApplyBlendAndDepth(batchState_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    }
    batch_.clear();
}

// Returns room for count vertices at the end of the batch, to be filled before the next Reserve or
// Flush, which may empty it. More than 131072 vertices never fit and give null: 43690 triangles
// (131070 vertices) still pass, 43691 do not.
StreamVertex* GlDevice::Reserve(const BatchState& state, std::size_t count) {
    if (count > kBatchVertices) return nullptr;
    if (state.texture != overlayTexture_) CompositeOverlay();  // text drawn before lies under this
    // Compares raw bytes, so any differing field starts a new batch. The flush must come before
    // the new state is stored, or the waiting vertices would be drawn with the wrong one.
    if (std::memcmp(&state, &batchState_, sizeof state) != 0 || batch_.size() + count > kBatchVertices) {
        Flush();
        batchState_ = state;
    }
    const std::size_t at = batch_.size();
    batch_.resize(at + count);  // within the reserved capacity: no allocation
    return batch_.data() + at;
}

// Works out once per draw what is the same for all its vertices; LitColour then adds only the part
// that depends on the normal. The setters just store light and material, so each lit draw must
// call this before LitColour.
void GlDevice::PrepareLighting() {
    const float ambient[3] = {static_cast<float>((ambient_ >> 16) & 0xFF) / 255.0f,
                              static_cast<float>((ambient_ >> 8) & 0xFF) / 255.0f,
                              static_cast<float>(ambient_ & 0xFF) / 255.0f};
    // Without an enabled directional light only the emissive and global ambient parts remain, and
    // the zero diffuse part makes toLight_ irrelevant.
    const bool light = lightEnabled_ && light_.type == LightType::Directional;
    const float lightAmbient[3] = {light_.ambient.r, light_.ambient.g, light_.ambient.b};
    const float matAmbient[3] = {material_.ambient.r, material_.ambient.g, material_.ambient.b};
    const float matDiffuse[3] = {material_.diffuse.r, material_.diffuse.g, material_.diffuse.b};
    const float matEmissive[3] = {material_.emissive.r, material_.emissive.g, material_.emissive.b};
    const float lightDiffuse[3] = {light_.diffuse.r, light_.diffuse.g, light_.diffuse.b};
    for (int i = 0; i < 3; ++i) {
        litBase_[i] =
            matEmissive[i] + ambient[i] * matAmbient[i] + (light ? lightAmbient[i] * matAmbient[i] : 0.0f);
        litDiffuse_[i] = light ? lightDiffuse[i] * matDiffuse[i] : 0.0f;
    }
    litAlpha_ = material_.diffuse.a;
    const Vector3 direction = Vec3Normalize(light_.direction);
    // The light's direction says where it travels; turned round, its product with a normal is
    // positive for faces towards the light. A light going (0, -1, 0) gives (0, 1, 0), so an upward
    // normal is fully lit.
    toLight_[0] = -direction.x;
    toLight_[1] = -direction.y;
    toLight_[2] = -direction.z;
}

// Expects a normal of length 1, or all zeros for the base colour alone. A face turned from the
// light gets 0, not a negative amount that would darken the base.
void GlDevice::LitColour(float nx, float ny, float nz, std::uint8_t* rgba) const {
    const float facing = std::max(0.0f, nx * toLight_[0] + ny * toLight_[1] + nz * toLight_[2]);
    rgba[0] = Byte(litBase_[0] + litDiffuse_[0] * facing);
    rgba[1] = Byte(litBase_[1] + litDiffuse_[1] * facing);
    rgba[2] = Byte(litBase_[2] + litDiffuse_[2] * facing);
    rgba[3] = Byte(litAlpha_);
}

// Finds the eye in the mesh's own space, so the face planes need no transforming. False is the
// cautious answer: the caller then draws every face.
bool GlDevice::EyeOutside(const MeshBounds& bounds, float* eye) const {
    // The eye must be the centre of a perspective projection, and no corner
    // of the mesh's box nearer than the near plane: then nothing of the
    // mesh is cut away in front, and the eye lies outside each closed part.
    const Matrix& p = projection_;
    if (p.m[0][3] != 0.0f || p.m[1][3] != 0.0f || p.m[2][3] <= 0.0f || p.m[3][3] != 0.0f ||
        p.m[3][0] != 0.0f || p.m[3][1] != 0.0f)
        return false;
    const Matrix m = MatrixMultiply(world_, view_);
    if (m.m[0][3] != 0.0f || m.m[1][3] != 0.0f || m.m[2][3] != 0.0f || m.m[3][3] != 1.0f) return false;
    const Matrix clip = MatrixMultiply(m, p);
    // The three bits of corner pick low or high for x, y and z: 5 is high x, low y, high z. Depth
    // is linear over the box, so its least value lies at a corner and eight tests cover all points
    // between.
    for (int corner = 0; corner < 8; ++corner) {
        const float x = (corner & 1) != 0 ? bounds.high[0] : bounds.low[0];
        const float y = (corner & 2) != 0 ? bounds.high[1] : bounds.low[1];
        const float z = (corner & 4) != 0 ? bounds.high[2] : bounds.low[2];
        const float depth = x * clip.m[0][2] + y * clip.m[1][2] + z * clip.m[2][2] + clip.m[3][2];
        // Written as a negated comparison so that a NaN, which fails every comparison, also gives
        // false.
        if (!(depth >= 0.0f)) return false;
    }
    // The model's point that the camera maps to its origin: -t A^-1, where
    // A is the upper 3 x 3 of world x view and t its last row.
    const auto& a = m.m;
    // These are the entries of the adjugate, the inverse times the determinant, named by row and
    // column.
    const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const float c01 = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    const float c02 = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    const float c10 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const float c11 = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    const float c12 = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    const float c20 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const float c21 = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    const float c22 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const float determinant = a[0][0] * c00 + a[0][1] * c10 + a[0][2] * c20;
    // A world matrix that flattens the mesh has no inverse, hence no single eye point. NaN ends
    // here too.
    if (!(std::fabs(determinant) > 1e-12f)) return false;
    const float t[3] = {a[3][0], a[3][1], a[3][2]};
    // With no rotation and a translation of (0, 0, 5) the determinant and the diagonal terms are
    // 1, and the eye comes out at (0, 0, -5).
    eye[0] = -(t[0] * c00 + t[1] * c10 + t[2] * c20) / determinant;
    eye[1] = -(t[0] * c01 + t[1] * c11 + t[2] * c21) / determinant;
    eye[2] = -(t[0] * c02 + t[1] * c12 + t[2] * c22) / determinant;
    return true;
}

// Appends one subset to the batch, already in world space. Indices are used unchecked; CreateMesh
// has refused any that lie beyond the vertices. A subset too large for a batch is left out without
// an error.
void GlDevice::DrawMeshTriangles(const MeshVertex* vertices, const std::uint32_t* indices,
                                 std::uint32_t indexCount, const FacePlane* planes,
                                 const MeshBounds& bounds) {
    if (indexCount == 0) return;
    // Gives null for no texture and also for a texture of another class; both are drawn white and
    // count as opaque.
    auto* texture = dynamic_cast<GlTexture*>(texture_);
    const BatchState state = SceneState(texture != nullptr ? texture->name() : whiteTexture_,
                                        texture == nullptr || texture->opaque());
    // Room is taken for every triangle, since how many will be culled is not yet known.
    StreamVertex* out = Reserve(state, indexCount);
    if (out == nullptr) return;
    if (lighting_) PrepareLighting();
    // A face turned away from the eye is hidden by its closed part's own
    // faces when each draw keeps the nearest: opaque, tested and written depth.
    float eye[3];
    const bool cull = planes != nullptr && state.zEnable != 0 && state.zWrite != 0 && state.blend == 0 &&
                      EyeOutside(bounds, eye);
    const Matrix& w = world_;
    std::uint32_t written = 0;
    for (std::uint32_t triangle = 0; triangle < indexCount / 3; ++triangle) {
        if (cull && FacesAwayFrom(planes[triangle], eye[0], eye[1], eye[2])) continue;
        for (std::uint32_t corner = 0; corner < 3; ++corner) {
            const MeshVertex& v = vertices[indices[3 * triangle + corner]];
            StreamVertex& o = out[written++];
            o.x = v.x * w.m[0][0] + v.y * w.m[1][0] + v.z * w.m[2][0] + w.m[3][0];
            o.y = v.x * w.m[0][1] + v.y * w.m[1][1] + v.z * w.m[2][1] + w.m[3][1];
            o.z = v.x * w.m[0][2] + v.y * w.m[1][2] + v.z * w.m[2][2] + w.m[3][2];
            o.u = v.u;
            o.v = v.v;
            if (lighting_) {
                // Only the upper 3 x 3 applies, as a direction has no position to move. Bringing
                // the length back to 1 keeps a mesh scaled by 2 from being lit twice as strongly.
                // A zero normal is left alone to avoid dividing by zero.
                float nx = v.nx * w.m[0][0] + v.ny * w.m[1][0] + v.nz * w.m[2][0];
                float ny = v.nx * w.m[0][1] + v.ny * w.m[1][1] + v.nz * w.m[2][1];
                float nz = v.nx * w.m[0][2] + v.ny * w.m[1][2] + v.nz * w.m[2][2];
                const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                if (length > 0.0f) {
                    nx /= length;
                    ny /= length;
                    nz /= length;
                }
                LitColour(nx, ny, nz, o.rgba);
            } else {
                std::memset(o.rgba, 0xFF, 4);  // unlit and without vertex colours: white
            }
        }
    }
    // Works because the reserved room is the end of the batch and nothing else was added
    // meanwhile. Of 36 vertices with 5 triangles culled, 21 are written and 15 given back.
    batch_.resize(batch_.size() - (indexCount - written));  // gives back what was left out
}

// Only records the value; vertices already gathered keep the state they were reserved with, and
// the next draw's snapshot shows the change.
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
            break;
        case RenderState::Ambient:
            ambient_ = value;
            break;
        case RenderState::CullMode:
            // Only "no culling" is asked for; faces of both windings are drawn.
            break;
    }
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

// A new world matrix affects only later vertices, so it costs no flush. View and projection are
// part of the batch state, and a change in either starts a new batch at the next draw.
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
    // There is one light, number 0.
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
    // Keeps the pointer without owning the texture. Every later draw looks at it, so another
    // texture or null must be set before the current one is released if more is to be drawn.
    texture_ = texture;
    return S_OK;
}

HResult GlDevice::SetFVF(std::uint32_t fvf) {
    fvf_ = fvf;
    return S_OK;
}

// Copies the caller's vertices into the batch at once, so their memory is free for reuse on
// return. The layout comes from the last SetFVF.
HResult GlDevice::DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride) {
    if (vertices == nullptr || primitiveCount == 0) return D3DERR_INVALIDCALL;
    // Positions are always there; a diffuse colour and one set of
    // coordinates follow when the vertex format has them.
    if ((fvf_ & D3DFVF_XYZ) == 0) return D3DERR_INVALIDCALL;
    const bool hasColour = (fvf_ & D3DFVF_DIFFUSE) != 0;
    const bool hasTexCoord = (fvf_ & D3DFVF_TEX1) != 0;
    // Bytes read from each vertex: 12 for the position, 4 for a colour, 8 for coordinates, so 24
    // with both. A larger stride is allowed and the rest skipped; a smaller one would read into
    // the next vertex or past the end.
    const std::uint32_t needed = 12 + (hasColour ? 4 : 0) + (hasTexCoord ? 8 : 0);
    if (stride < needed) return D3DERR_INVALIDCALL;
    const bool fan = type == PrimitiveType::TriangleFan;
    // Widened before multiplying, so with a 64-bit size_t a huge count cannot wrap to a small one
    // and slip under the limit in Reserve.
    const std::size_t count = static_cast<std::size_t>(primitiveCount) * 3;

    auto* texture = dynamic_cast<GlTexture*>(texture_);
    StreamVertex* out = Reserve(SceneState(texture != nullptr ? texture->name() : whiteTexture_,
                                           texture == nullptr || texture->opaque()),
                                count);
    if (out == nullptr) return D3DERR_INVALIDCALL;
    if (lighting_) PrepareLighting();
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    const Matrix& w = world_;
    for (std::size_t i = 0; i < count; ++i) {
        // A fan's triangle k is vertices 0, k + 1, k + 2.
        const std::size_t k = i / 3;
        const std::size_t corner = i % 3;
        // A fan of two triangles reads 0, 1, 2 and then 0, 2, 3: six vertices written from four
        // given. Without a fan each primitive takes the next three vertices in order.
        const std::size_t source = fan ? (corner == 0 ? 0 : k + corner) : i;
        const std::uint8_t* v = bytes + source * stride;
        float p[3];
        // Copied bytewise because the caller's buffer and stride need not be aligned for floats.
        std::memcpy(p, v, sizeof p);
        StreamVertex& o = out[i];
        o.x = p[0] * w.m[0][0] + p[1] * w.m[1][0] + p[2] * w.m[2][0] + w.m[3][0];
        o.y = p[0] * w.m[0][1] + p[1] * w.m[1][1] + p[2] * w.m[2][1] + w.m[3][1];
        o.z = p[0] * w.m[0][2] + p[1] * w.m[1][2] + p[2] * w.m[2][2] + w.m[3][2];
        std::size_t offset = 12;
        if (lighting_) {
            LitColour(0.0f, 0.0f, 0.0f, o.rgba);  // no normals: the ambient part alone
        } else if (hasColour) {
            std::uint32_t argb;
            std::memcpy(&argb, v + offset, 4);
            ArgbBytes(argb, o.rgba);
        } else {
            std::memset(o.rgba, 0xFF, 4);
        }
        // The colour's bytes are stepped over even when lighting has replaced the colour, or the
        // coordinates would be read from the wrong place.
        if (hasColour) offset += 4;
        if (hasTexCoord) {
            std::memcpy(&o.u, v + offset, 4);
            std::memcpy(&o.v, v + offset + 4, 4);
        } else {
            o.u = o.v = 0.0f;
        }
    }
    return S_OK;
}

// Starts an empty overlay of the current size. Text not yet composited is lost, so BeginScene
// composites before calling this. The texture name is made once and kept, only its storage is
// renewed.
void GlDevice::ResizeOverlay() {
    overlay_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    overlayLeft_ = overlayTop_ = overlayRight_ = overlayBottom_ = 0;
    if (overlayTexture_ == 0) glGenTextures(1, &overlayTexture_);
    glBindTexture(GL_TEXTURE_2D, overlayTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, overlay_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Paints one block of glyph coverage, a byte per pixel, into the overlay in memory. No GL call is
// made: many glyphs share one upload in CompositeOverlay.
void GlDevice::BlitCoverage(const std::uint8_t* coverage, int stride, int width, int height, int x, int y,
                            std::uint32_t colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    if (left >= right || top >= bottom) return;
    std::uint8_t rgba[4];
    ArgbBytes(colour, rgba);
    for (int row = top; row < bottom; ++row) {
        // Skips what was clipped away: at x = -3 reading starts at the fourth byte of each row.
        const std::uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row - y) * stride + (left - x);
        std::uint8_t* target = &overlay_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                          static_cast<std::size_t>(left)) *
                                         4];
        for (int column = left; column < right; ++column, ++source, target += 4) {
            if (*source == 0) continue;
            // Scales the colour's alpha by the coverage, with 127 added to round to nearest:
            // coverage 128 with alpha 128 gives 16511 / 255 = 64.
            const auto alpha = static_cast<std::uint8_t>((*source * rgba[3] + 127) / 255);
            // Where glyphs overlap, the stronger pixel stays instead of the two being added. The
            // colour is stored unmultiplied, as the source-alpha blend in CompositeOverlay
            // expects.
            if (alpha <= target[3]) continue;
            target[0] = rgba[0];
            target[1] = rgba[1];
            target[2] = rgba[2];
            target[3] = alpha;
        }
    }
    // Right and bottom are exclusive, and left >= right means nothing is waiting. An empty
    // rectangle must be replaced, not widened, or its zeros would pull the area to the top left
    // corner.
    if (overlayLeft_ >= overlayRight_) {
        overlayLeft_ = left;
        overlayTop_ = top;
        overlayRight_ = right;
        overlayBottom_ = bottom;
    } else {
        overlayLeft_ = std::min(overlayLeft_, left);
        overlayTop_ = std::min(overlayTop_, top);
        overlayRight_ = std::max(overlayRight_, right);
        overlayBottom_ = std::max(overlayBottom_, bottom);
    }
}

// Uploads and draws just the touched rectangle, then empties it. With no text waiting it returns
// at once, so it is cheap to call before every draw.
void GlDevice::CompositeOverlay() {
    if (overlayLeft_ >= overlayRight_) return;
    const int left = overlayLeft_, top = overlayTop_, right = overlayRight_, bottom = overlayBottom_;
    overlayLeft_ = overlayTop_ = overlayRight_ = overlayBottom_ = 0;
    Flush();  // what was drawn before lies under the text
    MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, overlayTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rectangle's rows lie a full overlay width apart in memory. It goes back to 0 below
    // because the other uploads have tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, right - left, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    &overlay_[(static_cast<std::size_t>(top) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(left)) *
                              4]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

    BatchState state{};
    // This name is what keeps Reserve from calling back into this function. The depth fields stay
    // 0, so text covers the scene whatever its depth.
    state.texture = overlayTexture_;
    state.blend = 1;
    state.srcBlend = D3DBLEND_SRCALPHA;
    state.destBlend = D3DBLEND_INVSRCALPHA;
    state.viewProjection = MatrixIdentity();
    StreamVertex* out = Reserve(state, 6);
    if (out != nullptr) {
        // Pixels into clip space; the overlay's rows run from the top like the picture's.
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        const auto corner = [&](int px, int py, StreamVertex& v) {
            // In a window 640 wide, pixel 320 gives x = 0; row 0 gives y = 1, the top edge in clip
            // space.
            v.x = 2.0f * static_cast<float>(px) / w - 1.0f;
            v.y = 1.0f - 2.0f * static_cast<float>(py) / h;
            v.z = 0.5f;
            std::memset(v.rgba, 0xFF, 4);
            v.u = static_cast<float>(px) / w;
            v.v = static_cast<float>(py) / h;
        };
        corner(left, top, out[0]);
        corner(right, top, out[1]);
        corner(right, bottom, out[2]);
        corner(left, top, out[3]);
        corner(right, bottom, out[4]);
        corner(left, bottom, out[5]);
        // Drawn at once, because the next composite overwrites the same texture.
        Flush();
    }
    // Clears only after the upload has read these pixels. Otherwise this text would appear again
    // whenever later text touches the same area.
    for (int row = top; row < bottom; ++row)
        std::memset(&overlay_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(left)) *
                              4],
                    0, static_cast<std::size_t>(right - left) * 4);
}

HResult GlDevice::Clear(std::uint32_t, const Rect*, std::uint32_t flags, std::uint32_t color, float z,
                        std::uint32_t) {
    // Waiting text and triangles belong to the picture before the clear; drawn later they would
    // show on top of the cleared one.
    CompositeOverlay();
    Flush();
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
    glDepthMask(batchState_.zWrite != 0 ? GL_TRUE : GL_FALSE);
    return S_OK;
}

HResult GlDevice::BeginScene() {
    if (inScene_) return D3DERR_INVALIDCALL;
    MakeCurrent();
    NativeSurface surface;
    // A changed window size is taken up only here, between frames. A size of zero is ignored and
    // the old one kept, since an overlay needs at least one pixel.
    if (GetNativeSurface(window_, &surface) && surface.width > 0 && surface.height > 0 &&
        (surface.width != width_ || surface.height != height_)) {
        // What is still waiting was placed for the old size, so it is drawn before viewport and
        // overlay change.
        CompositeOverlay();
        Flush();
        width_ = surface.width;
        height_ = surface.height;
        glViewport(0, 0, width_, height_);
        ResizeOverlay();  // only when the window's size changes
    }
    inScene_ = true;
    return S_OK;
}

HResult GlDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    CompositeOverlay();
    Flush();
    inScene_ = false;
    return S_OK;
}

HResult GlDevice::Present() {
    CompositeOverlay();
    Flush();
    MakeCurrent();
    // A requested capture is served once, then forgotten. It must be read before the swap, after
    // which the back buffer's content is undefined. The caller's vector and size variables must
    // live until then.
    if (capture_ != nullptr) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height_));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        capture_->resize(rows.size());
        // GL's first row is the lowest, so rows are copied in reverse: with a height of 480, row 0
        // comes from row 479.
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
    Flush();
    MakeCurrent();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba);
    // Declaring level 0 the last one makes the texture complete without smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return E_OUTOFMEMORY;
    }
    // One texel with alpha below 255 settles it and ends the scan. The answer lets SceneState
    // leave blending off for fully opaque images.
    bool opaque = true;
    const std::size_t texels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < texels && opaque; ++i) opaque = image.rgba[i * 4 + 3] == 0xFF;
    *texture = new (std::nothrow) GlTexture(name, image.width, image.height, opaque);
    // Nothing owns the GL name yet when the object cannot be made, so it is deleted by hand.
    if (*texture == nullptr) {
        glDeleteTextures(1, &name);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HResult GlDevice::CreateMesh(const MeshGeometry& geometry, Mesh** mesh) {
    if (mesh == nullptr) return D3DERR_INVALIDCALL;
    // Checked once here because drawing reads vertices by these indices without a test of its own.
    for (std::uint32_t i = 0; i < geometry.indexCount; ++i) {
        if (geometry.indices[i] >= geometry.vertexCount) return D3DERR_INVALIDCALL;
    }
    for (std::uint32_t s = 0; s < geometry.subsetCount; ++s) {
        const MeshSubsetRange& range = geometry.subsets[s];
        // Subtracting avoids an overflow: first index 6 with count 0xFFFFFFFC would add up to 2
        // and seem to fit. The first test keeps the subtraction itself from wrapping.
        if (range.firstIndex > geometry.indexCount ||
            range.indexCount > geometry.indexCount - range.firstIndex || range.indexCount % 3 != 0)
            return D3DERR_INVALIDCALL;
    }
    *mesh = nullptr;
    // The pointer is assigned only after the constructor has finished, so an allocation that
    // throws inside it leaves the caller with null.
    return OutOfMemoryAsResult([&] {
        *mesh = new GlMesh(this, geometry);
        return S_OK;
    });
}

HResult GlDevice::CreateFont(const FontDescription& description, Font** font) {
    if (font == nullptr) return D3DERR_INVALIDCALL;
    Flush();  // the font renders glyphs into its atlas as it meets them
    MakeCurrent();
    return OutOfMemoryAsResult([&] { return CreateGlFont(this, description, font); });
}

HResult GlDevice::CreateSprite(Sprite** sprite) {
    if (sprite == nullptr) return D3DERR_INVALIDCALL;
    *sprite = new (std::nothrow) GlSprite;
    return *sprite != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::gl

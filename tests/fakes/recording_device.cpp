/*
 * Stands in for the graphics device, the resources it creates and the keyboard input chain,
 * turning their calls into log lines that a test can compare. The device hands each texture, mesh,
 * font and sprite a pointer to its own log, so their draws and releases interleave with the
 * device's calls in one sequence; those objects delete themselves on Release, which has to happen
 * while the device is alive. The graphics and input factories are captureless lambdas that reach
 * the double through file-level pointers, so one ScopedGraphicsSystem and one FakeInput can be
 * active at a time.
 */
#include "fakes/recording_device.h"

#include <cstring>

#include "fakes/device_call_names.h"

namespace fakes {
namespace {

// Joins the arguments with commas and no spaces: Call("SetLight", {Number(0)}) gives SetLight(0).
// A change to this format changes which lines a prefix given to Calls() can match.
std::string Call(const char* name, std::initializer_list<std::string> args) {
    std::string line = name;
    line += '(';
    bool first = true;
    for (const std::string& a : args) {
        if (!first) line += ',';
        line += a;
        first = false;
    }
    line += ')';
    return line;
}

std::string Number(long long value) { return std::to_string(value); }

// Tells a cleared stage ("null") from a texture of another kind ("?"). The cast reads the object,
// so the texture must not have been released yet.
std::string NameOf(platform::Texture* texture) {
    if (texture == nullptr) return "null";
    auto* recording = dynamic_cast<RecordingTexture*>(texture);
    return recording != nullptr ? recording->name() : "?";
}

RecordingGraphicsSystem* g_system = nullptr;
bool g_systemInstalled = false;
FakeInput* g_input = nullptr;
int g_inputSerial = 0;

}  // namespace

void RecordingTexture::Release() {
    log_->push_back("Release(texture " + name_ + ")");
    delete this;
}

platform::HResult RecordingMesh::DrawSubset(std::uint32_t subset) {
    log_->push_back("DrawSubset(" + name_ + "," + std::to_string(subset) + ")");
    return platform::S_OK;
}

void RecordingMesh::Release() {
    log_->push_back("Release(mesh " + name_ + ")");
    delete this;
}

int RecordingFont::DrawText(platform::Sprite* sprite, const char* text, int count, const platform::Rect* rect,
                            std::uint32_t format, std::uint32_t color) {
    // Only a null sprite and a count of -1, which means the text ends at its null, give the plain
    // line; anything else is marked in the log instead of failing the call.
    log_->push_back(sprite == nullptr && count == -1 ? "DrawText" : "DrawText(bad arguments)");
    // Text and rectangle are copied, so the caller's buffers may be reused after the call. Both
    // pointers must be valid, as rect is dereferenced here.
    texts_->push_back({text, *rect, format, color});
    return 11;
}

void RecordingFont::Release() {
    log_->push_back("Release(font)");
    delete this;
}

platform::HResult RecordingDevice::SetRenderState(platform::RenderState state, std::uint32_t value) {
    log.push_back(Call("SetRenderState", {RenderStateName(state), RenderStateValueName(state, value)}));
    // Overwrites the earlier value, so the map holds the state in effect while the log keeps each
    // change.
    renderStates[state] = value;
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetSamplerState(std::uint32_t sampler, platform::SamplerState state,
                                                   std::uint32_t value) {
    log.push_back(Call("SetSamplerState", {Number(sampler), SamplerStateName(state), FilterName(value)}));
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetTextureStageState(std::uint32_t stage,
                                                        platform::TextureStageState state,
                                                        std::uint32_t value) {
    log.push_back(Call("SetTextureStageState",
                       {Number(stage), TextureStageStateName(state), TextureStageValueName(state, value)}));
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetTransform(platform::TransformState state,
                                                const platform::Matrix& matrix) {
    log.push_back(Call("SetTransform", {TransformName(state)}));
    if (state == platform::TransformState::World) world = matrix;
    if (state == platform::TransformState::View) view = matrix;
    if (state == platform::TransformState::Projection) projection = matrix;
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetLight(std::uint32_t index, const platform::Light& value) {
    log.push_back(Call("SetLight", {Number(index)}));
    // One light is kept whatever the index, so the latest SetLight wins; the index survives in the
    // log.
    light = value;
    return platform::S_OK;
}

platform::HResult RecordingDevice::LightEnable(std::uint32_t index, bool enable) {
    log.push_back(Call("LightEnable", {Number(index), BoolName(enable ? 1 : 0)}));
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetMaterial(const platform::Material&) {
    log.push_back("SetMaterial");
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetTexture(std::uint32_t stage, platform::Texture* texture) {
    log.push_back("SetTexture(" + std::to_string(stage) + "," + NameOf(texture) + ")");
    // Stored without taking ownership; stage0 is good to use until that texture is released.
    if (stage == 0) stage0 = texture;
    return platform::S_OK;
}

platform::HResult RecordingDevice::SetFVF(std::uint32_t value) {
    log.push_back(Call("SetFVF", {VertexFormatName(value)}));
    fvf = value;
    return platform::S_OK;
}

platform::HResult RecordingDevice::DrawPrimitiveUP(platform::PrimitiveType type, std::uint32_t primitiveCount,
                                                   const void* vertices, std::uint32_t stride) {
    log.push_back(Call("DrawPrimitiveUP", {PrimitiveName(type), Number(primitiveCount), Number(stride)}));
    // Counts n + 2 vertices, as strips and fans have: 2 triangles with a stride of 20 bytes are 4
    // * 20 / 4 = 20 floats. The caller's buffer must hold that many, since the copy reads them
    // all.
    const std::size_t floats = (primitiveCount + 2) * stride / sizeof(float);
    lastQuad.assign(floats, 0.0f);
    std::memcpy(lastQuad.data(), vertices, floats * sizeof(float));
    return platform::S_OK;
}

platform::HResult RecordingDevice::Clear(std::uint32_t rectCount, const platform::Rect*, std::uint32_t flags,
                                         std::uint32_t color, float z, std::uint32_t stencil) {
    // The depth is cut to a whole number: 1.0 logs as 1, 0.5 as 0.
    log.push_back(Call("Clear", {Number(rectCount), ClearFlagsName(flags), Hex(color),
                                 Number(static_cast<long long>(z)), Number(stencil)}));
    return platform::S_OK;
}

platform::HResult RecordingDevice::BeginScene() {
    log.push_back("BeginScene");
    return beginSceneResult;
}

platform::HResult RecordingDevice::EndScene() {
    log.push_back("EndScene");
    return platform::S_OK;
}

platform::HResult RecordingDevice::Present() {
    log.push_back("Present");
    return platform::S_OK;
}

void RecordingDevice::SetCursorPosition(int x, int y, std::uint32_t flags) {
    log.push_back(Call("SetCursorPosition", {Number(x), Number(y), Number(flags)}));
}

platform::HResult RecordingDevice::CreateTexture(const platform::ImageView& image,
                                                 platform::Texture** texture) {
    log.push_back(Call("CreateTexture", {Number(image.width), Number(image.height)}));
    // Copies the pixels, 4 bytes each, so the image may be freed afterwards; a 64 by 32 image
    // takes 8192 bytes. The cast comes first so that the product is computed in std::size_t. That
    // texture is named tex64x32, and images of equal size share a name.
    std::vector<std::uint8_t> rgba(image.rgba,
                                   image.rgba + static_cast<std::size_t>(image.width) * image.height * 4);
    *texture =
        new RecordingTexture(&log, "tex" + std::to_string(image.width) + "x" + std::to_string(image.height),
                             image.width, image.height, std::move(rgba));
    return platform::S_OK;
}

platform::HResult RecordingDevice::CreateMesh(const platform::MeshGeometry& geometry, platform::Mesh** mesh) {
    // The name is not used up: later meshes get it too until a test sets another.
    log.push_back("CreateMesh(" + nextMeshName + ")");
    *mesh = new RecordingMesh(&log, nextMeshName, geometry.subsetCount);
    return platform::S_OK;
}

platform::HResult RecordingDevice::CreateFont(const platform::FontDescription& description,
                                              platform::Font** font) {
    log.push_back("CreateFont");
    // Kept before the failure check, so a test can inspect the description of a font that was
    // refused. On failure *font is left untouched.
    fontDescription = description;
    if (platform::Failed(createFontResult)) return createFontResult;
    *font = new RecordingFont(&log, &texts);
    return platform::S_OK;
}

namespace {
class RecordingSprite final : public platform::Sprite {
public:
    explicit RecordingSprite(std::vector<std::string>* log) : log_(log) {}
    void Release() override {
        log_->push_back("Release(sprite)");
        delete this;
    }

private:
    std::vector<std::string>* log_;
};
}  // namespace

platform::HResult RecordingDevice::CreateSprite(platform::Sprite** sprite) {
    log.push_back("CreateSprite");
    if (platform::Failed(createSpriteResult)) return createSpriteResult;
    *sprite = new RecordingSprite(&log);
    return platform::S_OK;
}

std::vector<std::string> RecordingDevice::Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        // Searching back from position 0 tests the start of the line alone. "SetTexture" also
        // matches SetTextureStageState lines, so pass "SetTexture(" for just the one call; an
        // empty prefix returns the whole log.
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

platform::HResult RecordingGraphicsSystem::CreateDevice(std::uint32_t, platform::DeviceType type,
                                                        platform::WindowHandle window,
                                                        std::uint32_t behaviorFlags,
                                                        platform::PresentParameters* presentParameters,
                                                        platform::GraphicsDevice** out) {
    attempts.push_back({type, behaviorFlags});
    // Copied on failed attempts as well, so parameters shows the latest attempt's;
    // presentParameters must not be null.
    parameters = *presentParameters;
    focusWindow = window;
    // The attempt is already in the list, so with failFirst 2 the sizes 1 and 2 fail and the third
    // attempt succeeds.
    if (static_cast<int>(attempts.size()) <= failFirst) return platform::D3DERR_NOTAVAILABLE;
    *out = &device;
    return platform::S_OK;
}

ScopedGraphicsSystem::ScopedGraphicsSystem(RecordingGraphicsSystem* system) {
    g_system = system;
    g_systemInstalled = true;
    platform::SetGraphicsSystemFactory([]() -> platform::GraphicsSystem* { return g_system; });
}

ScopedGraphicsSystem::~ScopedGraphicsSystem() {
    platform::SetGraphicsSystemFactory(nullptr);
    g_system = nullptr;
    g_systemInstalled = false;
}

namespace {

class FakeKeyboard final : public platform::KeyboardDevice {
public:
    explicit FakeKeyboard(int serial) : serial_(serial) {}
    platform::HResult SetDataFormat(const platform::KeyboardDataFormat& format) override {
        g_input->log.push_back("SetDataFormat(" + std::to_string(format.keys) + ")");
        return g_input->formatResult;
    }
    platform::HResult SetCooperativeLevel(platform::WindowHandle, std::uint32_t flags) override {
        g_input->log.push_back("SetCooperativeLevel(" + std::to_string(flags) + ")");
        return g_input->levelResult;
    }
    platform::HResult Acquire() override {
        g_input->log.push_back("Acquire");
        return platform::S_OK;
    }
    platform::HResult Unacquire() override {
        g_input->log.push_back("Unacquire");
        return platform::S_OK;
    }
    void Release() override {
        // A keyboard may be released after the FakeInput is gone; then the line is dropped but the
        // object is still deleted. The other methods need a live FakeInput.
        if (g_input != nullptr) g_input->log.push_back("Release(keyboard#" + std::to_string(serial_) + ")");
        delete this;
    }

private:
    int serial_;
};

class FakeInputSystem final : public platform::InputSystem {
public:
    explicit FakeInputSystem(int serial) : serial_(serial) {}
    platform::HResult CreateKeyboard(platform::KeyboardDevice** keyboard) override {
        // Keyboards carry the number of the input system that made them, so Keyboard#2 comes from
        // the system of Create#2.
        g_input->log.push_back("Keyboard#" + std::to_string(serial_));
        if (platform::Failed(g_input->keyboardResult)) return g_input->keyboardResult;
        *keyboard = new FakeKeyboard(serial_);
        return platform::S_OK;
    }
    void Release() override {
        if (g_input != nullptr) g_input->log.push_back("Release(input#" + std::to_string(serial_) + ")");
        delete this;
    }

private:
    int serial_;
};

}  // namespace

FakeInput::FakeInput() {
    g_input = this;
    g_inputSerial = 0;
    platform::SetInputSystemFactory([](platform::InputSystem** system) -> platform::HResult {
        // The number is taken before the failure check: if the first creation fails, the retry is
        // Create#2.
        const int serial = ++g_inputSerial;
        g_input->log.push_back("Create#" + std::to_string(serial));
        if (platform::Failed(g_input->createResult)) return g_input->createResult;
        *system = new FakeInputSystem(serial);
        return platform::S_OK;
    });
}

FakeInput::~FakeInput() {
    platform::SetInputSystemFactory(nullptr);
    g_input = nullptr;
}

}  // namespace fakes

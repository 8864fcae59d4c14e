// A graphics device double: records every call in order as a short line of
// text, keeps the render states as the device would hold them, and fails
// the calls a test asks it to.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics_device.h"
#include "platform/keyboard_device.h"

namespace fakes {

// Allocated by CreateTexture and deleted by its own Release, so a test must not use one after the
// code under test has released it. The destructor logs nothing; only Release leaves a line.
class RecordingTexture final : public platform::Texture {
public:
    RecordingTexture(std::vector<std::string>* log, std::string name, int width, int height,
                     std::vector<std::uint8_t> rgba)
        : log_(log), name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Release() override;
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    std::vector<std::string>* log_;
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

class RecordingMesh final : public platform::Mesh {
public:
    RecordingMesh(std::vector<std::string>* log, std::string name, std::uint32_t subsets)
        : log_(log), name_(std::move(name)), subsets_(subsets) {}
    // Takes any subset number and returns S_OK, even one at or above SubsetCount(); the number is
    // in the log for the test to check.
    platform::HResult DrawSubset(std::uint32_t subset) override;
    std::uint32_t SubsetCount() const override { return subsets_; }
    void Release() override;
    const std::string& name() const { return name_; }

private:
    std::vector<std::string>* log_;
    std::string name_;
    std::uint32_t subsets_;
};

struct DrawnText {
    std::string text;  // code page 932
    platform::Rect rect;
    std::uint32_t format;
    std::uint32_t color;
};

// Draws go to two places: a short line in the device's log for the order and an entry in its texts
// for the content. Both belong to the device.
class RecordingFont final : public platform::Font {
public:
    explicit RecordingFont(std::vector<std::string>* log, std::vector<DrawnText>* texts)
        : log_(log), texts_(texts) {}
    int DrawText(platform::Sprite* sprite, const char* text, int count, const platform::Rect* rect,
                 std::uint32_t format, std::uint32_t color) override;
    void Release() override;

private:
    std::vector<std::string>* log_;
    std::vector<DrawnText>* texts_;
};

// The code under test drives it through the interface while a test reads the public fields. Each
// call adds its line before it acts or fails, so a failed call is in the log too.
class RecordingDevice final : public platform::GraphicsDevice {
public:
    platform::HResult SetRenderState(platform::RenderState state, std::uint32_t value) override;
    platform::HResult SetSamplerState(std::uint32_t sampler, platform::SamplerState state,
                                      std::uint32_t value) override;
    platform::HResult SetTextureStageState(std::uint32_t stage, platform::TextureStageState state,
                                           std::uint32_t value) override;
    platform::HResult SetTransform(platform::TransformState state, const platform::Matrix& matrix) override;
    platform::HResult SetLight(std::uint32_t index, const platform::Light& light) override;
    platform::HResult LightEnable(std::uint32_t index, bool enable) override;
    platform::HResult SetMaterial(const platform::Material& material) override;
    platform::HResult SetTexture(std::uint32_t stage, platform::Texture* texture) override;
    platform::HResult SetFVF(std::uint32_t fvf) override;
    platform::HResult DrawPrimitiveUP(platform::PrimitiveType type, std::uint32_t primitiveCount,
                                      const void* vertices, std::uint32_t stride) override;
    platform::HResult Clear(std::uint32_t rectCount, const platform::Rect* rects, std::uint32_t flags,
                            std::uint32_t color, float z, std::uint32_t stencil) override;
    platform::HResult BeginScene() override;
    platform::HResult EndScene() override;
    platform::HResult Present() override;
    void SetCursorPosition(int x, int y, std::uint32_t flags) override;
    platform::HResult CreateTexture(const platform::ImageView& image, platform::Texture** texture) override;
    platform::HResult CreateMesh(const platform::MeshGeometry& geometry, platform::Mesh** mesh) override;
    platform::HResult CreateFont(const platform::FontDescription& description,
                                 platform::Font** font) override;
    platform::HResult CreateSprite(platform::Sprite** sprite) override;
    // The device is not deleted, since RecordingGraphicsSystem holds it as a plain member; its log
    // stays readable afterwards.
    void Release() override { log.push_back("Release(device)"); }

    // The calls in order, e.g. "SetRenderState(LIGHTING,TRUE)", "DrawSubset(map,0)".
    std::vector<std::string> log;
    // Grows with each DrawText and is not cleared by BeginScene or Present, so a test of one frame
    // clears it first.
    std::vector<DrawnText> texts;
    // States that were not set are absent, not given a default; reading one with
    // renderStates[state] would add it as 0.
    std::map<platform::RenderState, std::uint32_t> renderStates;
    platform::Matrix world{}, view{}, projection{};
    platform::Light light{};
    platform::Texture* stage0 = nullptr;
    std::uint32_t fvf = 0;
    std::vector<float> lastQuad;  // the last DrawPrimitiveUP's vertices' floats (colour as bits)
    platform::FontDescription fontDescription{};

    // The name the next CreateMesh gives its mesh ("mesh" when none is set).
    std::string nextMeshName = "mesh";
    // Each result is what the matching call returns; a failing one for CreateFont or CreateSprite
    // also leaves the caller's output pointer unwritten.
    platform::HResult beginSceneResult = platform::S_OK;
    platform::HResult createFontResult = platform::S_OK;
    platform::HResult createSpriteResult = platform::S_OK;

    // Lines of the log that start with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const;
};

// A graphics system that makes RecordingDevices; creations fail for the
// attempts a test names.
class RecordingGraphicsSystem final : public platform::GraphicsSystem {
public:
    // Ignores the adapter. On success it hands out the same device each time, with the log of
    // earlier use still in it.
    platform::HResult CreateDevice(std::uint32_t adapter, platform::DeviceType type,
                                   platform::WindowHandle focusWindow, std::uint32_t behaviorFlags,
                                   platform::PresentParameters* parameters,
                                   platform::GraphicsDevice** device) override;
    // Counts instead of deleting, so a test can keep the system on its own stack and check how
    // often it was released.
    void Release() override { ++released; }

    struct Attempt {
        platform::DeviceType type;
        std::uint32_t behavior;
    };
    std::vector<Attempt> attempts;
    int failFirst = 0;  // this many attempts fail
    platform::PresentParameters parameters{};
    platform::WindowHandle focusWindow = nullptr;
    RecordingDevice device;
    int released = 0;
};

// Installs a factory handing out the system (nullptr: the factory gives
// none) until destroyed.
class ScopedGraphicsSystem {
public:
    // Does not take ownership; the system must outlive this object. On destruction the factory is
    // set to null, not to an earlier one, so these do not nest.
    explicit ScopedGraphicsSystem(RecordingGraphicsSystem* system);
    ~ScopedGraphicsSystem();
    ScopedGraphicsSystem(const ScopedGraphicsSystem&) = delete;
    ScopedGraphicsSystem& operator=(const ScopedGraphicsSystem&) = delete;
};

// An input system double: a keyboard whose steps fail as a test says.
class FakeInput {
public:
    // Installs the input factory with the serial back at 0; the destructor sets the factory to
    // null, so one FakeInput must be gone before the next is made.
    FakeInput();
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    // Each stage has its own result, read at the time of the call, so a test may change it between
    // tries. A failing createResult or keyboardResult leaves the output pointer unwritten, while
    // Acquire and Unacquire succeed in any case.
    platform::HResult createResult = platform::S_OK;
    platform::HResult keyboardResult = platform::S_OK;
    platform::HResult formatResult = platform::S_OK;
    platform::HResult levelResult = platform::S_OK;
    std::vector<std::string>
        log;  // "Create#1", "Keyboard#1", "SetCooperativeLevel(22)", "Release(keyboard#1)"...
};

}  // namespace fakes

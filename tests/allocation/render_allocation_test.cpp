/*
 * Checks that drawing a frame makes no heap allocation, and that the renderer's start-up steps
 * report failure when memory is refused. Drawing is measured twice, once against a stub device
 * that isolates the renderer's own code and once on a real OpenGL device with models and font
 * loaded. The real-device tests first install the graphics system and file readers through the
 * fixture, then create the device, the models and the font in that order. The renderer and the
 * current device are globals, so each test has to leave them fit for the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "fakes/cp932.h"
#include "fakes/fake_message_box.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "platform/assimp/assimp_mesh_reader.h"
#include "platform/gl/gl_graphics_system.h"
#include "platform/image/image_decoder.h"
#include "platform/native_surface.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "support/counting_allocator.h"
#include "support/full_board.h"
#include "support/game_test.h"
#include "support/gl_window.h"

namespace {

// A device that takes every call and does nothing.
class SilentDevice final : public platform::GraphicsDevice {
public:
    // Zero is the success result here, so the renderer carries on through its whole frame.
    platform::HResult SetRenderState(platform::RenderState, std::uint32_t) override { return 0; }
    platform::HResult SetSamplerState(std::uint32_t, platform::SamplerState, std::uint32_t) override {
        return 0;
    }
    platform::HResult SetTextureStageState(std::uint32_t, platform::TextureStageState,
                                           std::uint32_t) override {
        return 0;
    }
    platform::HResult SetTransform(platform::TransformState, const platform::Matrix&) override { return 0; }
    platform::HResult SetLight(std::uint32_t, const platform::Light&) override { return 0; }
    platform::HResult LightEnable(std::uint32_t, bool) override { return 0; }
    platform::HResult SetMaterial(const platform::Material&) override { return 0; }
    platform::HResult SetTexture(std::uint32_t, platform::Texture*) override { return 0; }
    platform::HResult SetFVF(std::uint32_t) override { return 0; }
    platform::HResult DrawPrimitiveUP(platform::PrimitiveType, std::uint32_t, const void*,
                                      std::uint32_t) override {
        return 0;
    }
    platform::HResult Clear(std::uint32_t, const platform::Rect*, std::uint32_t, std::uint32_t, float,
                            std::uint32_t) override {
        return 0;
    }
    platform::HResult BeginScene() override { return 0; }
    platform::HResult EndScene() override { return 0; }
    platform::HResult Present() override { return 0; }
    void SetCursorPosition(int, int, std::uint32_t) override {}
    // The four creation calls report failure with a negative result and leave the out pointer
    // unwritten, as this device has no object to hand out.
    platform::HResult CreateTexture(const platform::ImageView&, platform::Texture**) override { return -1; }
    platform::HResult CreateMesh(const platform::MeshGeometry&, platform::Mesh**) override { return -1; }
    platform::HResult CreateFont(const platform::FontDescription&, platform::Font**) override { return -1; }
    platform::HResult CreateSprite(platform::Sprite**) override { return -1; }
    // Nothing to free: the device is a local variable of the test that uses it.
    void Release() override {}
};

class RenderAllocationTest : public GameTest {
protected:
    void TearDown() override {
        // The device goes while its window is still there.
        GameTest::TearDown();
        // The two readers are members of this fixture, so their registered addresses must be gone
        // before the fixture is destroyed.
        platform::SetGraphicsSystemFactory(nullptr);
        platform::SetMeshFileReader(nullptr);
        platform::SetImageFileDecoder(nullptr);
    }

    // The real device and readers, on a window of the view's size, in the
    // folder that holds data/; false where the display shows no OpenGL.
    bool UseTheOpenGlDevice() {
        if (std::getenv("DISPLAY") == nullptr) return false;
        window_ = std::make_unique<GlTestWindow>(850, 650);
        // The working directory matters because the renderer opens its files by relative paths
        // such as data\map.x.
        if (!window_->ok() || chdir(QUORVANE_SOURCE_DIR) != 0) return false;
        platform::gl::InstallGraphicsSystem();
        platform::SetMeshFileReader(&meshes_);
        platform::SetImageFileDecoder(&images_);
        return true;
    }
    platform::WindowHandle window() const { return window_->handle(); }

    fakes::FakeMessageBox boxes_;

private:
    std::unique_ptr<GlTestWindow> window_;
    platform::assimp::AssimpMeshReader meshes_;
    platform::image::FileImageDecoder images_;
};

TEST_F(RenderAllocationTest, TheRenderersFrameAllocatesNothing) {
    FillBoard();
    SilentDevice device;
    g_device = &device;
    // Counting starts only after the board is filled, so allocations made by the set-up do not
    // matter.
    CountAllocations counter;
    for (int frame = 0; frame < 5; ++frame) g_game.m_renderer.RenderFrame(&device);
    EXPECT_EQ(counter.count(), 0u);
    // The global must not keep the address of a local once the test returns. The check above is an
    // EXPECT so that this line is reached even when it fails.
    g_device = nullptr;
}

TEST_F(RenderAllocationTest, AFullFrameOnTheOpenGlDeviceAllocatesNothing) {
    if (!UseTheOpenGlDevice()) GTEST_SKIP() << "no display with OpenGL";
    Renderer& renderer = g_game.m_renderer;
    ASSERT_EQ(renderer.CreateDevice(window()), platform::S_OK);
    ASSERT_EQ(renderer.LoadModels(g_device), platform::S_OK);
    ASSERT_EQ(renderer.CreateTextFont(g_device), platform::S_OK);
    FillBoard();
    // The first frame renders the glyphs it meets; Mesa's software renderer
    // compiles its shader variants over the first few.
    for (int frame = 0; frame < 8; ++frame) renderer.RenderFrame(g_device);

    CountAllocations counter;
    // The count covers all 20 frames together, so a single allocation in any of them fails the
    // test.
    for (int frame = 0; frame < 20; ++frame) renderer.RenderFrame(g_device);
    EXPECT_EQ(counter.count(), 0u);
}

// With the address space short the large requests fail first: each start-up
// step on the real device answers that with its own failure and its box,
// never with an exception, and the next try, with room again, succeeds.
TEST_F(RenderAllocationTest, StartUpStepsOnTheOpenGlDeviceFailCleanlyWhenMemoryRunsShort) {
    if (!UseTheOpenGlDevice()) GTEST_SKIP() << "no display with OpenGL";
    Renderer& renderer = g_game.m_renderer;
    // A failed ASSERT leaves only this lambda, not the test, and skips the Clear. Clearing lets
    // the next call expect exactly one box again, so a box shown by a successful retry in between
    // would make two and be caught.
    const auto expectOneBox = [this](const std::string& text) {
        ASSERT_EQ(boxes_.boxes().size(), 1u);
        EXPECT_EQ(boxes_.boxes()[0].text, text);
        boxes_.Clear();
    };

    {
        // Refusal lasts only for this block, so the checks and the retry below have memory again.
        // The threshold is 1,048,576 bytes.
        const RefuseAllocationsFrom refuse(1 << 20);
        EXPECT_EQ(renderer.CreateDevice(window()), platform::E_FAIL);
        // Shows that a request really was refused, so a failure with no refusal behind it does not
        // pass.
        EXPECT_GT(refuse.refused(), 0u);
    }
    EXPECT_EQ(g_device, nullptr);
    expectOneBox(Sj("Direct3Dを初期化できませんでした"));
    // Only the device step is followed by a release before its retry. LoadModels and
    // CreateTextFont are called again directly, so they must cope with whatever their failed try
    // left behind.
    renderer.ReleaseGraphics();

    ASSERT_EQ(renderer.CreateDevice(window()), platform::S_OK);
    {
        // A far lower threshold than in the other two blocks: requests of a few kilobytes are
        // refused here too.
        const RefuseAllocationsFrom refuse(1024);
        EXPECT_EQ(renderer.LoadModels(g_device), platform::E_FAIL);
        EXPECT_GT(refuse.refused(), 0u);
    }
    expectOneBox(Sj("Xファイル『data\\map.x』が見つかりませんでした。"));
    ASSERT_EQ(renderer.LoadModels(g_device), platform::S_OK);
    {
        const RefuseAllocationsFrom refuse(1 << 20);
        EXPECT_EQ(renderer.CreateTextFont(g_device), platform::E_FAIL);
        EXPECT_GT(refuse.refused(), 0u);
    }
    expectOneBox(Sj("D3DX文字オブジェクトを生成できませんでした。"));
    EXPECT_EQ(renderer.CreateTextFont(g_device), platform::S_OK);
    // The last box was cleared above, so this covers the successful font retry, which must show
    // none.
    EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace

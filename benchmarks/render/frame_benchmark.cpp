// A frame of the 3D view at the window's size on the OpenGL device, drawn and
// presented into a native X window: the full board against the floor, an
// empty frame presented the same way. Run under a display (xvfb-run -a -s
// "-screen 0 1280x1024x24"); the CPU time is the process's, the renderer's
// own threads included.
//
// The Frame benchmarks draw back to back: the cost of a frame. The Tick
// benchmarks draw one frame every 22 ms, as the program's timer does, and
// give the CPU of a tick side by side: a threaded software renderer spends
// differently when its threads sleep between frames. Their counters give the
// wall time of the frame itself, mean and longest, which must stay well
// inside the tick. LP_NUM_THREADS sets the
// thread count of Mesa's llvmpipe (0: it draws on the calling thread).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/board_grid.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "platform/assimp/assimp_mesh_reader.h"
#include "platform/gl/gl_graphics_system.h"
#include "platform/image/image_decoder.h"
#include "platform/message_box.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "support/full_board.h"
#include "support/gl_window.h"

namespace {

constexpr int kWidth = 850;
constexpr int kHeight = 650;
constexpr long kTickNanoseconds = 22'000'000;
constexpr int kTicks = 250;

// The window and the device with every model, made once for all runs.
struct Scene {
    std::unique_ptr<GlTestWindow> window;
    platform::assimp::AssimpMeshReader meshes;
    platform::image::FileImageDecoder images;
    bool ok = false;

    Scene() {
        window = std::make_unique<GlTestWindow>(kWidth, kHeight);
        if (!window->ok() || chdir(QUORVANE_SOURCE_DIR) != 0) return;
        platform::gl::InstallGraphicsSystem();
        platform::SetMeshFileReader(&meshes);
        platform::SetImageFileDecoder(&images);
        Renderer& renderer = g_game.m_renderer;
        ok = !platform::Failed(renderer.CreateDevice(window->handle())) &&
             !platform::Failed(renderer.LoadModels(g_device)) &&
             !platform::Failed(renderer.CreateTextFont(g_device));
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_FullBoardFrame(benchmark::State& state) {
    if (!TheScene().ok) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    FillBoard();
    for (int i = 0; i < 10; ++i) g_game.m_renderer.RenderFrame(g_device);
    for (auto _ : state) g_game.m_renderer.RenderFrame(g_device);
}
BENCHMARK(BM_FullBoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Cleared and presented as the game's frame is, with draw() in the scene.
template <typename Draw>
void PresentedFrame(platform::GraphicsDevice* device, Draw draw) {
    device->Clear(0, nullptr, platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER, 0xFF000040u, 1.0f, 0);
    device->BeginScene();
    draw();
    device->EndScene();
    device->Present();
}

// The floor: the same clear and presentation, nothing drawn.
void EmptyFrame(platform::GraphicsDevice* device) {
    PresentedFrame(device, [] {});
}

void BM_EmptyFrame(benchmark::State& state) {
    if (!TheScene().ok) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    for (auto _ : state) EmptyFrame(g_device);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

// Sleeps until the next tick of the 22 ms timer, counted from *next.
void AwaitTick(timespec* next) {
    next->tv_nsec += kTickNanoseconds;
    if (next->tv_nsec >= 1'000'000'000L) {
        next->tv_nsec -= 1'000'000'000L;
        ++next->tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, next, nullptr);
}

// The board alone, lit and placed as the game draws it: what any frame that
// covers the view with the sea costs above the floor, before a marker, a
// unit or a line of text is drawn.
void BoardAloneFrame(platform::GraphicsDevice* device) {
    PresentedFrame(device, [device] {
        Renderer& renderer = g_game.m_renderer;
        renderer.SetupLight(device);
        renderer.SetupCamera(device);
        DrawInstance(device, g_boardInstances[0]);
    });
}

void FullBoardFrame(platform::GraphicsDevice* device) { g_game.m_renderer.RenderFrame(device); }

template <void (*kFrame)(platform::GraphicsDevice*)>
void BM_Tick(benchmark::State& state) {
    if (!TheScene().ok) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    FillBoard();
    for (int i = 0; i < 10; ++i) EmptyFrame(g_device);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    double wall = 0.0, longest = 0.0;
    for (auto _ : state) {
        timespec start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        kFrame(g_device);
        clock_gettime(CLOCK_MONOTONIC, &end);
        const double ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                          static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
        wall += ms;
        longest = std::max(longest, ms);
        AwaitTick(&next);
    }
    // How long the frame keeps the tick's thread: it must end well before the next tick.
    state.counters["frame_wall_ms"] = wall / static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longest;
}
void BM_FullBoardTick(benchmark::State& state) { BM_Tick<FullBoardFrame>(state); }
void BM_EmptyTick(benchmark::State& state) { BM_Tick<EmptyFrame>(state); }
void BM_BoardAloneTick(benchmark::State& state) { BM_Tick<BoardAloneFrame>(state); }
// The same with the board's textures set aside for the run: a flat fill.
void BM_UntexturedBoardAloneTick(benchmark::State& state) {
    MeshSlot& slot = g_meshes[static_cast<int>(MeshId::Board)];
    std::vector<platform::Texture*> textures(slot.textures.get(), slot.textures.get() + slot.count);
    std::fill_n(slot.textures.get(), slot.count, nullptr);
    BM_Tick<BoardAloneFrame>(state);
    std::copy(textures.begin(), textures.end(), slot.textures.get());
}
BENCHMARK(BM_FullBoardTick)->Unit(benchmark::kMillisecond)->Iterations(kTicks)->MeasureProcessCPUTime();
BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMillisecond)->Iterations(kTicks)->MeasureProcessCPUTime();
BENCHMARK(BM_BoardAloneTick)->Unit(benchmark::kMillisecond)->Iterations(kTicks)->MeasureProcessCPUTime();
BENCHMARK(BM_UntexturedBoardAloneTick)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTicks)
    ->MeasureProcessCPUTime();

}  // namespace

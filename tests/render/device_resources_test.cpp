/*
 * Checks how the renderer acquires, reports on and releases its resources: the device, models,
 * textures, font and keyboard. Fakes stand in for the system, log each request and can be told to
 * fail, so a test compares the return code, the log, the message boxes and the globals. A loader
 * that fails may leave earlier results in place, and the release functions are expected to clean
 * those up.
 */
#include <string>

#include "fakes/cp932.h"
#include "platform/message_box.h"
#include "render_test_support.h"

using platform::DeviceType;

namespace {

// The system is a member but not installed here; each test installs it for a scope, which leaves
// room for a case with none.
class DeviceTest : public RendererTest {
protected:
    fakes::RecordingGraphicsSystem system;
};

TEST_F(DeviceTest, TheFirstDeviceThatCanBeMadeGetsTheElevenFixedStatesInOrder) {
    fakes::ScopedGraphicsSystem installed(&system);
    // The number of leading attempts to refuse: with 1 the second attempt succeeds, with 3 the
    // whole fallback chain fails.
    system.failFirst = 1;  // no hardware vertex processing
    // The value is just compared with the recorded focus window, so it need not point to a window.
    auto* window = reinterpret_cast<platform::WindowHandle>(0x1234);

    ASSERT_EQ(renderer.CreateDevice(window), platform::S_OK);

    ASSERT_EQ(system.attempts.size(), 2u);
    EXPECT_EQ(system.attempts[0].type, DeviceType::Hal);
    EXPECT_EQ(system.attempts[0].behavior, platform::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_EQ(system.attempts[1].type, DeviceType::Hal);
    EXPECT_EQ(system.attempts[1].behavior, platform::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_EQ(system.focusWindow, window);
    EXPECT_EQ(system.parameters.windowed, 1);
    EXPECT_EQ(system.parameters.swapEffect, platform::SwapEffect::Discard);
    EXPECT_EQ(system.parameters.enableAutoDepthStencil, 1);
    EXPECT_EQ(system.parameters.autoDepthStencilFormat, platform::Format::D16);
    // Zero in windowed mode makes Direct3D take the size from the window's client area.
    EXPECT_EQ(system.parameters.backBufferWidth, 0u);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(g_device, &system.device);
    EXPECT_NE(g_sprite, nullptr);

    // The sprite is created before the states are set, so a failing sprite leaves the device
    // without them.
    const std::vector<std::string> expected = {
        "CreateSprite",
        "SetRenderState(ZENABLE,TRUE)",
        "SetRenderState(CULLMODE,NONE)",
        "SetSamplerState(0,MIPFILTER,LINEAR)",
        "SetSamplerState(0,MAGFILTER,LINEAR)",
        "SetSamplerState(0,MINFILTER,LINEAR)",
        "SetTextureStageState(0,COLOROP,MODULATE)",
        "SetTextureStageState(0,COLORARG1,TEXTURE)",
        "SetTextureStageState(0,COLORARG2,DIFFUSE)",
        "SetRenderState(ALPHABLENDENABLE,TRUE)",
        "SetRenderState(SRCBLEND,SRCALPHA)",
        "SetRenderState(DESTBLEND,INVSRCALPHA)",
    };
    EXPECT_EQ(system.device.log, expected);

    renderer.ReleaseGraphics();
    EXPECT_EQ(g_device, nullptr);
    EXPECT_EQ(g_sprite, nullptr);
    EXPECT_EQ(g_d3d, nullptr);
    // The count is of the graphics system object, which must be released exactly once although the
    // device and sprite came from it.
    EXPECT_EQ(system.released, 1);
}

TEST_F(DeviceTest, FailuresEndWithTheirMessageOrNone) {
    {
        // No graphics system at all: no message.
        EXPECT_EQ(renderer.CreateDevice(nullptr), platform::E_FAIL);
        EXPECT_TRUE(boxes.boxes().empty());
    }
    {
        fakes::ScopedGraphicsSystem installed(&system);
        system.failFirst = 3;
        EXPECT_EQ(renderer.CreateDevice(nullptr), platform::E_FAIL);
        // The chain ends with the reference device after both hardware device attempts were
        // refused.
        ASSERT_EQ(system.attempts.size(), 3u);
        EXPECT_EQ(system.attempts[2].type, DeviceType::Ref);
        EXPECT_EQ(system.attempts[2].behavior, platform::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, Sj("Direct3Dを初期化できませんでした"));
        EXPECT_EQ(boxes.boxes()[0].caption, "Quorvane");
        EXPECT_EQ(boxes.boxes()[0].style, platform::MB_ICONERROR);
        EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
        EXPECT_EQ(g_device, nullptr);
        // Clears whatever the failed attempt left in the globals before the next block creates a
        // device again.
        renderer.ReleaseGraphics();
    }
    {
        boxes.Clear();
        fakes::ScopedGraphicsSystem installed(&system);
        // The log keeps growing across calls, so the three refused attempts are dropped first.
        system.attempts.clear();
        system.failFirst = 0;
        // The device itself is made this time. The failing sprite is passed on as an error without
        // a message box, unlike a missing device.
        system.device.createSpriteResult = platform::E_FAIL;
        EXPECT_EQ(renderer.CreateDevice(nullptr), platform::E_FAIL);
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(g_sprite, nullptr);
        EXPECT_TRUE(system.device.Calls("SetRenderState").empty());
    }
}

TEST_F(RendererTest, ModelsLoadInTableOrderWithAmbientEqualToDiffuse) {
    AddAllModels();
    ASSERT_EQ(renderer.LoadModels(&device), platform::S_OK);

    // Fourteen requests for fourteen models: each was found under its first path, with no second
    // lookup.
    ASSERT_EQ(models.asked.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(models.asked[i], kModels[i]);
    // Used for membership, so the order does not matter in the check below. Slots not listed, such
    // as 0 and 3, must stay empty.
    constexpr int kSlots[] = {1, 2, 14, 15, 16, 17, 6, 8, 10, 12, 7, 9, 11, 13};
    for (int slot = 0; slot < kMeshSlotCount; ++slot) {
        const bool loaded = std::find(std::begin(kSlots), std::end(kSlots), slot) != std::end(kSlots);
        EXPECT_EQ(g_meshes[slot].mesh != nullptr, loaded) << slot;
        EXPECT_EQ(g_meshes[slot].count, loaded ? 1u : 0u) << slot;
    }
    // Fixed-function lighting multiplies the ambient light by the material's ambient colour, so
    // ambient light takes on the model's own colour through this copy.
    const platform::Material& material = g_meshes[1].materials[0];
    EXPECT_EQ(material.ambient.r, material.diffuse.r);
    EXPECT_EQ(material.ambient.g, material.diffuse.g);
    EXPECT_EQ(material.ambient.b, material.diffuse.b);
    EXPECT_EQ(material.ambient.a, material.diffuse.a);
    EXPECT_EQ(g_meshes[1].textures[0], nullptr);
    EXPECT_TRUE(boxes.boxes().empty());

    renderer.ReleaseGraphics();
    for (const MeshSlot& slot : g_meshes) {
        EXPECT_EQ(slot.mesh, nullptr);
        EXPECT_EQ(slot.count, 0u);
        EXPECT_EQ(slot.materials, nullptr);
    }
}

TEST_F(RendererTest, AMissingModelStopsTheLoadAndNamesThePathWithoutThePrefix) {
    models.Add("data\\map.x", {""});
    models.Add("data\\map2.x", {""});
    // The cursor model is available but comes after the missing one in the table, so slot 15
    // staying empty shows that the load stopped.
    models.Add("data\\cursor.x", {""});

    EXPECT_EQ(renderer.LoadModels(&device), platform::E_FAIL);

    // A path is tried as given and then one folder up. The first two models are found at once, the
    // third misses both times, which makes four requests.
    const std::vector<std::string> asked = {"data\\map.x", "data\\map2.x", "data\\hani.x",
                                            "..\\data\\hani.x"};
    EXPECT_EQ(models.asked, asked);
    // Models loaded before the failure are kept, not rolled back.
    EXPECT_NE(g_meshes[1].mesh, nullptr);
    EXPECT_NE(g_meshes[2].mesh, nullptr);
    EXPECT_EQ(g_meshes[14].mesh, nullptr);
    EXPECT_EQ(g_meshes[15].mesh, nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, Sj("Xファイル『data\\hani.x』が見つかりませんでした。"));
    EXPECT_EQ(boxes.boxes()[0].caption, "Quorvane");
    EXPECT_EQ(boxes.boxes()[0].style, platform::MB_OK);
}

TEST_F(RendererTest, ModelsAndTextureMapsAreFoundOneFolderUp) {
    models.Add("..\\data\\map.x", {"", "sea.bmp"});
    images.Add("..\\sea.bmp", 8, 8);

    MeshSlot slot;
    ASSERT_EQ(renderer.LoadMesh("data\\map.x", slot, &device), platform::S_OK);
    ASSERT_EQ(slot.count, 2u);
    EXPECT_EQ(slot.textures[0], nullptr);  // no name: not even tried
    ASSERT_NE(slot.textures[1], nullptr);
    // Texture maps are named relative to the current folder, never the model's.
    const std::vector<std::string> asked = {"sea.bmp", "..\\sea.bmp"};
    EXPECT_EQ(images.asked, asked);
    EXPECT_TRUE(boxes.boxes().empty());
    // The slot is local and ReleaseGraphics works on the global table, so the test releases its
    // contents itself.
    slot.textures[1]->Release();
    slot.mesh->Release();
}

TEST_F(RendererTest, AMissingTextureMapStopsTheModelWithBothNames) {
    // Three maps and one file: the first loads, the second is missing under both paths, and the
    // third is never reached.
    models.Add("data\\J_Base.x", {"a.bmp", "b.bmp", "c.bmp"});
    images.Add("a.bmp", 4, 4);

    MeshSlot slot;
    EXPECT_EQ(renderer.LoadMesh("data\\J_Base.x", slot, &device), platform::E_FAIL);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, Sj("Xファイル『data\\J_Base.x』で指定されたテクスチャマップファイル『b."
                                        "bmp』が見つかりませんでした。"));
    EXPECT_EQ(boxes.boxes()[0].style, platform::MB_OK);
    // What was loaded stays in the slot until the release at exit.
    EXPECT_NE(slot.mesh, nullptr);
    EXPECT_NE(slot.textures[0], nullptr);
    EXPECT_EQ(slot.textures[1], nullptr);
    EXPECT_EQ(slot.textures[2], nullptr);
    // Moving the slot into the global table hands the half-loaded model to ReleaseGraphics.
    g_meshes[12] = std::move(slot);
    renderer.ReleaseGraphics();
    // One texture was made, so one release is expected; the two null entries must be passed over.
    EXPECT_EQ(device.Calls("Release(texture").size(), 1u);
}

TEST_F(RendererTest, AModelWithNoMaterialsDrawsNothingButLoads) {
    // Stored directly rather than through Add to get a model without materials. It is a success
    // with a count of zero, so a loop over the materials has nothing to do.
    models.files["data\\world.x"] = platform::MeshFileData{};
    MeshSlot slot;
    ASSERT_EQ(renderer.LoadMesh("data\\world.x", slot, &device), platform::S_OK);
    EXPECT_EQ(slot.count, 0u);
    slot.mesh->Release();
}

TEST_F(RendererTest, ABrokenModelFailsLikeAMissingOne) {
    platform::MeshFileData broken;
    broken.vertices.resize(3);
    // Three vertices allow the indices 0 to 2.
    broken.indices = {0, 1, 7};  // past the last vertex
    broken.subsets = {{0, 3}};
    broken.materials.resize(1);
    models.files["data\\map.x"] = broken;
    MeshSlot slot;
    EXPECT_EQ(renderer.LoadMesh("data\\map.x", slot, &device), platform::E_FAIL);
    // The bad index must be caught before the slot is filled, so that no mesh remains that would
    // read past its vertices.
    EXPECT_EQ(slot.mesh, nullptr);
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(RendererTest, TheFourTexturesAreOptionalAndTakeTheirSizesAndKey) {
    AddAllModels();
    // Half the width and height that the loader asks for, which lets the test tell padding from
    // stretching.
    images.Add("data\\Water.bmp", 32, 32);
    images.Add("data\\Flash.bmp", 64, 64);
    images.Add("data\\EPhal.bmp", 16, 16, 0x000000FFu);  // opaque black: the key
    ASSERT_EQ(renderer.LoadModels(&device), platform::S_OK);

    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_NE(g_texWater, nullptr);
    EXPECT_EQ(g_texWater->Width(), 64);  // the size asked for, not the file's
    EXPECT_EQ(g_texSmoke, nullptr);      // missing: passed over
    ASSERT_NE(g_texFlash, nullptr);
    ASSERT_NE(g_texEPhal, nullptr);
    // The cast to a reference throws on any other texture type, which fails the test.
    const auto& rgba = dynamic_cast<fakes::RecordingTexture&>(*g_texEPhal).rgba();
    EXPECT_EQ(rgba[3], 0);  // keyed out: transparent
    const auto& water = dynamic_cast<fakes::RecordingTexture&>(*g_texWater).rgba();
    EXPECT_EQ(water[3], 0xFF);
    // The alpha byte of pixel (40, 40): (64 * 40 + 40) * 4 + 3 = 10403. Transparent there means
    // the picture was padded and not stretched.
    EXPECT_EQ(water[(64 * 40 + 40) * 4 + 3], 0);  // outside the 32 x 32 picture: padding
    // Each name is asked for once. The missing smoke texture gets no second try one folder up,
    // unlike models and their texture maps.
    const std::vector<std::string> asked = {"data\\Water.bmp", "data\\Smoke.png", "data\\Flash.bmp",
                                            "data\\EPhal.bmp"};
    EXPECT_EQ(images.asked, asked);
}

TEST_F(RendererTest, TheFontIsTheGothicFaceAtHeightElevenAndItsFailureIsReported) {
    ASSERT_EQ(renderer.CreateTextFont(&device), platform::S_OK);
    EXPECT_EQ(device.fontDescription.height, 11);
    EXPECT_EQ(device.fontDescription.weight, 11u);
    EXPECT_EQ(device.fontDescription.charSet, 128);
    EXPECT_EQ(std::string(device.fontDescription.faceName), Sj("ＭＳ ゴシック"));
    EXPECT_NE(g_font, nullptr);
    // Frees the first font, so that the null check after the failing call is not met by a
    // leftover.
    renderer.ReleaseGraphics();

    device.createFontResult = platform::E_FAIL;
    EXPECT_EQ(renderer.CreateTextFont(&device), platform::E_FAIL);
    EXPECT_EQ(g_font, nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, Sj("D3DX文字オブジェクトを生成できませんでした。"));
    EXPECT_EQ(boxes.boxes()[0].style, platform::MB_ICONERROR);
}

TEST_F(RendererTest, InitInputReleasesTheFormerKeyboardAndAcquiresTheNewOne) {
    fakes::FakeInput input;
    ASSERT_EQ(renderer.InitInput(nullptr, nullptr), platform::S_OK);
    ASSERT_EQ(renderer.InitInput(nullptr, nullptr), platform::S_OK);
    // The first keyboard is unacquired before it is released, and it goes before the input object
    // that made it. Both are gone before the second pair is created.
    const std::vector<std::string> expected = {
        "Create#1", "Keyboard#1", "SetDataFormat(256)",  "SetCooperativeLevel(22)",
        "Acquire",  "Unacquire",  "Release(keyboard#1)", "Release(input#1)",
        "Create#2", "Keyboard#2", "SetDataFormat(256)",  "SetCooperativeLevel(22)",
        "Acquire",
    };
    EXPECT_EQ(input.log, expected);
    renderer.ReleaseInput();
    EXPECT_EQ(g_keyboard, nullptr);
    EXPECT_EQ(g_directInput, nullptr);
}

TEST_F(RendererTest, InitInputPassesOnTheFirstFailingStep) {
    struct Case {
        // A pointer to member lets one loop choose which result of the fake is set to fail.
        platform::HResult fakes::FakeInput::*step;
        // From the data format on, the keyboard already exists. A failure there leaves it in the
        // global until ReleaseInput.
        bool keyboardMade;
    };
    const Case cases[] = {
        {&fakes::FakeInput::createResult, false},
        {&fakes::FakeInput::keyboardResult, false},
        {&fakes::FakeInput::formatResult, true},
        {&fakes::FakeInput::levelResult, true},
    };
    for (const Case& c : cases) {
        // A new fake for each round starts with an empty log and with the other steps succeeding.
        fakes::FakeInput input;
        input.*c.step = platform::DIERR_NOTINITIALIZED;
        EXPECT_EQ(renderer.InitInput(nullptr, nullptr), platform::DIERR_NOTINITIALIZED);
        EXPECT_EQ(g_keyboard != nullptr, c.keyboardMade);
        // Acquiring is the last step, so it must not happen after any of these failures.
        EXPECT_EQ(std::count(input.log.begin(), input.log.end(), "Acquire"), 0);
        renderer.ReleaseInput();
        EXPECT_EQ(g_directInput, nullptr);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace

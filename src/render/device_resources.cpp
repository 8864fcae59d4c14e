// The device, the mesh table, the four textures, the font and the keyboard
// device: created in start-up order, each failure reported as the player
// needs it, everything released at exit.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/mesh_loader.h"
#include "platform/message_box.h"
#include "platform/texture_loader.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "render/text_format.h"

platform::GraphicsSystem* g_d3d = nullptr;
platform::GraphicsDevice* g_device = nullptr;
platform::Sprite* g_sprite = nullptr;
// LoadModels fills slots 1, 2 and 6 to 17; the others keep a count of 0, so DrawInstance draws
// nothing for them.
MeshSlot g_meshes[kMeshSlotCount];
platform::Texture* g_texWater = nullptr;
platform::Texture* g_texSmoke = nullptr;
platform::Texture* g_texFlash = nullptr;
platform::Texture* g_texEPhal = nullptr;
platform::Font* g_font = nullptr;
platform::InputSystem* g_directInput = nullptr;
platform::KeyboardDevice* g_keyboard = nullptr;

namespace {

constexpr const char* kCaption = "Quorvane";
constexpr std::size_t kPathBuffer = 260;

struct ModelFile {
    int slot;
    const char* path;
};

// The models in load order, each with its slot of the mesh table.
constexpr ModelFile kModelFiles[] = {
    {1, "data\\map.x"},           {2, "data\\map2.x"},       {14, "data\\hani.x"},
    {15, "data\\cursor.x"},       {16, "data\\world.x"},     {17, "data\\moveend.x"},
    {6, "data\\J_Landship.x"},    {8, "data\\J_Carrier.x"},  {10, "data\\J_BattleShip.x"},
    {12, "data\\J_Base.x"},       {7, "data\\A_Landship.x"}, {9, "data\\A_Carrier.x"},
    {11, "data\\A_Battleship.x"}, {13, "data\\A_Base.x"},
};

// "..\" before the path, cut to what a buffer of 260 characters holds.
void ParentPath(const char* path, char (&buffer)[kPathBuffer]) {
    std::snprintf(buffer, sizeof buffer, "..\\%s", path);
}

// Takes the pointer by reference so the global or slot entry itself becomes null; a second release
// of the same pointer then does nothing.
template <typename T>
void ReleaseAndClear(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// The textures are released before their array is freed and before count drops to 0, because the
// loop needs both. A slot left half filled by a failed LoadMesh can be released too, since its
// unset entries are null.
void ReleaseSlot(MeshSlot& slot) {
    slot.materials.reset();
    if (slot.textures) {
        for (std::uint32_t i = 0; i < slot.count; ++i) ReleaseAndClear(slot.textures[i]);
        slot.textures.reset();
    }
    ReleaseAndClear(slot.mesh);
    slot.count = 0;
}

}  // namespace

// Builds the graphics system, device and sprite in that order, then sets the render states the
// frame relies on. A failure returns at once and leaves what was already created in the globals
// for ReleaseGraphics. Of the three steps, only the failure to get a device shows a message box
// here.
platform::HResult Renderer::CreateDevice(platform::WindowHandle window) {
    g_d3d = platform::CreateGraphicsSystem(platform::kSdkVersion);
    if (g_d3d == nullptr) return platform::E_FAIL;

    platform::PresentParameters parameters{};
    parameters.windowed = 1;
    parameters.swapEffect = platform::SwapEffect::Discard;
    // In windowed mode Direct3D 9 takes the desktop's current format for Unknown.
    parameters.backBufferFormat = platform::Format::Unknown;
    // The device makes its own depth buffer, which RenderFrame clears and the depth test needs.
    parameters.enableAutoDepthStencil = 1;
    parameters.autoDepthStencilFormat = platform::Format::D16;

    struct Attempt {
        platform::DeviceType type;
        std::uint32_t behavior;
    };
    // Tried in order of preference: hardware vertex processing, software vertex processing on the
    // same adapter, then the reference rasteriser. The first success ends the loop.
    constexpr Attempt kAttempts[] = {
        {platform::DeviceType::Hal, platform::D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {platform::DeviceType::Hal, platform::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {platform::DeviceType::Ref, platform::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    bool created = false;
    for (const Attempt& attempt : kAttempts) {
        if (!platform::Failed(
                g_d3d->CreateDevice(0, attempt.type, window, attempt.behavior, &parameters, &g_device))) {
            created = true;
            break;
        }
        g_device = nullptr;
    }
    if (!created) {
        platform::ShowMessageBox(nullptr, "Direct3Dを初期化できませんでした"_sj, kCaption,
                                 platform::MB_ICONERROR);
        return platform::E_FAIL;
    }
    if (platform::Failed(g_device->CreateSprite(&g_sprite))) {
        g_sprite = nullptr;
        return platform::E_FAIL;
    }

    using platform::RenderState;
    using platform::SamplerState;
    using platform::TextureStageState;
    g_device->SetRenderState(RenderState::ZEnable, platform::D3DZB_TRUE);
    g_device->SetRenderState(RenderState::CullMode, platform::D3DCULL_NONE);
    g_device->SetSamplerState(0, SamplerState::MipFilter, platform::D3DTEXF_LINEAR);
    g_device->SetSamplerState(0, SamplerState::MagFilter, platform::D3DTEXF_LINEAR);
    g_device->SetSamplerState(0, SamplerState::MinFilter, platform::D3DTEXF_LINEAR);
    // Each texel is multiplied by the diffuse colour, which is the lit colour for meshes and the
    // vertex colour for the flash.
    g_device->SetTextureStageState(0, TextureStageState::ColorOp, platform::D3DTOP_MODULATE);
    g_device->SetTextureStageState(0, TextureStageState::ColorArg1, platform::D3DTA_TEXTURE);
    g_device->SetTextureStageState(0, TextureStageState::ColorArg2, platform::D3DTA_DIFFUSE);
    g_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    g_device->SetRenderState(RenderState::SrcBlend, platform::D3DBLEND_SRCALPHA);
    // Blending stays on for the meshes too; DrawFlash switches DestBlend and puts this value back.
    g_device->SetRenderState(RenderState::DestBlend, platform::D3DBLEND_INVSRCALPHA);
    return platform::S_OK;
}

// Writes through the given pointer without releasing what it held, so the caller passes one that
// is null or already released.
platform::HResult Renderer::LoadTexture(platform::Texture** texture, const char* path, std::uint32_t width,
                                        std::uint32_t height, std::uint32_t colorKey,
                                        platform::GraphicsDevice* device) {
    return platform::CreateTextureFromFileEx(device, path, width == 0 ? platform::kDefaultSize : width,
                                             height == 0 ? platform::kDefaultSize : height, colorKey,
                                             texture);
}

// Expects an empty slot: pointers already in it would be overwritten without being released. On
// failure the slot may keep a mesh and some textures, which ReleaseSlot can still free because
// count and the null texture entries are set before the texture loop.
platform::HResult Renderer::LoadMesh(const char* path, MeshSlot& slot, platform::GraphicsDevice* device) {
    std::vector<platform::XMaterial> records;
    if (platform::Failed(platform::LoadMeshFromX(path, device, &records, &slot.mesh))) {
        char retry[kPathBuffer];
        ParentPath(path, retry);
        if (platform::Failed(platform::LoadMeshFromX(retry, device, &records, &slot.mesh))) {
            slot.mesh = nullptr;
            char message[1024];
            FormatText(message, sizeof message, "Xファイル『%s』が見つかりませんでした。"_sj, path);
            platform::ShowMessageBox(nullptr, message, kCaption, platform::MB_OK);
            return platform::E_FAIL;
        }
    }

    const auto count = static_cast<std::uint32_t>(records.size());
    slot.count = count;
    slot.materials = std::make_unique<platform::Material[]>(count);
    slot.textures = std::make_unique<platform::Texture*[]>(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        slot.materials[i] = records[i].material;
        // With no ambient colour the material would reflect none of the ambient light set in
        // SetupLight; the copy lets it show in its own colour.
        slot.materials[i].ambient = slot.materials[i].diffuse;
        const char* name = records[i].textureFile.c_str();
        if (name[0] == '\0') continue;
        if (!platform::Failed(platform::CreateTextureFromFile(device, name, &slot.textures[i]))) continue;
        char retry[kPathBuffer];
        ParentPath(name, retry);
        if (!platform::Failed(platform::CreateTextureFromFile(device, retry, &slot.textures[i]))) continue;
        slot.textures[i] = nullptr;
        char message[1024];
        FormatText(message, sizeof message,
                   "Xファイル『%s』で指定されたテクスチャマップファイル『%s』が見つかりませんでした。"_sj,
                   path, name);
        platform::ShowMessageBox(nullptr, message, kCaption, platform::MB_OK);
        return platform::E_FAIL;
    }
    return platform::S_OK;
}

// Stops at the first model that fails, whose box LoadMesh has already shown. The results of the
// four texture loads are not checked, so a missing one does not stop start-up.
platform::HResult Renderer::LoadModels(platform::GraphicsDevice* device) {
    for (const ModelFile& file : kModelFiles) {
        if (platform::Failed(LoadMesh(file.path, g_meshes[file.slot], device))) return platform::E_FAIL;
    }
    LoadTexture(&g_texWater, "data\\Water.bmp", 64, 64, 0, device);
    LoadTexture(&g_texSmoke, "data\\Smoke.png", 256, 256, 0, device);
    LoadTexture(&g_texFlash, "data\\Flash.bmp", 64, 64, 0, device);
    // The colour key is opaque black: matching texels become transparent, while 0 in the calls
    // above turns keying off.
    LoadTexture(&g_texEPhal, "data\\EPhal.bmp", 16, 16, 0xFF000000u, device);
    return platform::S_OK;
}

platform::HResult Renderer::CreateTextFont(platform::GraphicsDevice* device) {
    platform::FontDescription description{};
    description.height = 11;
    description.width = 0;
    description.weight = 11;
    description.mipLevels = 0;
    description.italic = 0;
    description.charSet = platform::SHIFTJIS_CHARSET;
    std::snprintf(description.faceName, sizeof description.faceName, "%s", "ＭＳ ゴシック"_sj);
    // A null device takes the same path as a failed creation; g_font stays null, and DrawPanelText
    // and DrawStatus then skip their text.
    if (device == nullptr || platform::Failed(device->CreateFont(description, &g_font))) {
        g_font = nullptr;
        platform::ShowMessageBox(nullptr, "D3DX文字オブジェクトを生成できませんでした。"_sj, kCaption,
                                 platform::MB_ICONERROR);
        return platform::E_FAIL;
    }
    return platform::S_OK;
}

// Calling it again is allowed, since it first releases what an earlier call made. A failure after
// the keyboard exists leaves both objects in the globals until ReleaseInput.
platform::HResult Renderer::InitInput(platform::WindowHandle window, platform::InstanceHandle instance) {
    // The timer is not running yet when start-up calls this; the window
    // procedure owns it from then on.
    ReleaseInput();
    platform::HResult hr =
        platform::CreateInputSystem(instance, platform::kDirectInputVersion, &g_directInput);
    if (platform::Failed(hr)) {
        g_directInput = nullptr;
        return hr;
    }
    hr = g_directInput->CreateKeyboard(&g_keyboard);
    if (platform::Failed(hr)) {
        g_keyboard = nullptr;
        return hr;
    }
    hr = g_keyboard->SetDataFormat(platform::c_dfDIKeyboard);
    if (platform::Failed(hr)) return hr;
    hr = g_keyboard->SetCooperativeLevel(
        window, platform::DISCL_NONEXCLUSIVE | platform::DISCL_FOREGROUND | platform::DISCL_NOWINKEY);
    if (platform::Failed(hr)) return hr;
    // The result is ignored because a foreground device cannot be acquired while the window is not
    // in front; that does not fail start-up.
    g_keyboard->Acquire();
    return platform::S_OK;
}

// The keyboard goes before the input system that created it, and is unacquired before its release.
// Null pointers are skipped, so this may run before any input exists.
void Renderer::ReleaseInput() {
    if (g_keyboard != nullptr) {
        g_keyboard->Unacquire();
        ReleaseAndClear(g_keyboard);
    }
    ReleaseAndClear(g_directInput);
}

// Runs from the dependent objects to their makers: meshes, textures, font and sprite before the
// device, the device before the graphics system. It can run twice or after a partial start-up.
void Renderer::ReleaseGraphics() {
    for (MeshSlot& slot : g_meshes) ReleaseSlot(slot);
    ReleaseAndClear(g_texWater);
    ReleaseAndClear(g_texSmoke);
    ReleaseAndClear(g_texFlash);
    ReleaseAndClear(g_texEPhal);
    ReleaseAndClear(g_font);
    ReleaseAndClear(g_sprite);
    ReleaseAndClear(g_device);
    ReleaseAndClear(g_d3d);
}

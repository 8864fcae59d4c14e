/*
 * Runs the real model reader and image decoder on files from disk and checks what reaches the
 * renderer's mesh slots and textures. Some tests make the source folder current and load the
 * game's own data; the others write small good, damaged or odd files into a scratch folder and
 * load those. Paths are relative, so the current folder decides what is found, and each test sets
 * it before it loads. The recording device stands in for the graphics card and keeps the decoded
 * pixels for checking.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/fake_message_box.h"
#include "fakes/recording_device.h"
#include "platform/assimp/assimp_mesh_reader.h"
#include "platform/face_planes.h"
#include "platform/image/image_decoder.h"
#include "render/render_statics.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "support/game_test.h"
#include "support/entry_kinds.h"

namespace {

class ModelFilesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        // The platform layer is handed pointers to members of this fixture, so TearDown must take
        // them back before the fixture is destroyed.
        platform::SetMeshFileReader(&reader);
        platform::SetImageFileDecoder(&decoder);
    }
    void TearDown() override {
        // Leaving the scratch folder comes first, as the destructor deletes it after TearDown has
        // run.
        std::filesystem::current_path(previous_);
        platform::SetMeshFileReader(nullptr);
        platform::SetImageFileDecoder(nullptr);
        GameTest::TearDown();
    }

    // A fresh folder made current, removed at the end.
    std::filesystem::path Scratch() {
        // The process id and the test's name keep runs that go on side by side out of each other's
        // folders.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("quorvane-render-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder of this name, and its files
        // would mix with the new ones.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_ / "data");
        std::filesystem::current_path(scratch_);
        return scratch_;
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // anything loads them. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A 1 x 1 24-bit bitmap.
    static std::string OnePixelBitmap() {
        // 54 bytes of headers and one row of 4: the single pixel takes 3 bytes and rows are padded
        // to a multiple of 4. Fields are little-endian and the values fit in a byte, so setting
        // the lowest one is enough.
        std::string bmp(58, '\0');
        bmp[0] = 'B';
        bmp[1] = 'M';
        bmp[2] = 58;
        bmp[10] = 54;
        bmp[14] = 40;
        bmp[18] = 1;
        bmp[22] = 1;
        bmp[26] = 1;
        bmp[28] = 24;
        bmp[34] = 4;
        return bmp;
    }

    platform::assimp::AssimpMeshReader reader;
    platform::image::FileImageDecoder decoder;
    // Declared before the renderer and so destroyed after it.
    fakes::RecordingDevice device;
    fakes::FakeMessageBox boxes;
    Renderer renderer;
    std::filesystem::path previous_;
    std::filesystem::path scratch_;

public:
    ~ModelFilesTest() override {
        // The path stays empty in tests that never asked for a scratch folder, and then nothing is
        // deleted.
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }
};

TEST_F(ModelFilesTest, OurDataLoadsWholeWithItsTextureMapsAndTheFourTextures) {
    std::filesystem::current_path(QUORVANE_SOURCE_DIR);
    ASSERT_EQ(renderer.LoadModels(&device), platform::S_OK);
    EXPECT_TRUE(boxes.boxes().empty());
    // Slots 0 and 3 to 5 are left out; the 14 listed must each hold a mesh with one subset per
    // counted material.
    for (int slot : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        EXPECT_NE(g_meshes[slot].mesh, nullptr) << slot;
        EXPECT_GE(g_meshes[slot].count, 1u) << slot;
        EXPECT_EQ(g_meshes[slot].mesh->SubsetCount(), g_meshes[slot].count) << slot;
    }
    // The board's sea is textured with the water, named with one backslash.
    ASSERT_NE(g_meshes[1].textures[0], nullptr);
    EXPECT_EQ(g_meshes[1].textures[0]->Width(), 64);
    EXPECT_EQ(g_meshes[1].textures[1], nullptr);  // the border has no texture map
    ASSERT_NE(g_texWater, nullptr);
    ASSERT_NE(g_texSmoke, nullptr);
    EXPECT_EQ(g_texSmoke->Width(), 256);
    ASSERT_NE(g_texFlash, nullptr);
    ASSERT_NE(g_texEPhal, nullptr);
    // The key takes out EPhal's black corner, not its white middle.
    const auto& ephal = dynamic_cast<fakes::RecordingTexture&>(*g_texEPhal).rgba();
    EXPECT_EQ(ephal[3], 0);
    // Four bytes a pixel with alpha last: row 8, column 8 of a picture 16 wide is pixel 136, whose
    // alpha is byte 547.
    EXPECT_EQ(ephal[(8 * 16 + 8) * 4 + 3], 0xFF);
}

TEST_F(ModelFilesTest, MaterialsComeInFileOrderWithTheirColours) {
    std::filesystem::current_path(QUORVANE_SOURCE_DIR);
    platform::MeshFileData data;
    ASSERT_EQ(reader.Read("data\\map.x", &data), platform::S_OK);
    ASSERT_EQ(data.materials.size(), 4u);
    EXPECT_EQ(data.materials[0].textureFile, "data\\Water.bmp");
    EXPECT_EQ(data.materials[1].textureFile, "");
    EXPECT_NEAR(data.materials[2].material.diffuse.r, 0.05f, 1e-3);  // the grid lines
    EXPECT_EQ(data.subsets.size(), 4u);
    std::uint32_t triangles = 0;
    for (const auto& subset : data.subsets) triangles += subset.indexCount / 3;
    // 2 + 8 + 64 + 8 = 82 triangles over the four subsets, so a face dropped or doubled while
    // splitting by material shows up here.
    EXPECT_EQ(triangles, 2u + 4 * 2 + 32 * 2 + 4 * 2);
    // The board lies flat at height 0 and faces up.
    EXPECT_NEAR(data.vertices[0].y, 0.0f, 1e-4);
    EXPECT_NEAR(data.vertices[0].ny, 1.0f, 1e-4);
}

// The units are closed solids whose faces wind clockwise seen from outside,
// as the game's left-handed frame has it, the way their normals point: so
// every face of theirs may be left out when it turns away from the eye.
TEST_F(ModelFilesTest, TheUnitsAreClosedSolidsWoundTheWayTheirNormalsPoint) {
    std::filesystem::current_path(QUORVANE_SOURCE_DIR);
    for (const char* file :
         {"data\\J_Landship.x", "data\\J_Carrier.x", "data\\J_BattleShip.x", "data\\J_Base.x",
          "data\\A_Landship.x", "data\\A_Carrier.x", "data\\A_Battleship.x", "data\\A_Base.x"}) {
        platform::MeshFileData data;
        ASSERT_EQ(reader.Read(file, &data), platform::S_OK) << file;
        // The geometry only points into the vectors of data, which must stay alive and unchanged
        // while it is used.
        const platform::MeshGeometry geometry{
            data.vertices.data(), static_cast<std::uint32_t>(data.vertices.size()),
            data.indices.data(),  static_cast<std::uint32_t>(data.indices.size()),
            data.subsets.data(),  static_cast<std::uint32_t>(data.subsets.size())};
        const std::vector<platform::FacePlane> planes = platform::OutwardFacePlanes(geometry);
        // There is one plane per triangle, in index order; the loop below pairs plane t with
        // indices 3t to 3t + 2, so a wrong count has to stop the test here.
        ASSERT_EQ(planes.size(), data.indices.size() / 3) << file;
        for (std::size_t t = 0; t < planes.size(); ++t) {
            const platform::MeshVertex& a = data.vertices[data.indices[3 * t]];
            const platform::MeshVertex& b = data.vertices[data.indices[3 * t + 1]];
            const platform::MeshVertex& c = data.vertices[data.indices[3 * t + 2]];
            // Outward as the file's normal points, and b - a cross c - a too.
            EXPECT_GT(planes[t].nx * a.nx + planes[t].ny * a.ny + planes[t].nz * a.nz, 0.99f)
                << file << " " << t;
            // The cross product's sign against the normal tells the winding. With a at the origin,
            // b at (0,0,1) and c at (1,0,1), the product is (0,1,0); for a normal pointing up that
            // gives 1, and swapping b and c gives -1.
            const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
            const float w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
            const float winding = (u[1] * w[2] - u[2] * w[1]) * a.nx + (u[2] * w[0] - u[0] * w[2]) * a.ny +
                                  (u[0] * w[1] - u[1] * w[0]) * a.nz;
            EXPECT_GT(winding, 0.0f) << file << " " << t;
        }
    }
}

TEST_F(ModelFilesTest, DamagedFilesFailCleanly) {
    Scratch();
    // Each file breaks at another point: no bytes, a header alone, a vertex list cut short, a face
    // naming vertices 5 and 9 where there is one, no header, and a binary header with a few bytes
    // after it. The explicit length of 16 keeps the text that follows a leading zero byte.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty.x", ""},
        {"header.x", "xof 0303txt 0032\n"},
        {"cut.x", "xof 0303txt 0032\nMesh m {\n 3;\n 0;0;0;,\n 1;0;"},
        {"faces.x", "xof 0303txt 0032\nMesh m {\n 1;\n 0;0;0;;\n 1;\n 3;0,5,9;;\n}\n"},
        {"garbage.x", std::string("\x00\xff\x13\x37 not a model", 16)},
        {"binary.x", "xof 0303bin 0032\x01\x02\x03"},
    };
    for (const auto& [name, bytes] : files) {
        Write(scratch_ / "data" / name, bytes);
        MeshSlot slot;
        const std::string path = std::string("data\\") + name;
        EXPECT_EQ(renderer.LoadMesh(path.c_str(), slot, &device), platform::E_FAIL) << name;
        EXPECT_EQ(slot.mesh, nullptr) << name;
        EXPECT_EQ(slot.count, 0u) << name;
    }
    // The boxes add up over the loop, so this asks for one per failed file.
    EXPECT_EQ(boxes.boxes().size(), files.size());
}

// A model or a texture that is not a regular file is a missing one, at once:
// its box is shown, nothing blocks on a FIFO and nothing reads a device. A
// link to a real file is read.
TEST_F(ModelFilesTest, ModelsAndTexturesThatAreNotRegularFilesAreMissing) {
    Scratch();
    const std::string model =
        "xof 0303txt 0032\nMesh m {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;0;1;;\n 1;\n 3;0,1,2;;\n}\n";
    const fakes::EntryKind kinds[] = {fakes::EntryKind::LinkToRegular, fakes::EntryKind::Folder,
                                      fakes::EntryKind::Fifo, fakes::EntryKind::LinkToDevice,
                                      fakes::EntryKind::DanglingLink};
    const fakes::Watchdog watchdog;
    for (const fakes::EntryKind kind : kinds) {
        SCOPED_TRACE(fakes::KindName(kind));
        // The kind's number goes into the name, so no pass meets an entry made by another.
        const std::string name = std::string("m").append(std::to_string(static_cast<int>(kind)));
        fakes::MakeEntry((scratch_ / "data" / (name + ".x")).string(), kind, model);
        fakes::MakeEntry((scratch_ / "data" / (name + ".bmp")).string(), kind, OnePixelBitmap());
        boxes.Clear();
        MeshSlot slot;
        const std::string path = "data\\" + name + ".x";
        const platform::HResult result = renderer.LoadMesh(path.c_str(), slot, &device);
        platform::DecodedImage image;
        // The decoder is called directly, not through the renderer, and the single box expected
        // below for an unreadable kind is the model's.
        EXPECT_EQ(decoder.Decode(("data\\" + name + ".bmp").c_str(), &image), fakes::IsReadable(kind));
        if (fakes::IsReadable(kind)) {
            EXPECT_EQ(result, platform::S_OK);
            EXPECT_TRUE(boxes.boxes().empty());
        } else {
            EXPECT_EQ(result, platform::E_FAIL);
            ASSERT_EQ(boxes.boxes().size(), 1u);
        }
        g_meshes[1] = std::move(slot);
        ResetRenderStatics();
    }
}

TEST_F(ModelFilesTest, AModelFoundOneFolderUpNamesItsTextureFromTheCurrentFolder) {
    const auto root = Scratch();
    std::filesystem::create_directories(root / "run");
    // The literal's four backslashes leave two in the file, inside its quoted string; the loaded
    // name has to lead to data\sea.bmp all the same.
    Write(root / "data" / "tex.x",
          "xof 0303txt 0032\nMesh m {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;0;1;;\n 1;\n 3;0,1,2;;\n"
          " MeshMaterialList {\n  1;\n  1;\n  0;\n  Material red {\n   1.0;0.0;0.0;1.0;;\n   0.0;\n"
          "   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n   TextureFilename { \"data\\\\sea.bmp\"; }\n  }\n }\n}\n");
    // A 2 x 1 bitmap, beside the model one folder up, not in the run folder.
    std::string bmp = "BM";
    // Appends the lowest byte first, as bitmaps store numbers: 62 becomes 3E 00 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // 62 is 54 bytes of headers plus one row of 8: two pixels take 6 bytes, padded to a multiple
    // of 4.
    put32(62);
    put32(0);
    put32(54);
    put32(40);
    put32(2);
    put32(1);
    bmp += std::string("\x01\x00\x18\x00", 4);
    put32(0);
    put32(8);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // Pixels are stored blue, green, red: 00 00 FF is red, 00 FF 00 is green, and the last two
    // bytes are padding.
    bmp += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);
    Write(root / "data" / "sea.bmp", bmp);
    // The run folder has no data folder of its own, so both the model and its texture can only
    // come from the one above.
    std::filesystem::current_path(root / "run");

    MeshSlot slot;
    ASSERT_EQ(renderer.LoadMesh("data\\tex.x", slot, &device), platform::S_OK);
    ASSERT_EQ(slot.count, 1u);
    ASSERT_NE(slot.textures[0], nullptr);
    const auto& rgba = dynamic_cast<fakes::RecordingTexture&>(*slot.textures[0]).rgba();
    EXPECT_EQ(rgba[0], 0xFF);      // red
    EXPECT_EQ(rgba[4 + 1], 0xFF);  // green
    // A material in the file has no ambient entry; the loader fills it, here with the red 1.0 of
    // the face colour.
    EXPECT_FLOAT_EQ(slot.materials[0].ambient.r, 1.0f);
    g_meshes[1] = std::move(slot);
}

TEST_F(ModelFilesTest, DamagedImagesAreRefused) {
    Scratch();
    // The header promises 100 rows of 300 bytes, 30000 in all, while the file ends after its 54
    // header bytes.
    std::string bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = 100;  // 100 x 100 at 24 bits, with no pixels after the header
    bmp[22] = 100;
    bmp[26] = 1;
    bmp[28] = 24;
    const std::vector<std::pair<const char*, std::string>> files = {
        {"short.bmp", bmp},
        {"cut.png", "\x89PNG\r\n\x1a\n\x00\x00"},
        {"cut.jpg", "\xff\xd8\xff\xe0\x00\x10JFIF"},
        {"text.bmp", "hello"},
    };
    for (const auto& [name, bytes] : files) {
        Write(scratch_ / "data" / name, bytes);
        // Set to null anew for each file, so a texture from one pass cannot be taken for the next
        // one's.
        platform::Texture* texture = nullptr;
        const std::string path = std::string("data\\") + name;
        EXPECT_TRUE(platform::Failed(renderer.LoadTexture(&texture, path.c_str(), 0, 0, 0, &device))) << name;
        EXPECT_EQ(texture, nullptr) << name;
    }
}

}  // namespace

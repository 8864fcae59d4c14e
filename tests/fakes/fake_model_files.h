// Doubles of the mesh file reader and the image decoder: files live in a
// map by game path; every path asked for is recorded.
#pragma once

#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/mesh_loader.h"
#include "platform/texture_loader.h"

namespace fakes {

// Installs itself on construction and puts the former reader back on destruction, so nested
// doubles must go in reverse order of creation.
class FakeMeshFiles final : public platform::MeshFileReader {
public:
    FakeMeshFiles() : previous_(platform::GetMeshFileReader()) { platform::SetMeshFileReader(this); }
    ~FakeMeshFiles() override { platform::SetMeshFileReader(previous_); }
    FakeMeshFiles(const FakeMeshFiles&) = delete;
    FakeMeshFiles& operator=(const FakeMeshFiles&) = delete;

    // The path is recorded first, so failed reads show in asked too. Running out of memory is
    // tested before the lookup and throws even for a path not in files. Paths must match exactly,
    // and a missing one leaves data untouched.
    platform::HResult Read(const char* gamePath, platform::MeshFileData* data) override {
        asked.emplace_back(gamePath);
        if (outOfMemoryAt == gamePath) throw std::bad_alloc();
        const auto found = files.find(gamePath);
        if (found == files.end()) return platform::E_FAIL;
        *data = found->second;
        return platform::S_OK;
    }

    // A model of one triangle per material; each texture name may be empty.
    void Add(const std::string& path, const std::vector<std::string>& textures) {
        platform::MeshFileData data;
        // Triangles share no vertices: two textures give indices 0 to 5 and the subsets {0, 3} and
        // {3, 3}, with subset i matching material i. An empty list stores a model without
        // geometry, which Read still finds.
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const auto first = static_cast<std::uint32_t>(data.indices.size());
            for (std::uint32_t k = 0; k < 3; ++k) {
                // Pushed before its vertex, so the current size is the index that vertex is about
                // to get.
                data.indices.push_back(static_cast<std::uint32_t>(data.vertices.size()));
                data.vertices.push_back({static_cast<float>(k), 0, 0, 0, 1, 0, 0, 0});
            }
            data.subsets.push_back({first, 3});
            platform::XMaterial material{};
            // These fractions are exact in binary, so a test can compare them for equality, and
            // the differing channels show up a swapped order.
            material.material.diffuse = {0.5f, 0.25f, 0.125f, 1.0f};
            material.material.ambient = {0.0f, 0.0f, 0.0f, 0.0f};
            material.textureFile = textures[i];
            data.materials.push_back(material);
        }
        // Replaces a model stored earlier under the same path.
        files[path] = data;
    }

    std::map<std::string, platform::MeshFileData> files;
    std::vector<std::string> asked;
    std::string outOfMemoryAt;  // the file whose reading runs out of memory

private:
    platform::MeshFileReader* previous_;
};

// Installed and removed the same way as FakeMeshFiles, but with its own files and asked.
class FakeImages final : public platform::ImageFileDecoder {
public:
    FakeImages() : previous_(platform::GetImageFileDecoder()) { platform::SetImageFileDecoder(this); }
    ~FakeImages() override { platform::SetImageFileDecoder(previous_); }
    FakeImages(const FakeImages&) = delete;
    FakeImages& operator=(const FakeImages&) = delete;

    // An unknown path is still recorded, then returns false with image left as it was.
    bool Decode(const char* gamePath, platform::DecodedImage* image) override {
        asked.emplace_back(gamePath);
        const auto found = files.find(gamePath);
        if (found == files.end()) return false;
        *image = found->second;
        return true;
    }

    // A picture of one colour (RGBA bytes).
    void Add(const std::string& path, int width, int height, std::uint32_t rgbaColour = 0x808080FFu) {
        platform::DecodedImage image;
        image.width = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i) {
            // The highest byte goes first and each cast keeps the low eight bits: 0x11223344 is
            // stored as 11 22 33 44, and the default as 80 80 80 FF.
            image.rgba.push_back(static_cast<std::uint8_t>(rgbaColour >> 24));
            image.rgba.push_back(static_cast<std::uint8_t>(rgbaColour >> 16));
            image.rgba.push_back(static_cast<std::uint8_t>(rgbaColour >> 8));
            image.rgba.push_back(static_cast<std::uint8_t>(rgbaColour));
        }
        files[path] = image;
    }

    std::map<std::string, platform::DecodedImage> files;
    std::vector<std::string> asked;

private:
    platform::ImageFileDecoder* previous_;
};

}  // namespace fakes

// Mesh loading: a .x model file read into triangles with one subset per
// material, in the file's order, and the materials with the texture map
// names the file gives them (code page 932 bytes, as stored).
#pragma once

#include <string>
#include <vector>

#include "graphics_device.h"

namespace platform {

struct XMaterial {
    Material material;
    std::string textureFile;  // empty when the material names no texture map
};

struct MeshFileData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSubsetRange> subsets;  // one per material
    std::vector<XMaterial> materials;
};

class MeshFileReader {
public:
    virtual ~MeshFileReader() = default;
    // Reads the file a game path names; a negative result when it is missing
    // or cannot be read as a model.
    virtual HResult Read(const char* gamePath, MeshFileData* data) = 0;
};

void SetMeshFileReader(MeshFileReader* reader);
MeshFileReader* GetMeshFileReader();

// Reads the model through the installed reader and makes the device's mesh
// of it. On success *mesh is set and materials holds one record per subset.
HResult LoadMeshFromX(const char* gamePath, GraphicsDevice* device, std::vector<XMaterial>* materials,
                      Mesh** mesh);

}  // namespace platform

/*
 * Turns a model into a device mesh through one installed reader, a plain pointer shared by all
 * loads that must be set before the first. LoadMeshFromX checks its arguments, then ReadMesh
 * reads, validates and creates, with failed allocations coming back as results.
 */
#include "mesh_loader.h"

#include "out_of_memory.h"

namespace platform {
namespace {
MeshFileReader* g_meshFileReader = nullptr;
}  // namespace

void SetMeshFileReader(MeshFileReader* reader) { g_meshFileReader = reader; }
MeshFileReader* GetMeshFileReader() { return g_meshFileReader; }

namespace {

HResult ReadMesh(const char* gamePath, GraphicsDevice* device, std::vector<XMaterial>* materials, Mesh** mesh) {
    MeshFileData data;
    const HResult read = g_meshFileReader->Read(gamePath, &data);
    if (Failed(read)) return read;
    // Subsets and materials are matched by position, so their counts must agree.
    if (data.subsets.size() != data.materials.size()) return D3DXERR_INVALIDDATA;
    for (const MeshSubsetRange& subset : data.subsets) {
        // The first test keeps the subtraction from wrapping. With 12 indices, firstIndex 6 and
        // indexCount 9 fail, since 9 > 6.
        if (subset.firstIndex > data.indices.size() ||
            subset.indexCount > data.indices.size() - subset.firstIndex)
            return D3DXERR_INVALIDDATA;
    }
    for (std::uint32_t index : data.indices) {
        if (index >= data.vertices.size()) return D3DXERR_INVALIDDATA;
    }
    // Only points into data, which must outlive CreateMesh.
    const MeshGeometry geometry{data.vertices.data(), static_cast<std::uint32_t>(data.vertices.size()),
                                data.indices.data(),  static_cast<std::uint32_t>(data.indices.size()),
                                data.subsets.data(),  static_cast<std::uint32_t>(data.subsets.size())};
    // The caller's materials change only after this succeeds; a failed load leaves them as they
    // were.
    const HResult created = device->CreateMesh(geometry, mesh);
    if (Failed(created)) {
        *mesh = nullptr;
        return created;
    }
    *materials = std::move(data.materials);
    return S_OK;
}

}  // namespace

HResult LoadMeshFromX(const char* gamePath, GraphicsDevice* device, std::vector<XMaterial>* materials,
                      Mesh** mesh) {
    if (gamePath == nullptr || device == nullptr || materials == nullptr || mesh == nullptr)
        return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    if (g_meshFileReader == nullptr) return E_FAIL;
    // The mesh is made last: a failure before it leaves nothing behind.
    return OutOfMemoryAsResult([&] { return ReadMesh(gamePath, device, materials, mesh); });
}

}  // namespace platform

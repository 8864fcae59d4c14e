#include "platform/assimp/assimp_mesh_reader.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "platform/regular_file.h"

namespace platform::assimp {
namespace {

// The largest model file read; ours are a few hundred kilobytes.
constexpr std::size_t kMaxModelBytes = 64u * 1024 * 1024;

// The file's left-handed data: Assimp's .x importer turns it right-handed,
// and this turns it back, with the file's texture coordinates and winding.
constexpr unsigned kImportFlags = aiProcess_Triangulate | aiProcess_ConvertToLeftHanded |
                                  aiProcess_GenNormals | aiProcess_SortByPType |
                                  aiProcess_ValidateDataStructure | aiProcess_JoinIdenticalVertices;

// Texture map names come back as the file's bytes, with backslashes doubled
// when the file escaped them; the game names them with single ones.
std::string TextureName(const aiString& raw) {
    std::string name(raw.C_Str(), raw.length);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == '\\') ++i;
    }
    return out;
}

ColorValue ColourOf(const aiMaterial& material, const char* key, unsigned type, unsigned index,
                    ColorValue fallback) {
    aiColor4D colour;
    if (material.Get(key, type, index, colour) != AI_SUCCESS) return fallback;
    return {colour.r, colour.g, colour.b, colour.a};
}

XMaterial MaterialOf(const aiMaterial& source) {
    XMaterial out{};
    out.material.diffuse = ColourOf(source, AI_MATKEY_COLOR_DIFFUSE, {1, 1, 1, 1});
    out.material.ambient = ColourOf(source, AI_MATKEY_COLOR_AMBIENT, {0, 0, 0, 0});
    out.material.specular = ColourOf(source, AI_MATKEY_COLOR_SPECULAR, {0, 0, 0, 0});
    out.material.emissive = ColourOf(source, AI_MATKEY_COLOR_EMISSIVE, {0, 0, 0, 0});
    float opacity = 1.0f;
    if (source.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS) out.material.diffuse.a = opacity;
    float power = 0.0f;
    if (source.Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) out.material.power = power;
    aiString texture;
    if (source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
        out.textureFile = TextureName(texture);
    return out;
}

// Appends the triangles of every mesh of the node tree that uses material,
// placed by the frames above it.
void AppendSubset(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, unsigned material,
                  MeshFileData* data) {
    const aiMatrix4x4 transform = parent * node.mTransformation;
    aiMatrix3x3 normalTransform(transform);
    normalTransform.Inverse().Transpose();
    for (unsigned m = 0; m < node.mNumMeshes; ++m) {
        if (node.mMeshes[m] >= scene.mNumMeshes) continue;
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        if (mesh.mMaterialIndex != material) continue;
        const auto base = static_cast<std::uint32_t>(data->vertices.size());
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D p = transform * mesh.mVertices[v];
            aiVector3D n =
                mesh.mNormals != nullptr ? normalTransform * mesh.mNormals[v] : aiVector3D(0, 1, 0);
            n.NormalizeSafe();
            const aiVector3D uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D(0, 0, 0);
            data->vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            for (unsigned k = 0; k < 3; ++k) data->indices.push_back(base + face.mIndices[k]);
        }
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c)
        AppendSubset(scene, *node.mChildren[c], transform, material, data);
}

}  // namespace

HResult AssimpMeshReader::Read(const char* gamePath, MeshFileData* data) {
    const std::string path = FindFile(gamePath);
    // The file is read here, so Assimp opens nothing itself: a model is only
    // ever a regular file of a bounded size.
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadWholeRegularFile(path, kMaxModelBytes, bytes)) return E_FAIL;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), kImportFlags, "x");
    if (scene == nullptr || scene->mRootNode == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0)
        return D3DXERR_INVALIDDATA;

    // A model is made of triangles; points, lines, or faces that name
    // vertices the mesh lacks (Assimp keeps what it can of them) make the
    // file damaged.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) return D3DXERR_INVALIDDATA;
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                if (face.mIndices[k] >= mesh.mNumVertices) return D3DXERR_INVALIDDATA;
            }
        }
    }

    *data = MeshFileData{};
    // A file without a material list gets Assimp's stand-in material: the
    // model then has no subsets and draws nothing.
    const bool onlyDefault = scene->mNumMaterials == 1 &&
                             std::string(scene->mMaterials[0]->GetName().C_Str()) == AI_DEFAULT_MATERIAL_NAME;
    const unsigned materials = onlyDefault ? 0 : scene->mNumMaterials;
    for (unsigned m = 0; m < materials; ++m) {
        const auto first = static_cast<std::uint32_t>(data->indices.size());
        AppendSubset(*scene, *scene->mRootNode, aiMatrix4x4(), m, data);
        data->subsets.push_back({first, static_cast<std::uint32_t>(data->indices.size()) - first});
        data->materials.push_back(MaterialOf(*scene->mMaterials[m]));
    }
    return S_OK;
}

}  // namespace platform::assimp

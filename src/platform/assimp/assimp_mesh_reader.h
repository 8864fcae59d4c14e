// The mesh file reader over Assimp: text, binary and compressed .x files.
#pragma once

#include "platform/mesh_loader.h"

namespace platform::assimp {

class AssimpMeshReader final : public MeshFileReader {
public:
    HResult Read(const char* gamePath, MeshFileData* data) override;
};

}  // namespace platform::assimp

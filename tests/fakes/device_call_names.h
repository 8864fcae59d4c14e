// Names for the numbers the recording device logs: the states, their values,
// the vertex format and clear flags by their device names, colours in hex, so
// that a log line reads "SetRenderState(CULLMODE,NONE)". A number without a
// name is logged as it is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics_device.h"

namespace fakes {

std::string RenderStateName(platform::RenderState state);
std::string RenderStateValueName(platform::RenderState state, std::uint32_t value);
std::string SamplerStateName(platform::SamplerState state);
std::string FilterName(std::uint32_t filter);
std::string TextureStageStateName(platform::TextureStageState state);
std::string TextureStageValueName(platform::TextureStageState state, std::uint32_t value);
std::string TransformName(platform::TransformState state);
std::string PrimitiveName(platform::PrimitiveType type);
std::string VertexFormatName(std::uint32_t fvf);
std::string ClearFlagsName(std::uint32_t flags);
std::string BoolName(std::uint32_t value);
std::string Hex(std::uint32_t value);

}  // namespace fakes

/*
 * Turns device numbers into log text by searching small constant tables, one for each kind of
 * number. The public functions widen an enum to 32 bits and hand it with its table to NameIn for a
 * single value, or to BitsIn for a set of flags. The value of a state is looked up in a table
 * chosen by that state, because the same number means different things under different states. A
 * number missing from its table still yields text, so a log line is never left without its
 * argument.
 */
#include "fakes/device_call_names.h"

#include <cstdio>

namespace fakes {
namespace {

struct Named {
    std::uint32_t value;
    const char* name;
};

// The array size is deduced, so a table can grow without a count to update. The first match wins,
// and a value without one is returned in decimal: with kBools, 1 gives "TRUE" and 2 gives "2".
template <std::size_t N>
std::string NameIn(const Named (&table)[N], std::uint32_t value) {
    for (const Named& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

// Bits joined with '|' in the table's order; bits without a name follow in hex.
template <std::size_t N>
std::string BitsIn(const Named (&table)[N], std::uint32_t bits) {
    std::string names;
    for (const Named& entry : table) {
        // Any shared bit counts as a match, so each entry of a flag table must be a single bit.
        if ((bits & entry.value) == 0) continue;
        if (!names.empty()) names += '|';
        names += entry.name;
        // Named bits are cleared as they are written, so what is left after the loop is exactly
        // the unnamed rest.
        bits &= ~entry.value;
    }
    // The second condition covers zero, which gives "0x00000000" instead of an empty text. Target
    // and depth flags with an unnamed bit 0x100 give "TARGET|ZBUFFER|0x00000100".
    if (bits != 0 || names.empty()) {
        if (!names.empty()) names += '|';
        names += Hex(bits);
    }
    return names;
}

// Scoped enums do not convert to integers by themselves; constexpr lets the tables below be built
// at compile time.
template <typename Enum>
constexpr std::uint32_t ValueOf(Enum value) {
    return static_cast<std::uint32_t>(value);
}

using platform::RenderState;
using platform::TextureStageState;

// A state added here also needs a case in RenderStateValueName, or its value is logged in plain
// decimal.
constexpr Named kRenderStates[] = {
    {ValueOf(RenderState::ZEnable), "ZENABLE"},
    {ValueOf(RenderState::ZWriteEnable), "ZWRITEENABLE"},
    {ValueOf(RenderState::SrcBlend), "SRCBLEND"},
    {ValueOf(RenderState::DestBlend), "DESTBLEND"},
    {ValueOf(RenderState::CullMode), "CULLMODE"},
    {ValueOf(RenderState::AlphaBlendEnable), "ALPHABLENDENABLE"},
    {ValueOf(RenderState::Lighting), "LIGHTING"},
    {ValueOf(RenderState::Ambient), "AMBIENT"},
};
// Only this mode has a name; any other cull mode is logged as its number.
constexpr Named kCullModes[] = {{platform::D3DCULL_NONE, "NONE"}};
constexpr Named kBlends[] = {
    {platform::D3DBLEND_ZERO, "ZERO"},         {platform::D3DBLEND_ONE, "ONE"},
    {platform::D3DBLEND_SRCCOLOR, "SRCCOLOR"}, {platform::D3DBLEND_INVSRCCOLOR, "INVSRCCOLOR"},
    {platform::D3DBLEND_SRCALPHA, "SRCALPHA"}, {platform::D3DBLEND_INVSRCALPHA, "INVSRCALPHA"},
};
constexpr Named kSamplerStates[] = {
    {ValueOf(platform::SamplerState::MagFilter), "MAGFILTER"},
    {ValueOf(platform::SamplerState::MinFilter), "MINFILTER"},
    {ValueOf(platform::SamplerState::MipFilter), "MIPFILTER"},
};
constexpr Named kFilters[] = {{platform::D3DTEXF_POINT, "POINT"}, {platform::D3DTEXF_LINEAR, "LINEAR"}};
constexpr Named kTextureStageStates[] = {
    {ValueOf(TextureStageState::ColorOp), "COLOROP"},
    {ValueOf(TextureStageState::ColorArg1), "COLORARG1"},
    {ValueOf(TextureStageState::ColorArg2), "COLORARG2"},
};
constexpr Named kTextureOps[] = {{platform::D3DTOP_MODULATE, "MODULATE"}};
constexpr Named kTextureArgs[] = {{platform::D3DTA_DIFFUSE, "DIFFUSE"}, {platform::D3DTA_TEXTURE, "TEXTURE"}};
constexpr Named kTransforms[] = {
    {ValueOf(platform::TransformState::View), "VIEW"},
    {ValueOf(platform::TransformState::Projection), "PROJECTION"},
    {ValueOf(platform::TransformState::World), "WORLD"},
};
constexpr Named kPrimitives[] = {
    {ValueOf(platform::PrimitiveType::TriangleList), "TRIANGLELIST"},
    {ValueOf(platform::PrimitiveType::TriangleFan), "TRIANGLEFAN"},
};
constexpr Named kVertexFormat[] = {
    {platform::D3DFVF_XYZ, "XYZ"}, {platform::D3DFVF_DIFFUSE, "DIFFUSE"}, {platform::D3DFVF_TEX1, "TEX1"}};
constexpr Named kClearFlags[] = {{platform::D3DCLEAR_TARGET, "TARGET"},
                                 {platform::D3DCLEAR_ZBUFFER, "ZBUFFER"}};
constexpr Named kBools[] = {{0, "FALSE"}, {1, "TRUE"}};

}  // namespace

std::string RenderStateName(RenderState state) { return NameIn(kRenderStates, ValueOf(state)); }

// Groups the states by how their value reads: switches as TRUE or FALSE, blend factors and cull
// modes by name, the ambient colour in hex.
std::string RenderStateValueName(RenderState state, std::uint32_t value) {
    switch (state) {
        case RenderState::ZEnable:
        case RenderState::ZWriteEnable:
        case RenderState::AlphaBlendEnable:
        case RenderState::Lighting:
            return BoolName(value);
        case RenderState::CullMode:
            return NameIn(kCullModes, value);
        case RenderState::SrcBlend:
        case RenderState::DestBlend:
            return NameIn(kBlends, value);
        case RenderState::Ambient:
            return Hex(value);
    }
    // Reached by a state without a case. With no default label, a compiler can warn when an
    // enumerator is not handled.
    return std::to_string(value);
}

std::string SamplerStateName(platform::SamplerState state) { return NameIn(kSamplerStates, ValueOf(state)); }

std::string FilterName(std::uint32_t filter) { return NameIn(kFilters, filter); }

std::string TextureStageStateName(TextureStageState state) {
    return NameIn(kTextureStageStates, ValueOf(state));
}

std::string TextureStageValueName(TextureStageState state, std::uint32_t value) {
    // Every state other than ColorOp has its value looked up among the arguments, so a further
    // operation state would need its own branch.
    return state == TextureStageState::ColorOp ? NameIn(kTextureOps, value) : NameIn(kTextureArgs, value);
}

std::string TransformName(platform::TransformState state) { return NameIn(kTransforms, ValueOf(state)); }

std::string PrimitiveName(platform::PrimitiveType type) { return NameIn(kPrimitives, ValueOf(type)); }

std::string VertexFormatName(std::uint32_t fvf) { return BitsIn(kVertexFormat, fvf); }

std::string ClearFlagsName(std::uint32_t flags) { return BitsIn(kClearFlags, flags); }

std::string BoolName(std::uint32_t value) { return NameIn(kBools, value); }

std::string Hex(std::uint32_t value) {
    // Room for "0x", eight digits and the terminating zero, 11 characters in all; 255 becomes
    // "0x000000ff".
    char text[11];
    std::snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

}  // namespace fakes

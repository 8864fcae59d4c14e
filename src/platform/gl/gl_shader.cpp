// The one program of the device: Direct3D's fixed-function vertex lighting
// with one directional light, and texture stage 0 modulating the texture by
// the diffuse colour (alpha from the texture).
#include <cstdio>

#include "gl_device.h"

namespace platform::gl {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColour;
uniform mat4 uWorldViewProjection;
uniform mat4 uWorld;
uniform bool uLighting;
uniform bool uLightEnabled;
uniform vec3 uLightDirection;
uniform vec4 uLightDiffuse;
uniform vec4 uLightAmbient;
uniform vec4 uAmbient;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialEmissive;
uniform bool uVertexColour;
uniform int uTextMode;
out vec4 vDiffuse;
out vec2 vTexCoord;
void main() {
    vec4 position = uWorldViewProjection * vec4(aPosition, 1.0);
    // Direct3D's depth runs from 0 at the near plane to w at the far one.
    position.z = 2.0 * position.z - position.w;
    gl_Position = position;
    vTexCoord = aTexCoord;
    if (uTextMode != 0) {
        vDiffuse = vec4(1.0);
    } else if (uLighting) {
        vec3 colour = uMaterialEmissive.rgb + uAmbient.rgb * uMaterialAmbient.rgb;
        if (uLightEnabled) {
            vec3 normal = normalize(mat3(uWorld) * aNormal);
            float facing = max(dot(normal, -uLightDirection), 0.0);
            colour += uLightAmbient.rgb * uMaterialAmbient.rgb + uLightDiffuse.rgb * uMaterialDiffuse.rgb * facing;
        }
        vDiffuse = vec4(clamp(colour, 0.0, 1.0), uMaterialDiffuse.a);
    } else {
        vDiffuse = uVertexColour ? aColour : vec4(1.0);
    }
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec2 vTexCoord;
uniform sampler2D uSampler;
uniform bool uHasTexture;
uniform int uTextMode;
uniform vec4 uTextColour;
out vec4 fragColour;
void main() {
    if (uTextMode != 0) {
        fragColour = vec4(uTextColour.rgb, uTextColour.a * texture(uSampler, vTexCoord).r);
        return;
    }
    vec4 texel = uHasTexture ? texture(uSampler, vTexCoord) : vec4(1.0);
    fragColour = vec4(texel.rgb * vDiffuse.rgb, texel.a);
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool BuildShaderProgram(ShaderProgram* out) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return false;
    }
    out->program = program;
    out->worldViewProjection = glGetUniformLocation(program, "uWorldViewProjection");
    out->world = glGetUniformLocation(program, "uWorld");
    out->lighting = glGetUniformLocation(program, "uLighting");
    out->lightEnabled = glGetUniformLocation(program, "uLightEnabled");
    out->lightDirection = glGetUniformLocation(program, "uLightDirection");
    out->lightDiffuse = glGetUniformLocation(program, "uLightDiffuse");
    out->lightAmbient = glGetUniformLocation(program, "uLightAmbient");
    out->ambient = glGetUniformLocation(program, "uAmbient");
    out->materialDiffuse = glGetUniformLocation(program, "uMaterialDiffuse");
    out->materialAmbient = glGetUniformLocation(program, "uMaterialAmbient");
    out->materialEmissive = glGetUniformLocation(program, "uMaterialEmissive");
    out->hasTexture = glGetUniformLocation(program, "uHasTexture");
    out->vertexColour = glGetUniformLocation(program, "uVertexColour");
    out->textMode = glGetUniformLocation(program, "uTextMode");
    out->textColour = glGetUniformLocation(program, "uTextColour");
    out->sampler = glGetUniformLocation(program, "uSampler");
    return true;
}

}  // namespace platform::gl

// The one program of the device. Vertices arrive lit and in world space (or
// in clip space for the text overlay): the program places them with the
// camera and modulates the texture by their colour, alpha from the texture,
// as texture stage 0 does.
#include <cstdio>

#include "platform/gl/gl_device.h"

namespace platform::gl {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vTexCoord;
void main() {
    vec4 position = uViewProjection * vec4(aPosition, 1.0);
    // Direct3D's depth runs from 0 at the near plane to w at the far one.
    position.z = 2.0 * position.z - position.w;
    gl_Position = position;
    vColour = aColour;
    vTexCoord = aTexCoord;
}
)";

// Draws without a texture of their own sample the white one: a texel of 1
// leaves the colour as it is and alpha at 1, so the program for them reads
// no texture at all, which a software renderer pays for at every pixel.
constexpr const char* kUntexturedFragmentShader = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
uniform sampler2D uSampler;
out vec4 fragColour;
void main() {
    vec4 texel = texture(uSampler, vTexCoord);
    fragColour = vec4(texel.rgb * vColour.rgb, texel.a);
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

bool BuildShaderProgram(ShaderProgram* out, bool textured) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, textured ? kFragmentShader : kUntexturedFragmentShader);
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
    out->viewProjection = glGetUniformLocation(program, "uViewProjection");
    out->sampler = glGetUniformLocation(program, "uSampler");
    return true;
}

}  // namespace platform::gl

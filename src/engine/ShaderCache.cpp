/*
 * Compiles and links GL programs, keeps them by name and hands out raw pointers, which hold until
 * a program of the same name replaces theirs or the cache is purged. The built-in programs go
 * through the same add as others, which gives them all the same attribute slots and texture unit.
 * Each program carries a revision from one shared counter, renewed when a uniform is set, so that
 * a comparison of revisions shows the change. Making, changing and deleting programs needs a
 * current GL context.
 */
#include "engine/ShaderCache.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/EngineLog.h"

namespace nf::engine {

// The attribute names must match those bound in add, and u_mvp the name looked up by the
// ShaderProgram constructor; a vertex shader passed to add has to use the same ones.
const char* const kDefaultVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

const char* const kTextureColor = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

// Stencil masks: pixels at or under the threshold leave no mark.
const char* const kAlphaTest = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// The weights add up to 1, so white stays white; pure red becomes a grey of 0.299.
const char* const kGraySource = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// Lifts black to 0.08 and a channel of 0.5 to 0.78; from about 0.66 upwards a channel is cut off
// at 1. Alpha is left as it was.
const char* const kHighLightSource = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(min(c.rgb * 1.4 + 0.08, vec3(1.0)), c.a);
}
)";

GLuint compile(GLenum type, std::string_view source, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.data();
    // The length is passed along because a string_view need not end in a zero byte.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint size = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
        // The extra byte keeps the buffer a valid, terminated string even when the driver reports
        // a log of length 0.
        std::vector<char> text(static_cast<std::size_t>(size) + 1);
        glGetShaderInfoLog(shader, size, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// An empty file gives an empty string, not nullopt; add takes an empty vertex source as a wish for
// the default one.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Makes the program current and sets one of its uniforms, when the program has it.
template <class Set>
void setIfPresent(ShaderProgram& program, const std::string& name, Set set) {
    // glUniform calls act on the current program, so this one is bound first, and it stays bound
    // afterwards.
    glUseProgram(program.id());
    // An absent uniform is skipped without a new revision; setting one to the value it already has
    // still counts as a change.
    if (const int at = program.uniform(name); at >= 0) set(at), program.markChanged();
}

// One counter serves all programs, so a new program never repeats the revision of a deleted one,
// even if it gets the same address or GL id.
std::uint64_t nextRevision() {
    static std::uint64_t revisions = 0;
    return ++revisions;
}

}  // namespace

ShaderProgram::ShaderProgram(unsigned id, std::string name)
    : id_(id), name_(std::move(name)), revision_(nextRevision()) {
    mvp_ = glGetUniformLocation(id_, "u_mvp");
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

void ShaderProgram::markChanged() { revision_ = nextRevision(); }

// A location of -1 is remembered as well, so a name the program lacks costs one GL query, not one
// per call.
int ShaderProgram::uniform(const std::string& name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(id_, name.c_str());
    uniforms_.emplace(name, location);
    return location;
}

void ShaderProgram::setUniform(const std::string& name, int x) {
    setIfPresent(*this, name, [&](int at) { glUniform1i(at, x); });
}
void ShaderProgram::setUniform(const std::string& name, int x, int y) {
    setIfPresent(*this, name, [&](int at) { glUniform2i(at, x, y); });
}
void ShaderProgram::setUniform(const std::string& name, int x, int y, int z) {
    setIfPresent(*this, name, [&](int at) { glUniform3i(at, x, y, z); });
}
void ShaderProgram::setUniform(const std::string& name, int x, int y, int z, int w) {
    setIfPresent(*this, name, [&](int at) { glUniform4i(at, x, y, z, w); });
}
// The argument types choose the overload: a float uniform needs 1.0f, since a plain 1 goes to
// glUniform1i, which GL rejects for it.
void ShaderProgram::setUniform(const std::string& name, float x) {
    setIfPresent(*this, name, [&](int at) { glUniform1f(at, x); });
}
void ShaderProgram::setUniform(const std::string& name, float x, float y) {
    setIfPresent(*this, name, [&](int at) { glUniform2f(at, x, y); });
}
void ShaderProgram::setUniform(const std::string& name, float x, float y, float z) {
    setIfPresent(*this, name, [&](int at) { glUniform3f(at, x, y, z); });
}
void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w) {
    setIfPresent(*this, name, [&](int at) { glUniform4f(at, x, y, z, w); });
}

ShaderCache::ShaderCache() { addBuiltIns(); }
ShaderCache::~ShaderCache() = default;

void ShaderCache::addBuiltIns() {
    add(kPositionTextureColor, kDefaultVertexShader, kTextureColor);
    add(kPositionTextureColorAlphaTest, kDefaultVertexShader, kAlphaTest);
    add(kGray, kDefaultVertexShader, kGraySource);
    add(kHighLight, kDefaultVertexShader, kHighLightSource);
}

// Returns null on failure and leaves a program already held under the name in place, since
// programs_ is touched only after a successful link.
ShaderProgram* ShaderCache::add(const std::string& name, std::string_view vertexSource,
                                std::string_view fragmentSource) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource.empty() ? kDefaultVertexShader : vertexSource, log);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        engineLog(EngineLogLevel::Error, "shader " + name + " does not compile: " + log);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Every program shares one vertex layout.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    // Attribute bindings take effect at linking, so they have to come before it.
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint size = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &size);
        std::vector<char> text(static_cast<std::size_t>(size) + 1);
        glGetProgramInfoLog(program, size, nullptr, text.data());
        glDeleteProgram(program);
        engineLog(EngineLogLevel::Error, "shader " + name + " does not link: " + text.data());
        return nullptr;
    }
    glUseProgram(program);
    if (const GLint sampler = glGetUniformLocation(program, "u_texture"); sampler >= 0) glUniform1i(sampler, 0);
    // Called while the old program of this name, if there is one, still exists; the assignment to
    // programs_ below deletes it and leaves pointers to it dangling.
    if (beforeChange) beforeChange();
    auto owned = std::make_unique<ShaderProgram>(program, name);
    ShaderProgram* raw = owned.get();
    programs_[name] = std::move(owned);
    // Adding a program under a built-in name therefore also changes what the cache holds as its
    // default or alpha-test program.
    if (name == kPositionTextureColor) default_ = raw;
    if (name == kPositionTextureColorAlphaTest) alphaTest_ = raw;
    return raw;
}

ShaderProgram* ShaderCache::addFromFiles(const std::string& name, const std::string& vertexFile,
                                         const std::string& fragmentFile) {
    const auto fragment = readFile(fragmentFile);
    const auto vertex = vertexFile.empty() ? std::optional<std::string>(kDefaultVertexShader) : readFile(vertexFile);
    if (!fragment || !vertex) {
        engineLog(EngineLogLevel::Error, "shader " + name + ": cannot read " + (fragment ? vertexFile : fragmentFile));
        return nullptr;
    }
    return add(name, *vertex, *fragment);
}

ShaderProgram* ShaderCache::find(std::string_view name) const {
    const auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second.get();
}

// Programs added by callers are gone after this and must be added again; only the built-in ones
// come back, at new addresses. The two pointers are cleared first, so that a built-in that fails
// to compile leaves null and not a stale pointer.
void ShaderCache::purge() {
    if (beforeChange) beforeChange();
    programs_.clear();
    default_ = alphaTest_ = nullptr;
    addBuiltIns();
}

}  // namespace nf::engine

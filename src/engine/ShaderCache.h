#pragma once
// GL programs by name. The built-in ones carry the names that layouts and screens use ("GrayShader", "HighLight",
// "ShaderPositionTextureColor"...); more can be added from source text or files.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nf::engine {

/// A linked program with the engine's attribute layout: a_position, a_color, a_texCoord; uniforms u_mvp, u_texture.
class ShaderProgram {
public:
    ShaderProgram(unsigned id, std::string name);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }
    /// Location of a uniform, or -1.
    int uniform(const std::string& name);
    int mvpLocation() const { return mvp_; }
    /// Changes with every uniform set, and no two programs of the process share one (a frame's digest counts the
    /// program by it).
    std::uint64_t revision() const { return revision_; }
    void markChanged();
    /// Which projection was last loaded into this program (the renderer reloads it when it changed).
    std::uint64_t projectionSerial = 0;

    // Uniform setters; they make the program current. Unknown names are ignored.
    void setUniform(const std::string& name, int x);
    void setUniform(const std::string& name, int x, int y);
    void setUniform(const std::string& name, int x, int y, int z);
    void setUniform(const std::string& name, int x, int y, int z, int w);
    void setUniform(const std::string& name, float x);
    void setUniform(const std::string& name, float x, float y);
    void setUniform(const std::string& name, float x, float y, float z);
    void setUniform(const std::string& name, float x, float y, float z, float w);

private:
    unsigned id_;
    std::string name_;
    int mvp_ = -1;
    std::uint64_t revision_;
    std::map<std::string, int, std::less<>> uniforms_;
};

/// The vertex shader that programs added from a fragment shader alone use.
extern const char* const kDefaultVertexShader;

class ShaderCache {
public:
    ShaderCache();
    ~ShaderCache();

    /// Compiles and links a program under a name, replacing one of the same name. Null (and the compiler's message
    /// in the engine log) when it does not build.
    ShaderProgram* add(const std::string& name, std::string_view vertexSource, std::string_view fragmentSource);
    /// The same from files; the vertex file may be empty for the default vertex shader.
    ShaderProgram* addFromFiles(const std::string& name, const std::string& vertexFile,
                                const std::string& fragmentFile);
    /// The program of that name, or nullptr.
    ShaderProgram* find(std::string_view name) const;
    /// Drops every program, then builds the built-in ones again.
    void purge();
    /// The built-in default and alpha-test programs as they are now.
    ShaderProgram* defaultProgram() const { return default_; }
    ShaderProgram* alphaTestProgram() const { return alphaTest_; }
    /// Called before any program is replaced or dropped (the renderer sends its batch).
    std::function<void()> beforeChange;

    /// Names of the built-in programs.
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* kGray = "GrayShader";
    static constexpr const char* kHighLight = "HighLight";

private:
    void addBuiltIns();
    std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs_;
    ShaderProgram* default_ = nullptr;
    ShaderProgram* alphaTest_ = nullptr;
};

}  // namespace nf::engine

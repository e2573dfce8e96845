#pragma once
// Named shader programs for screens and widgets: adds programs from files or source text (with the default vertex
// shader when none is given), sets uniforms of a program by name, and empties the cache. The programs live in the
// engine's shader cache; this service holds none itself. Without a drawing context every operation is a no-op.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/core/Platform.h"

namespace nf::engine {
class ShaderCache;
class ShaderProgram;
}  // namespace nf::engine

namespace nf {

/// The program names screens use (keys of the shader cache): the same names the platform header lists.
namespace shader = ShaderName;

class ShaderManager final : public Service {
public:
    /// Where the programs live; by default the running application's renderer's cache (none without one).
    using CacheSource = std::function<engine::ShaderCache*()>;
    explicit ShaderManager(CacheSource cache = {});

    /// The file of the default vertex shader, found through the search paths.
    static constexpr const char* kDefaultVertexFile = "shaders/default.vsh";

    void init() {}

    /// Builds a program from a fragment file and a vertex file (default: the default vertex shader file), both
    /// found through the search paths, under a name. True when it was built.
    bool addShaderWithFilename(const std::string& fragmentFile, const std::string& vertexFile, const std::string& name);
    /// Builds a program from source texts; an empty vertex text takes the default vertex shader's text.
    bool addShaderWithShader(const std::string& fragmentSource, const std::string& vertexSource,
                             const std::string& name);
    /// Drops every program added (the built-in ones are built again).
    void removeAllShader();

    // Set a uniform of a named program (making it current); nothing when there is no such program.
    void setUniform1i(std::string_view program, const std::string& uniform, int x);
    void setUniform2i(std::string_view program, const std::string& uniform, int x, int y);
    void setUniform3i(std::string_view program, const std::string& uniform, int x, int y, int z);
    void setUniform4i(std::string_view program, const std::string& uniform, int x, int y, int z, int w);
    void setUniform1f(std::string_view program, const std::string& uniform, float x);
    void setUniform2f(std::string_view program, const std::string& uniform, float x, float y);
    void setUniform3f(std::string_view program, const std::string& uniform, float x, float y, float z);
    void setUniform4f(std::string_view program, const std::string& uniform, float x, float y, float z, float w);

private:
    engine::ShaderProgram* program(std::string_view name) const;
    const std::string& defaultVertexSource();

    CacheSource cache_;
    std::optional<std::string> defaultVertex_;
};

}  // namespace nf

/*
 * Adds named shader programs to the engine's cache and sets their uniforms. Each operation asks
 * cache_ for the cache again and does nothing when there is none, so no cache or program pointer
 * is held between calls. Both add methods share the default vertex text, which this object reads
 * on first need and keeps.
 */
#include "framework/core/ShaderManager.h"

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/ShaderCache.h"
#include "framework/core/Log.h"

namespace nf {
namespace {

// A missing file service and an unreadable file look the same to callers: nullopt.
std::optional<std::string> readData(const std::string& name) {
    if (const engine::FileUtils* files = engine::FileUtils::current()) return files->readText(name);
    return std::nullopt;
}

}  // namespace

ShaderManager::ShaderManager(CacheSource cache) : cache_(std::move(cache)) {
    // Calling an empty std::function throws, so a default source takes its place. It looks the
    // application up on each call, which lets this object be built before the application exists.
    if (!cache_)
        cache_ = [] {
            engine::Application* app = engine::Application::current();
            return app ? &app->renderer().shaders() : nullptr;
        };
}

// Null both without a cache and for an unknown name; callers test the one pointer for both cases.
engine::ShaderProgram* ShaderManager::program(std::string_view name) const {
    engine::ShaderCache* cache = cache_();
    return cache ? cache->find(name) : nullptr;
}

const std::string& ShaderManager::defaultVertexSource() {
    // Read once and kept: a resource update that replaces the file takes effect at the next start.
    if (!defaultVertex_) {
        defaultVertex_ = readData(kDefaultVertexFile);
        // The built-in text is kept just like one from the file: a file that turns up later is not
        // looked at again by this object.
        if (!defaultVertex_) defaultVertex_ = engine::kDefaultVertexShader;
    }
    return *defaultVertex_;
}

bool ShaderManager::addShaderWithFilename(const std::string& fragmentFile, const std::string& vertexFile,
                                          const std::string& name) {
    engine::ShaderCache* cache = cache_();
    // Checked first, so without a cache no file is read and no warning is logged.
    if (!cache) return false;
    const auto fragment = readData(fragmentFile);
    if (!fragment) {
        logWarning("shader " + name + ": no file " + fragmentFile);
        return false;
    }
    std::string vertex;
    if (vertexFile.empty()) {
        vertex = defaultVertexSource();
    } else if (auto text = readData(vertexFile)) {
        // Only an empty file name selects the default vertex shader. A named file that cannot be
        // read makes the call fail instead of quietly falling back.
        vertex = std::move(*text);
    } else {
        logWarning("shader " + name + ": no file " + vertexFile);
        return false;
    }
    return cache->add(name, vertex, *fragment) != nullptr;
}

bool ShaderManager::addShaderWithShader(const std::string& fragmentSource, const std::string& vertexSource,
                                        const std::string& name) {
    engine::ShaderCache* cache = cache_();
    if (!cache) return false;
    return cache->add(name, vertexSource.empty() ? defaultVertexSource() : vertexSource, fragmentSource) != nullptr;
}

// The kept default vertex text is not dropped, so programs added afterwards still build from the
// same text.
void ShaderManager::removeAllShader() {
    if (engine::ShaderCache* cache = cache_()) cache->purge();
}

// The eight setters follow one pattern: find the program by name, then pass the values on with
// their type unchanged. The lookup is repeated on each call because removeAllShader may have
// emptied the cache since the last one.
void ShaderManager::setUniform1i(std::string_view p, const std::string& u, int x) {
    if (auto* prog = program(p)) prog->setUniform(u, x);
}
void ShaderManager::setUniform2i(std::string_view p, const std::string& u, int x, int y) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y);
}
void ShaderManager::setUniform3i(std::string_view p, const std::string& u, int x, int y, int z) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y, z);
}
void ShaderManager::setUniform4i(std::string_view p, const std::string& u, int x, int y, int z, int w) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y, z, w);
}
void ShaderManager::setUniform1f(std::string_view p, const std::string& u, float x) {
    if (auto* prog = program(p)) prog->setUniform(u, x);
}
void ShaderManager::setUniform2f(std::string_view p, const std::string& u, float x, float y) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y);
}
void ShaderManager::setUniform3f(std::string_view p, const std::string& u, float x, float y, float z) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y, z);
}
void ShaderManager::setUniform4f(std::string_view p, const std::string& u, float x, float y, float z, float w) {
    if (auto* prog = program(p)) prog->setUniform(u, x, y, z, w);
}

}  // namespace nf

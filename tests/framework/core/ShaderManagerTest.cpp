// Named programs added from text and files, their uniforms, and emptying the cache.
#include "framework/core/ShaderManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/GfxFixture.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"

namespace nf {
namespace {

using engine::Color4;

// Colour comes from u_tint and just the alpha from the texture, so a drawn pixel shows directly
// which uniform value was in force.
constexpr const char* kTint = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main() { gl_FragColor = vec4(u_tint.rgb, texture2D(u_texture, v_texCoord).a); }
)";

class ShaderManagerTest : public engine::test::GfxTest {
protected:
    // The manager gets a function that finds the cache, not the cache itself, which lets the last
    // test run it with none.
    ShaderManager manager{[] { return &renderer_->shaders(); }};

    // Draws a white 4 by 4 sprite with the named program and reads a pixel inside it. White
    // therefore means that the program had no effect.
    Color4 drawnWith(const std::string& program) {
        solid("white.png", 4, 4, {255, 255, 255, 255});
        auto sprite = engine::Sprite::create("white.png");
        sprite->setAnchorPoint({0, 0});
        sprite->setShaderName(program);
        auto root = engine::Node::create();
        root->addChild(sprite);
        return draw(*root, 4, 4)->pixelAt(*renderer_, 1, 1);
    }
};

TEST_F(ShaderManagerTest, ProgramFromTextTakesTheDefaultVertexShaderAndItsUniforms) {
    // The empty vertex text selects the default vertex shader.
    ASSERT_TRUE(manager.addShaderWithShader(kTint, "", "Tint"));
    manager.setUniform4f("Tint", "u_tint", 0, 0, 1, 1);
    manager.setUniform4f("NoSuchProgram", "u_tint", 1, 0, 0, 1);  // ignored
    EXPECT_EQ(drawnWith("Tint"), (Color4{0, 0, 255, 255}));
    // The program is already in use, and a new uniform value must show at the next draw.
    manager.setUniform4f("Tint", "u_tint", 0, 1, 0, 1);
    EXPECT_EQ(drawnWith("Tint"), (Color4{0, 255, 0, 255}));
    EXPECT_FALSE(manager.addShaderWithShader("not a shader", "", "Broken"));
    // A program that fails to build leaves nothing under its name.
    EXPECT_EQ(renderer_->shaders().find("Broken"), nullptr);

    manager.removeAllShader();
    EXPECT_EQ(renderer_->shaders().find("Tint"), nullptr);
    EXPECT_NE(renderer_->shaders().find(shader::Gray), nullptr);  // built-ins come back
    EXPECT_EQ(drawnWith("Tint"), (Color4{255, 255, 255, 255}));   // an unknown name draws as usual
}

TEST_F(ShaderManagerTest, ProgramFromFilesIsFoundThroughTheSearchPaths) {
    const auto dir = std::filesystem::temp_directory_path() / ("nf_shader_manager_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "shaders");
    std::ofstream(dir / "shaders" / "tint.fsh") << kTint;
    engine::FileUtils files;
    files.setSearchPaths({dir.string() + "/"});
    EXPECT_TRUE(manager.addShaderWithFilename("shaders/tint.fsh", "", "TintFile"));
    EXPECT_FALSE(manager.addShaderWithFilename("shaders/absent.fsh", "", "Absent"));
    // A vertex file that is named but absent makes the call fail; the default is taken only when
    // the name is left empty.
    EXPECT_FALSE(manager.addShaderWithFilename("shaders/tint.fsh", "shaders/absent.vsh", "NoVertex"));
    std::filesystem::remove_all(dir);
    // The lookup comes after the files are deleted: the built program lives in the cache and no
    // longer needs its source.
    EXPECT_NE(renderer_->shaders().find("TintFile"), nullptr);
}

TEST(ShaderManagerWithoutDrawing, EveryOperationIsHarmless) {
    // With no cache to be had, adding reports failure and the other calls do nothing.
    ShaderManager manager{[]() -> engine::ShaderCache* { return nullptr; }};
    manager.init();
    EXPECT_FALSE(manager.addShaderWithShader(kTint, "", "Tint"));
    manager.setUniform1i("Tint", "u", 1);
    manager.removeAllShader();
}

}  // namespace
}  // namespace nf

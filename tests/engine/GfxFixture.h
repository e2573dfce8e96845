#pragma once
// An off-screen window, renderer and asset caches shared by the drawing tests of one suite (opening a GL context
// costs more than the tests themselves), and a render target to draw into and read back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "host/Window.h"

namespace nf::engine::test {

class GfxTest : public ::testing::Test {
protected:
    // The context stays open for the whole process: the GL driver, once unloaded, leaves allocations that the leak
    // checker can no longer attribute.
    static void SetUpTestSuite() {
        if (window_) return;
        host::WindowOptions options;
        options.offscreen = true;
        options.width = 64;
        options.height = 64;
        window_ = new host::Window(options);
        renderer_ = new Renderer();
    }
    void SetUp() override {
        window_->makeCurrent();
        assets_ = std::make_unique<Assets>();
    }
    void TearDown() override {
        Graveyard::flush();
        assets_.reset();
    }

    /// Draws a tree into a fresh transparent target of the given size and returns the target.
    std::shared_ptr<RenderTexture> draw(Node& root, int width = 64, int height = 64) {
        auto target = RenderTexture::create(width, height);
        target->render(*renderer_, root);
        return target;
    }
    /// A solid-colour picture registered under a name.
    TexturePtr solid(const std::string& name, int w, int h, Color4 c) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        auto tex = std::make_shared<Texture>(w, h, std::move(px), name);
        assets_->addTexture(name, tex);
        return tex;
    }

    static inline host::Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    std::unique_ptr<Assets> assets_;
};

}  // namespace nf::engine::test

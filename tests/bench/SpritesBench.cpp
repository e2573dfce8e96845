// sprites_vs_sdl: our frame time for 1,000 sprite nodes of one atlas, divided by SDL_Renderer's (opengles2 driver)
// time for the same quads, both off screen in this run and each finished by reading a pixel back. Times are the
// drawing thread's CPU time, with the software rasteriser kept on that thread.
// sprites_draw_calls: the draw calls our frame takes for them.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

#include "Figures.h"
#include "engine/Assets.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "host/Window.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kSprites = 1000;
constexpr int kAtlas = 256, kCell = 32, kCells = kAtlas / kCell;

struct Quad {
    SDL_Rect src, dst;
};

std::vector<std::uint8_t> atlasPixels() {
    std::vector<std::uint8_t> px(kAtlas * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            const int cell = (y / kCell) * kCells + x / kCell;
            std::uint8_t* p = &px[(y * kAtlas + x) * 4];
            p[0] = static_cast<std::uint8_t>(cell * 37), p[1] = static_cast<std::uint8_t>(cell * 91);
            p[2] = static_cast<std::uint8_t>(255 - cell * 13);
            const int dx = x % kCell - kCell / 2, dy = y % kCell - kCell / 2;
            p[3] = dx * dx + dy * dy < (kCell / 2) * (kCell / 2) ? 255 : 0;  // round pieces, so blending matters
        }
    return px;
}

std::vector<Quad> layout() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kWidth - kCell), y(0, kHeight - kCell), cell(0, kCells * kCells - 1);
    std::vector<Quad> quads;
    for (int i = 0; i < kSprites; ++i) {
        const int c = cell(rng);
        quads.push_back({{(c % kCells) * kCell, (c / kCells) * kCell, kCell, kCell}, {x(rng), y(rng), kCell, kCell}});
    }
    return quads;
}

// Thread CPU time of fn, median of runs: with the software rasteriser working on this thread, the figure counts the
// work done and not the load that others put on the machine.
double medianCpuSeconds(const std::function<void()>& fn, int runs) {
    return medianOf(
        [&] {
            const double start = threadSeconds();
            fn();
            return threadSeconds() - start;
        },
        runs);
}

std::vector<Figure> measure() {
    // Rasterise on the calling thread (Mesa's software driver), for both renderers alike.
    setenv("LP_NUM_THREADS", "0", 0);
    const auto pixels = atlasPixels();
    const auto quads = layout();

    // Ours: sprite nodes of atlas frames under one root.
    host::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    host::Window window(options);
    engine::Renderer renderer;
    engine::Assets assets;
    auto texture = std::make_shared<engine::Texture>(kAtlas, kAtlas, pixels, "bench.png");
    auto page = std::make_shared<engine::AtlasPage>(engine::AtlasPage{"bench.png", texture});
    auto root = engine::Node::create();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        auto frame = std::make_shared<engine::SpriteFrame>();
        frame->name = "piece" + std::to_string(i);
        frame->page = page;
        frame->rect = {{static_cast<float>(quads[i].src.x), static_cast<float>(quads[i].src.y)}, {kCell, kCell}};
        frame->originalSize = {kCell, kCell};
        auto sprite = engine::Sprite::createWithFrame(frame);
        sprite->setAnchorPoint({0, 0});
        // SDL's y runs down: place ours where SDL puts its quad.
        sprite->setPosition(static_cast<float>(quads[i].dst.x), static_cast<float>(kHeight - quads[i].dst.y - kCell));
        root->addChild(sprite);
    }
    const engine::Size design{kWidth, kHeight};
    const engine::Rect viewport{{0, 0}, design};
    std::size_t drawCalls = 0;
    const auto ourFrame = [&] {
        renderer.beginFrame(design, viewport, design);
        root->visit(renderer, engine::Affine{}, 1.0f);
        renderer.endFrame();
        drawCalls = renderer.frameDrawCalls();
        std::uint8_t probe[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    };

    // SDL_Renderer over its own off-screen window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // filtered as our sprites are, for the same pixels
    SDL_Window* sdlWindow = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) throw std::runtime_error(std::string("no SDL renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    if (std::string(info.name) != "opengles2") throw std::runtime_error(std::string("SDL chose ") + info.name);
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    SDL_UpdateTexture(sdlTexture, nullptr, pixels.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    const auto sdlFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) SDL_RenderCopy(sdl, sdlTexture, &q.src, &q.dst);
        SDL_RenderFlush(sdl);
        std::uint8_t probe[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, probe, 4);
    };

    // Short rounds in turns, so that load from elsewhere on the machine falls on both alike; the fastest of each.
    constexpr int kRuns = 8;
    const auto times = fastestInTurns({[&] {
                                           window.makeCurrent();
                                           return medianCpuSeconds(ourFrame, kRuns);
                                       },
                                       [&] { return medianCpuSeconds(sdlFrame, kRuns); }},
                                      quick() ? 5 : 21);
    window.makeCurrent();
    const double cpu = medianSeconds(
        [&] {
            renderer.beginFrame(design, viewport, design);
            root->visit(renderer, engine::Affine{}, 1.0f);
        },
        kRuns);
    renderer.endFrame();
    SDL_DestroyTexture(sdlTexture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(sdlWindow);
    window.makeCurrent();
    return {{"sprites_vs_sdl", times[0] / times[1], "ratio"},
            {"sprites_submit_ms", cpu * 1000, "ms"},
            {"sprites_frame_ms", times[0] * 1000, "ms"},
            {"sprites_sdl_frame_ms", times[1] * 1000, "ms"},
            {"sprites_draw_calls", static_cast<double>(drawCalls), "calls"}};
}

const bool registered = registerFigures({"sprites_vs_sdl", "sprites_draw_calls"}, measure);

}  // namespace
}  // namespace nf::bench

// The drawing side's readers of replaceable data and of shown text: bitmap fonts, atlas descriptions, and text
// laid out in a width. Whatever the bytes, each is read or refused without fault, and what is read lays out.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "engine/BitmapFont.h"
#include "engine/EngineLog.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "fuzz/FuzzTarget.h"

namespace {
using namespace nf::engine;

// Silences the engine's log for one scope. The destructor puts the old sink back, also when a
// Fault leaves the target.
struct QuietLog {
    QuietLog() : previous(setEngineLogSink([](EngineLogLevel, std::string_view) {})) {}
    ~QuietLog() { setEngineLogSink(std::move(previous)); }
    EngineLogSink previous;
};

// Ids 49 and 50 lie in the range the target looks up, and both stand on page 0, the one page
// declared.
std::vector<std::string> fontSeeds() {
    return {
        "info face=\"d\" size=8\ncommon lineHeight=8 base=6 scaleW=16 scaleH=16 pages=1\n"
        "page id=0 file=\"d.png\"\nchars count=2\n"
        "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n"
        "char id=50 x=4 y=0 width=4 height=4 xoffset=1 yoffset=2 xadvance=6 page=0\n"
        "kerning first=49 second=50 amount=-1\n"};
}

NF_FUZZ_TARGET(bitmap_font, fontSeeds) {
    auto font = BitmapFont::parse(input, "fonts/");
    if (!font) return;
    // Looks up codes 0 to 127 only. A page must be an index into pageFiles(), so with the seed's
    // single page 0 passes and 1 or -1 is a fault.
    for (char32_t c = 0; c < 128; ++c)
        if (const auto* ch = font->find(c);
            ch && (ch->page < 0 || ch->page >= static_cast<int>(font->pageFiles().size())))
            throw nf::fuzz::Fault{"char on a page that does not exist"};
    // Page names come from the font's text, so one such as "../d.png" must not survive parsing.
    for (const auto& file : font->pageFiles())
        if (file.find("..") != std::string::npos) throw nf::fuzz::Fault{"page outside the font's folder"};
}

std::vector<std::string> atlasSeeds() {
    return {R"({"image": "a.png", "size": [16, 16], "scale": 1, "frames": {"x.png": {"x": 0, "y": 0, "w": 4,
        "h": 4, "ox": 1, "oy": 1, "sw": 6, "sh": 6, "slice": [1, 1, 1, 1]}, "y.png": {"x": 4, "y": 0, "w": 2,
        "h": 2}}})"};
}

NF_FUZZ_TARGET(atlas, atlasSeeds) {
    QuietLog quiet;
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("nf_fuzz_atlas_" + std::to_string(getpid()));
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before loadAtlas reads them.
    std::ofstream(path, std::ios::binary) << input;
    Assets assets;
    // Every name resolves to the input file, whatever picture name a mutant holds.
    assets.setResolver([&](std::string_view) { return std::optional<std::string>(path.string()); });
    const bool read = assets.loadAtlas("atlas.json");
    // Removed before the result is looked at, so a refused atlas leaves no file behind either.
    std::filesystem::remove(path);
    if (!read) return;
    for (const char* name : {"x.png", "y.png"}) {
        // A mutant may have lost or renamed either frame and still be a valid atlas, so a missing
        // one is skipped.
        if (!assets.findAtlasFrame(name)) continue;
        auto panel = Scale9Sprite::create(name);
        // Larger than the seed's 6 by 6 frame, so the sliced panel has to stretch.
        panel->setPreferredSize({50, 20});
    }
}

// Multi-byte characters matter here: a mutation can cut one in the middle, which leaves invalid
// UTF-8 to lay out.
std::vector<std::string> textSeeds() { return {"天下英雄出我辈，一入江湖岁月催。", "sword and shield\nline two", ""}; }

NF_FUZZ_TARGET(text_layout, textSeeds) {
    QuietLog quiet;
    static Assets assets;  // the font is opened once for all runs
    constexpr float kWidth = 120;
    auto label = Label::create(input, "", 16, {kWidth, 0});
    // Empty text is exempt, as it may have no lines; any other input, even a lone line break, must
    // give at least one.
    if (!input.empty() && label->getLineCount() < 1) throw nf::fuzz::Fault{"text without lines"};
    if (label->getTextSize().height < 0 || label->getTextSize().width < 0) throw nf::fuzz::Fault{"negative size"};
}

}  // namespace

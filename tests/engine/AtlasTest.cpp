// Atlases and bitmap fonts read from files as the content builder writes them.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "GfxFixture.h"
#include "engine/BitmapFont.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "host/Image.h"

namespace nf::engine::test {
namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kClear{0, 0, 0, 0};

class Atlas : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("nf_atlas_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        GfxTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    /// A page whose top-left 4x4 pixels are red and the rest transparent.
    void writePage(const std::string& name) {
        host::Image image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0)};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.rgba[(y * 16 + x) * 4] = 255, image.rgba[(y * 16 + x) * 4 + 3] = 255;
        ASSERT_TRUE(host::savePng((dir_ / name).string(), image));
    }
    /// An atlas a page, each page written by writePage with one frame "<page>/dot.png", all read through a list.
    void writeAtlases(const std::vector<std::string>& pages) {
        std::string index = R"({"atlases": [)";
        for (const std::string& page : pages) {
            writePage(page + ".png");
            write(page + ".json", R"({"image": ")" + page + R"(.png", "frames": {")" + page +
                                      R"(/dot.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
            index += std::string(&page == &pages.front() ? "" : ", ") + "\"" + page + ".json\"";
        }
        write("index.json", index + "]}");
        ASSERT_TRUE(assets_->loadAtlasIndex((dir_ / "index.json").string()));
    }
    std::filesystem::path dir_;
};

TEST_F(Atlas, TrimmedFrameDrawsAtItsPlaceInTheFullPicture) {
    writePage("page.png");
    write("page.json", R"({"image": "page.png", "size": [16, 16], "scale": 1, "frames": {
        "theme/dot.png": {"x": 0, "y": 0, "w": 4, "h": 4, "ox": 3, "oy": 2, "sw": 10, "sh": 10,
                          "slice": [1, 2, 3, 4]},
        "theme/broken.png": {"x": 0, "y": 0}}})");
    write("index.json", R"({"atlases": ["page.json", "absent.json"]})");
    ASSERT_TRUE(assets_->loadAtlasIndex((dir_ / "index.json").string()));
    EXPECT_EQ(assets_->findAtlasFrame("theme/broken.png"), nullptr);

    auto sprite = Sprite::create("theme/dot.png");
    ASSERT_TRUE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
    EXPECT_EQ(Scale9Sprite::create("theme/dot.png")->getCapInsets(), (Insets{1, 2, 3, 4}));
    sprite->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(sprite);
    auto target = draw(*root, 10, 10);
    EXPECT_EQ(target->pixelAt(*renderer_, 3, 2), kRed);
    EXPECT_EQ(target->pixelAt(*renderer_, 6, 5), kRed);
    EXPECT_EQ(target->pixelAt(*renderer_, 2, 2), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 7, 2), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 3, 6), kClear);
}

TEST_F(Atlas, ScaledPictureEdgesKeepTheirColour) {
    writePage("page.png");
    auto sprite = Sprite::create((dir_ / "page.png").string());
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);  // the red block covers 16x16, with filtered edges
    auto root = Node::create();
    root->addChild(sprite);
    auto target = draw(*root);
    const Color4 edge = target->pixelAt(*renderer_, 16, 4);
    ASSERT_GT(edge.a, 0);
    ASSERT_LT(edge.a, 255);
    // Into a transparent target the colour comes out multiplied by coverage; undo that to see the edge's own.
    EXPECT_GT(edge.r * 255 / edge.a, 230) << "no dark fringe";
}

TEST_F(Atlas, AListReadAwayFromTheAssetsLogsOnlyWhenAdded) {
    writePage("page.png");
    write("page.json", R"({"image": "page.png", "frames": {"theme/dot.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    write("index.json", R"({"atlases": ["page.json", "absent.json"]})");
    std::string logged;
    auto previous = setEngineLogSink([&](EngineLogLevel, std::string_view text) { logged += std::string(text); });
    const auto asGiven = [](std::string_view name) { return std::optional<std::string>(std::string(name)); };
    auto list = Assets::readAtlasIndex((dir_ / "index.json").string(), asGiven);
    EXPECT_EQ(logged, "");
    EXPECT_EQ(assets_->findAtlasFrame("theme/dot.png"), nullptr);
    EXPECT_TRUE(assets_->addAtlases(std::move(list)));
    EXPECT_NE(logged.find("atlas missing: " + (dir_ / "absent.json").string()), std::string::npos) << logged;
    EXPECT_NE(assets_->findAtlasFrame("theme/dot.png"), nullptr);
    EXPECT_FALSE(assets_->addAtlases(Assets::readAtlasIndex((dir_ / "none.json").string(), asGiven)));
    setEngineLogSink(std::move(previous));
}

TEST_F(Atlas, PicturesNotDrawnLatelyGoBeyondTheBudgetAndAreReadAgainWhenDrawn) {
    // Three pages of 16x16 (1 KB each), one frame on each, every frame held by a sprite as a cached screen holds it.
    writeAtlases({"a", "b", "c"});
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* frame : {"a/dot.png", "b/dot.png", "c/dot.png"}) {
        sprites.push_back(Sprite::create(frame));
        sprites.back()->setAnchorPoint({0, 0});
    }
    // A picture made in memory, and a file held by a sprite made of its texture: neither goes, though not drawn.
    solid("generated", 16, 16, kRed);
    writePage("d.png");
    const auto held = Sprite::createWithTexture(assets_->texture((dir_ / "d.png").string()));
    // The first letter of each cached picture's file name, in name order.
    const auto cached = [&] {
        std::string letters;
        for (const auto& line : assets_->describeTextures()) {
            if (!line.starts_with("\"")) continue;
            const std::string name = line.substr(1, line.find('"', 1) - 1);
            letters += name[name.rfind('/') + 1];
        }
        return letters;
    };
    const auto drawOnly = [&](std::size_t i) { draw(*sprites[i], 4, 4); };

    assets_->setUnusedTextureBudget(1024);
    drawOnly(0);
    assets_->trimTextures();
    drawOnly(1);
    assets_->trimTextures();
    EXPECT_EQ(cached(), "abdg") << "a is not drawn since the last trim, but within the budget";
    drawOnly(2);
    assets_->trimTextures();
    EXPECT_EQ(cached(), "bcdg") << "a and b were not drawn since the last trim, and a went unseen longest";
    // Trims with nothing drawn in between (a minimised window) are no time passed: c stays as recent as it was.
    assets_->trimTextures();
    assets_->trimTextures();
    EXPECT_EQ(cached(), "bcdg");

    // Drawn again, the frame reads its page anew and shows it.
    EXPECT_EQ(draw(*sprites[0], 4, 4)->pixelAt(*renderer_, 0, 0), kRed);
    EXPECT_EQ(cached(), "abcdg");
    assets_->setUnusedTextureBudget(0);
    assets_->trimTextures();
    EXPECT_EQ(cached(), "adg") << "only what was drawn since the last trim, or is held, stays";

    // What was drawn when the town showed alone stays, whatever the budget, until another keeping finds a drawing.
    drawOnly(1);
    assets_->keepDrawn();
    for (int i = 0; i < 3; ++i) {
        drawOnly(2);
        assets_->trimTextures();
    }
    EXPECT_EQ(cached(), "bcdg") << "a went; b is kept";
    assets_->keepDrawn();  // nothing drawn since the trim
    drawOnly(2);
    assets_->trimTextures();
    EXPECT_EQ(cached(), "bcdg");
    drawOnly(2);
    assets_->keepDrawn();
    assets_->trimTextures();
    EXPECT_EQ(cached(), "cdg");
}

TEST_F(Atlas, PagesDecodedAheadAreReadOnceAndWhatIsDroppedOnItsWayIsReadAgain) {
    writeAtlases({"a", "b", "c"});
    write("bad.png", "not a picture");
    write("bad.json", R"({"image": "bad.png", "frames": {"bad/dot.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    ASSERT_TRUE(assets_->loadAtlas((dir_ / "bad.json").string()));
    const auto settled = [&] {
        for (int i = 0; i < 2000 && assets_->decodesPending() > 0; ++i) {
            assets_->collectDecoded();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return assets_->decodesPending() == 0;
    };
    const auto drawn = [&](const char* frame) {
        auto sprite = Sprite::create(frame);
        sprite->setAnchorPoint({0, 0});
        return draw(*sprite, 4, 4)->pixelAt(*renderer_, 0, 0);
    };

    // Off, a lookup reads nothing; on, it starts reading the frame's page, which is drawn from what was read.
    const auto a = assets_->frame("a/dot.png");
    EXPECT_EQ(assets_->decodesPending(), 0u);
    assets_->setDecodeAhead(true);
    assets_->frame("a/dot.png");
    assets_->frame("a/dot.png");
    EXPECT_GE(assets_->decodesPending(), 1u);
    ASSERT_TRUE(settled());
    ASSERT_EQ(assets_->countTextures().all, 1);
    const Texture* collected = assets_->texture((dir_ / "a.png").string()).get();
    EXPECT_EQ(drawn("a/dot.png"), kRed);
    EXPECT_EQ(a->texture(), collected) << "the page drew what was read ahead, not a second reading";

    // Everything dropped: what was on its way is not taken in, and the frame that draws the page has it read again.
    assets_->frame("c/dot.png");
    assets_->removeAllTextures();
    ASSERT_TRUE(settled());
    EXPECT_EQ(assets_->countTextures().all, 0);
    drawn("c/dot.png");
    ASSERT_TRUE(settled());
    EXPECT_EQ(drawn("c/dot.png"), kRed);

    // A page that cannot be read is reported once, as a page read when drawn is, and then drawn as nothing.
    assets_->frame("bad/dot.png");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(assets_->missing().contains((dir_ / "bad.png").string()));
    EXPECT_EQ(drawn("bad/dot.png"), kClear);

    // A cache that goes with readings on their way waits for its workers.
    {
        Assets other;
        for (const char* page : {"a.png", "b.png", "c.png"}) other.decodeAhead((dir_ / page).string());
    }
}

TEST_F(Atlas, AFrameDrawsAPageOnItsWayAsNothingUntilAWorkerHasReadIt) {
    // Four pages whose reading waits for the gate hold every worker; page b comes after them.
    writeAtlases({"slow0", "slow1", "slow2", "slow3", "b"});
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::map<std::string, int> reads;
    int readsHere = 0;
    const auto here = std::this_thread::get_id();
    assets_->setPictureReader([&](const std::string& path, std::string* error) {
        {
            std::unique_lock lock(mutex);
            ++reads[std::filesystem::path(path).stem().string()];
            if (std::this_thread::get_id() == here) ++readsHere;
            if (path.find("slow") != std::string::npos) opened.wait(lock, [&] { return open; });
        }
        return host::loadImage(path, error);
    });
    const auto openGate = [&] {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    };
    // Were the frame to wait for the gate, it would wait until this opens it: then it draws the pages, and fails.
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (!opened.wait_for(lock, std::chrono::seconds(20), [&] { return open; })) {
            lock.unlock();
            openGate();
        }
    });
    const auto drawn = [&](const char* frame) {
        auto sprite = Sprite::create(frame);
        sprite->setAnchorPoint({0, 0});
        return draw(*sprite, 4, 4)->pixelAt(*renderer_, 0, 0);
    };

    assets_->setDecodeAhead(true);
    for (const char* frame : {"slow0/dot.png", "slow1/dot.png", "slow2/dot.png", "slow3/dot.png", "b/dot.png"})
        assets_->frame(frame);
    // A page being read, and one no worker has begun: the frame draws neither, and reads neither itself.
    EXPECT_EQ(drawn("slow0/dot.png"), kClear);
    EXPECT_EQ(drawn("b/dot.png"), kClear);
    EXPECT_EQ(assets_->decodesPending(), 5u);

    openGate();
    for (int i = 0; i < 2000 && assets_->decodesPending() > 0; ++i) {
        assets_->collectDecoded();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    guard.join();
    // Once read, a later frame shows them, as the workers read them: once each, none on the frame's thread.
    EXPECT_EQ(drawn("slow0/dot.png"), kRed);
    EXPECT_EQ(drawn("b/dot.png"), kRed);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(readsHere, 0);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"b", 1}, {"slow0", 1}, {"slow1", 1}, {"slow2", 1}, {"slow3", 1}}));
}

TEST_F(Atlas, BrokenDescriptionsAreRefused) {
    EXPECT_FALSE(assets_->loadAtlasIndex((dir_ / "nothing.json").string()));
    EXPECT_FALSE(assets_->loadAtlasIndex(write("bad.json", R"({"pages": []})")));
    EXPECT_FALSE(assets_->loadAtlas(write("noimage.json", R"({"frames": {}})")));
    EXPECT_FALSE(assets_->loadAtlas(write("garbage.json", "{not json")));
}

TEST_F(Atlas, BitmapFontParsesMeasuresAndDraws) {
    writePage("digits.png");
    const std::string fnt = write("digits.fnt",
                                  "info face=\"digits\" size=8\n"
                                  "common lineHeight=8 base=6 scaleW=16 scaleH=16 pages=1\n"
                                  "page id=0 file=\"digits.png\"\n"
                                  "chars count=2\n"
                                  "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                                  "char id=50 x=0 y=0 width=4 height=4 xoffset=1 yoffset=2 xadvance=6 page=0\n"
                                  "kerning first=49 second=50 amount=-1\n");
    auto label = Label::createWithBMFont(fnt, "1212");
    EXPECT_FLOAT_EQ(label->getTextSize().width, 5 + 6 - 1 + 5 + 6 - 1);
    EXPECT_FLOAT_EQ(label->getTextSize().height, 8);
    label->setAnchorPoint({0, 0});
    auto root = Node::create();
    root->addChild(label);
    auto target = draw(*root, 24, 8);
    EXPECT_EQ(target->pixelAt(*renderer_, 0, 0), kRed);  // '1' at the pen, top of the line
    EXPECT_EQ(target->pixelAt(*renderer_, 4, 0), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 5, 2), kRed);  // '2': kerned back one, then offset (1, 2)
    EXPECT_EQ(target->pixelAt(*renderer_, 5, 1), kClear);

    struct Case {
        const char* what;
        const char* text;
    };
    const Case broken[] = {
        {"no common line", "page id=0 file=\"a.png\"\n"},
        {"no page", "common lineHeight=8 base=6\n"},
        {"char field missing", "common lineHeight=8 base=6\npage id=0 file=\"a.png\"\nchar id=1 x=0 y=0\n"},
        {"char on an undeclared page",
         "common lineHeight=8 base=6\npage id=0 file=\"a.png\"\n"
         "char id=1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"},
        {"page outside the folder", "common lineHeight=8 base=6\npage id=0 file=\"../../etc/a.png\"\n"},
        {"number with junk", "common lineHeight=8x base=6\npage id=0 file=\"a.png\"\n"},
    };
    for (const auto& c : broken) {
        std::string error;
        EXPECT_EQ(BitmapFont::parse(c.text, "", &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace nf::engine::test

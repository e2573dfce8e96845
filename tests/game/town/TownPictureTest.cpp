// The town as the player sees it, by day and by night at both ends of the width range: saved as
// build/<preset>/town_<time>_<width>.png for a person to look at; checks that nothing stands off the screen and that
// the town draws in few calls (its pictures share atlases; captions are part of the buttons' pictures).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/FramePart.h"
#include "engine/GfxFixture.h"
#include "engine/SkeletonData.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "host/Window.h"
#include "messages/login.h"
#include "messages/town.h"
#include "support/Content.h"

namespace nf {
namespace {

class TownPicture : public engine::test::GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        test::useContentArt(*assets_);
        files_.setSearchPaths({test::contentDir().string() + "/"});
        auto owned = std::make_unique<SteppedClock>();
        clock_ = owned.get();
        director_ = &game_.emplace<Director>(std::move(owned));
        director_->start();
        scenes_ = &game_.emplace<SceneManager>(*director_);
        game_.emplace<LayerCounter>();
        game_.emplace<ScreenLayouts>().load = [](std::string_view path) { return createUIByLayoutNew(path); };
        game_.emplace<AlertManager>();
        game_.emplace<LoadingService, LoadingView>();
        game_.emplace<QKUIBase>();
        game_.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        game_.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(test::contentDir()));
        game_.emplace<net::Protocol>();
        game_.emplace<connection::CommonManager>();
        game_.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>();
        s2c::PLAYER_INFO info;
        info.playerName = "沈无涯";
        info.level = 30;
        info.vipLevel = 16;
        info.coin = 128400;
        info.sycee = 2350;
        the<net::Protocol>().dispatch(info);
        for (const auto type :
             {data::ServerSwitchType::Eudemon, data::ServerSwitchType::KaoJiao, data::ServerSwitchType::FangCM}) {
            s2c::SERVER_SWITCH_INFO change;
            change.record = s2c::SwitchRecord{};
            change.record->switchType = static_cast<int>(type);
            change.record->open = true;
            the<net::Protocol>().dispatch(change);
        }
    }
    void TearDown() override {
        scenes_->stack().end();
        engine::Graveyard::flush();
        GfxTest::TearDown();
    }
    void frame() {
        clock_->advance(1.0 / 60);
        director_->update(1.0 / 60);
        scenes_->stack().step(1.0f / 60);
        engine::Graveyard::flush();
    }

    engine::FileUtils files_;
    engine::ArmatureDataCache armatures_;
    Game game_;
    SteppedClock* clock_ = nullptr;
    Director* director_ = nullptr;
    SceneManager* scenes_ = nullptr;
};

TEST_F(TownPicture, DayAndNightAtBothWidths) {
    for (const int width : {960, 1136}) {
        scenes_->stack().setWinSize({static_cast<float>(width), 640});
        auto home = std::make_shared<town::HomeScene>();
        scenes_->changeScene(engine::ScenePtr(home));
        for (int i = 0; i < 70; ++i) frame();
        town::MenuLayer& menu = home->menu();
        for (const bool night : {false, true}) {
            menu.initNightScene(night);
            const std::size_t before = renderer_->drawCalls();
            auto target = draw(*home, width, 640);
            EXPECT_LE(renderer_->drawCalls() - before, 40u) << "the town's draw calls at " << width;
            const std::string name = std::string("town_") + (night ? "night_" : "day_") + std::to_string(width);
            EXPECT_TRUE(target->saveToFile(*renderer_, (test::contentDir() / ".." / (name + ".png")).string()));
        }
        // Crowded: every entry of the top rows that can show, the whole right-hand column and the event row's own
        // three entries, as a player sees the town on a busy day.
        menu.initNightScene(false);
        for (QKWidget* button : menu.find<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0 || button->getName() == "rechargeCard")
                button->setVisible(button->getName() != "btn_langHuan");
        for (std::string_view name : {"qiyuBtn", "btn_huodong", "btn_wulin"}) menu.widget(name)->setVisible(true);
        float entryX = menu.widget("btn_zhengbasai")->getPositionX();
        for (std::string_view name : {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle"}) {
            menu.widget(name)->setVisible(true);
            menu.widget(name)->setPositionX(entryX);
            entryX += 105;
        }
        menu.refreshRightMiddleBtnList();
        the<AlertManager>().closeAll();  // the login popups
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_TRUE(draw(*home, width, 640)
                        ->saveToFile(
                            *renderer_,
                            (test::contentDir() / ".." / ("town_crowded_" + std::to_string(width) + ".png")).string()));
        EXPECT_NE(menu.find<QKWidget>("img_vip")->getChildByName("effect_vip_16"), nullptr) << "the light of VIP 16";
        // Every shown button lies within the window.
        for (std::string_view name : {"btn_pay", "btn_add_3", "pveBtn", "btn_wulin", "roleBtn", "btn_touxiang",
                                      "btn_chat", "openBtn", "setingBtn"}) {
            QKWidget* button = menu.widget(name);
            ASSERT_TRUE(button) << name;
            if (!button->isVisible()) continue;
            const auto box = button->getWorldBoundingBox();
            EXPECT_GE(box.minX(), 0) << name << " at " << width;
            EXPECT_LE(box.maxX(), static_cast<float>(width)) << name << " at " << width;
            EXPECT_GE(box.minY(), 0) << name;
            EXPECT_LE(box.maxY(), 640) << name;
        }
    }
}

/// The town in the frame loop on a window that keeps the frame shown (an off-screen one), drawn again box by box where
/// it changes, as the player's window draws it.
class TownWindow : public TownPicture {
protected:
    static constexpr int kWidth = 1136, kHeight = 640;
    static constexpr std::uint64_t kWhole = std::uint64_t(kWidth) * kHeight;

    void SetUp() override {
        TownPicture::SetUp();
        engine::ApplicationOptions options;
        options.offscreen = true;
        options.steppedClock = true;
        options.frameInterval = 1.0 / 60;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.design = {kWidth, kHeight};
        options.useKeptBackBuffer = ontoBackBuffer();
        app_ = std::make_unique<engine::Application>(options);
        test::useContentArt(app_->assets());
        scenes_->stack().setWinSize({kWidth, kHeight});
        home_ = std::make_shared<town::HomeScene>();
        scenes_->changeScene(engine::ScenePtr(home_));
        app_->onUpdate = [this](double) {
            if (!held_) frame();
        };
        app_->scene = [this] { return home_.get(); };
        // As a software GL on a plain X server: the window is never swapped, and the screen receives the parts of the
        // back buffer that each frame drew again, nothing else.
        app_->window().setPartsCopy([this](const std::vector<host::WindowPart>& parts) {
            const std::vector<std::uint8_t> back = engine::readWindowPixels(app_->renderer(), kWidth, kHeight);
            screen_.resize(back.size());
            for (const host::WindowPart& part : parts)
                for (int row = kHeight - part.y - part.height; row < kHeight - part.y; ++row) {
                    const std::size_t from = (std::size_t(row) * kWidth + std::size_t(part.x)) * 4;
                    std::copy_n(back.begin() + std::ptrdiff_t(from), std::size_t(part.width) * 4,
                                screen_.begin() + std::ptrdiff_t(from));
                }
        });
    }
    /// Frames are drawn onto the back buffer that keeps the frame shown; else into the loop's own picture of the
    /// screen, which is then shown whole (a window whose buffer's age is not known).
    virtual bool ontoBackBuffer() const { return true; }
    void TearDown() override {
        // The town's pictures belong to the window's context: they go before it does.
        scenes_->stack().end();
        home_.reset();
        engine::Graveyard::flush();
        app_.reset();
        TownPicture::TearDown();
    }
    /// One frame of the loop; the pixels it drew again (none when it drew nothing).
    std::uint64_t step() {
        const std::uint64_t drawn = app_->drawnFrameCount();
        app_->step();
        return app_->drawnFrameCount() > drawn ? app_->redrawnArea() : 0;
    }
    /// Steps until no picture is on its way (one still on its way shows in a later frame).
    void settlePictures() {
        for (int more = 0; more < 100 && app_->assets().decodesPending() > 0; ++more) {
            for (int wait = 0; wait < 5000 && app_->assets().decodesPending() > 0; ++wait) {
                app_->assets().collectDecoded();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            app_->step();
        }
    }
    /// The pixels that differ between what the screen shows (and the back buffer or the loop's picture, where it holds
    /// the frame shown) and the same frame drawn again whole, as when the window is uncovered; the game does not move
    /// in between. The frame compared is one drawn with no picture on its way, which would arrive in the repaint.
    std::size_t differsFromWholeRepaint() {
        settlePictures();
        const std::vector<std::uint8_t> held = app_->shownPixels(), onScreen = screen_;
        held_ = true;
        SDL_Event uncovered{};
        uncovered.type = SDL_WINDOWEVENT;
        uncovered.window.event = SDL_WINDOWEVENT_EXPOSED;
        uncovered.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&uncovered);
        app_->step();
        held_ = false;
        EXPECT_EQ(app_->redrawnArea(), kWhole) << "the repaint is whole";
        const std::vector<std::uint8_t>& afresh = screen_;
        return differs(onScreen, afresh) + (held.empty() ? 0 : differs(held, afresh));
    }
    static std::size_t differs(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size() || a.empty()) return std::max<std::size_t>(b.size(), 1);
        std::size_t differ = 0;
        for (std::size_t at = 0; at < a.size(); at += 4)
            differ += !std::equal(a.begin() + std::ptrdiff_t(at), a.begin() + std::ptrdiff_t(at + 4),
                                  b.begin() + std::ptrdiff_t(at));
        return differ;
    }
    /// The colour the screen shows at a design point (from the bottom left).
    std::array<int, 3> shownAt(int x, int y) const {
        const std::size_t at = (std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 4;
        if (screen_.size() < at + 4) return {-1, -1, -1};
        return {screen_[at], screen_[at + 1], screen_[at + 2]};
    }

    std::unique_ptr<engine::Application> app_;
    std::shared_ptr<town::HomeScene> home_;
    std::vector<std::uint8_t> screen_;
    bool held_ = false;
};

// The town left alone: its effects are drawn again box by box where they move, and what the window shows is, every few
// frames for three seconds, what the same frame drawn whole onto it shows: no box left stale, none undrawn.
TEST_F(TownWindow, TheWindowShowsTheTownAsItsEffectsMove) {
    ASSERT_EQ(app_->window().backBufferAge(), 1);
    int inPart = 0, compared = 0;
    for (int i = 1; i <= 180; ++i) {
        const std::uint64_t area = step();
        inPart += area > 0 && area < kWhole / 4;
        if (i % 15 != 0) continue;
        EXPECT_EQ(differsFromWholeRepaint(), 0u) << "frame " << i;
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    EXPECT_GT(inPart, 60) << "the effects drawn again in part";
}

// The daily notice on its grey veil over the moving town, as the next day's login opens it, its second picture (a
// blink) and its closing (the veil fades): what the window shows, drawn in part frame after frame, is the frame drawn
// whole, so that the veil darkens the whole town from the first frame it is in, and no box of the town is drawn again
// without it.
class TownWindowWays : public TownWindow, public ::testing::WithParamInterface<bool> {
protected:
    bool ontoBackBuffer() const override { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(OntoTheBackBufferAndThroughThePicture, TownWindowWays, ::testing::Bool());

TEST_P(TownWindowWays, APopupOnItsVeilOverTheMovingTownShowsAsTheFrameDrawnWhole) {
    game_.emplace<Settings>().loginPopups = false;  // the notice is opened here, alone
    game_.emplace<town::EverydayNoticeManager>();
    for (int i = 0; i < 60; ++i) step();
    ASSERT_EQ(differsFromWholeRepaint(), 0u);
    ASSERT_EQ(the<AlertManager>().getTopLayer(), nullptr);
    // A point of the town left of the popup's frame.
    constexpr int kSkyX = 20, kSkyY = 600;
    const std::array<int, 3> bright = shownAt(kSkyX, kSkyY);

    s2c::ADVERTISE_PRIORITY notices;
    notices.id = std::vector<std::int32_t>{1, 2};
    the<net::Protocol>().dispatch(notices);
    the<connection::CommonManager>().openEverydayNotice();
    BaseLayer* notice = the<AlertManager>().getTopLayer();
    ASSERT_TRUE(notice);
    ASSERT_EQ(notice->className(), "EverydayNotice");
    // Each of the first frames is compared, and then every fifth, so that frames drawn in part onto frames drawn in
    // part are compared too.
    int inPart = 0;
    const auto everyFrame = [&](const char* when, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const std::uint64_t area = step();
            inPart += area > 0 && area < kWhole;
            if (i <= 3 || i % 5 == 0) {
                EXPECT_EQ(differsFromWholeRepaint(), 0u) << when << ", frame " << i;
            }
        }
    };
    everyFrame("opening", 30);
    const std::array<int, 3> dimmed = shownAt(kSkyX, kSkyY);
    for (int c = 0; c < 3; ++c) EXPECT_LT(dimmed[c], bright[c] * 3 / 4 + 1) << "the veil over the town, channel " << c;
    notice->find<QKWidget>("btn_close")->performClick();  // 无量山开, the second picture
    everyFrame("second picture", 45);
    EXPECT_EQ(shownAt(kSkyX, kSkyY), dimmed);
    the<AlertManager>().close();
    everyFrame("closing", 20);
    // What moves beneath the panel's opaque inside is hidden; what moves beside it under the veil, and the veil's
    // fading, are drawn in part.
    EXPECT_GT(inPart, 10) << "frames drawn in part, the town's effects under the veil";
}

}  // namespace
}  // namespace nf

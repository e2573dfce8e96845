#include "game/features/chat/NotifyBanners.h"

#include <algorithm>
#include <cmath>

#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameConfig.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/features/chat/ChatShared.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKScrollRichText.h"

namespace nf::chat {

namespace {
constexpr float kMarqueeWidthFactor = 1.7f;
constexpr float kMarqueeY = 25;
/// How often a band on the town measures again how far the bottom right corner's buttons leave it.
constexpr double kRefitMs = 200;
constexpr int kTuhaoTextZ = 100;
/// The big spender's frame plays 11 frames a second slower than the game's animations.
constexpr float kFrameFpsDrop = 11;

float designWidth() {
    auto* scenes = Game::exists() ? Game::current().find<SceneManager>() : nullptr;
    return scenes ? scenes->stack().getWinSize().width : 1136.0f;
}

NotifyManager* notices() { return Game::exists() ? Game::current().find<NotifyManager>() : nullptr; }
}  // namespace

std::string serverChatGround(int vipLevel) {
    if (vipLevel == 17) return "ui_new/home/bg_worldchat2.png";
    if (vipLevel == 18) return "ui_new/home/bg_worldchat3.png";
    return "ui_new/home/bg_worldchat.png";
}

NotifyBanner::NotifyBanner(Strip strip, std::function<void()> onPassed)
    : BaseLayer(std::string(kLayout)), strip_(strip), onPassed_(std::move(onPassed)) {}

void NotifyBanner::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    ui->setPosition({-ui->getSize().width / 2, -ui->getSize().height / 2});
    auto text = QKScrollRichText::create();
    text->setSize({strip_.width, strip_.height});
    text->setPosition(strip_.at);
    text->setSpeed(strip_.speed);
    // The strip reports from inside its own step: the manager removes this banner then, which lives to the frame's end.
    text->setChangeFunc([passed = onPassed_] {
        if (passed) passed();
    });
    addChild(text, strip_.z);
    text_ = text;
}

void NotifyBanner::removeUI() {
    if (auto text = text_.lock()) text->setChangeFunc(nullptr);
    BaseLayer::removeUI();
}

void NotifyBanner::ShowText(const std::string& text) {
    if (auto strip = text_.lock()) strip->setText(text);
}

namespace {

NotifyBanner::Strip marqueeStrip(float span) {
    // Across the whole window the text comes in and goes out beyond its edges; in a shorter band, at its ends.
    const float width = span < designWidth() ? span : designWidth() * kMarqueeWidthFactor;
    return {width, NotifyMessageLayer::kHeight, {-width / 2, -NotifyMessageLayer::kHeight / 2}, 2.5f};
}

/// The band's width: the window's, or on the town up to the bottom right corner's buttons that reach into it.
float marqueeSpan(BaseScene& scene) {
    const float window = designWidth();
    auto* home = dynamic_cast<town::HomeScene*>(&scene);
    if (!home) return window;
    const float end = home->menu().bottomRightButtonsStart(kMarqueeY + NotifyMessageLayer::kHeight / 2);
    return std::clamp(end - NotifyMessageLayer::kGap, window / 2, window);
}

}  // namespace

NotifyMessageLayer::NotifyMessageLayer(float span)
    : NotifyBanner(marqueeStrip(span > 0 ? span : designWidth()),
                   [] {
                       if (auto* n = notices()) n->displayMessageCompelete();
                   }),
      span_(span > 0 ? span : designWidth()) {
    setName("NotifyMessageLayer");
    setClassName("NotifyMessageLayer");
}

void NotifyMessageLayer::initUI(const WidgetPtr& ui) {
    NotifyBanner::initUI(ui);
    const Size strip{span_, ui->getSize().height};
    ui->setSize(strip);
    ui->setPosition({-strip.width / 2, -strip.height / 2});
    auto* ground = find<QKImage>("bg");
    ground->setSize(strip);
    ground->setPosition(strip.width / 2, strip.height / 2);
    ground->setOpacity(kGroundOpacity);
}

void NotifyMessageLayer::registerEvents() {
    NotifyBanner::registerEvents();
    listen(AlertManager::TOP_CHANGED, [this] { followPopups(); });
    // The town's corner may change under a running band: the arena stands in the travel button's place until travel
    // opens, and a band that came while the town was still being laid out measured it where the layout had it.
    addTimer(kRefitMs, Timers::kForever, nullptr, [this](double) { refit(); });
}

void NotifyMessageLayer::refit() {
    BaseScene* scene = nullptr;
    for (engine::Node* node = getParent(); node && !scene; node = node->getParent())
        scene = dynamic_cast<BaseScene*>(node);
    if (!scene) return;
    constexpr float kSameSpan = 0.5f;
    const float span = marqueeSpan(*scene);
    if (std::abs(span - span_) < kSameSpan) return;
    span_ = span;
    setPositionX(span / 2);
    const Strip strip = marqueeStrip(span);
    if (auto text = text_.lock()) {
        text->setSize({strip.width, strip.height});
        text->setPosition(strip.at);
    }
    if (auto* root = ui()) {
        root->setSize({span, root->getSize().height});
        root->setPosition({-span / 2, -root->getSize().height / 2});
    }
    auto* ground = find<QKImage>("bg");
    ground->setSize({span, ground->getSize().height});
    ground->setPosition(span / 2, ground->getSize().height / 2);
}

void NotifyMessageLayer::followPopups() {
    const BaseScene* scene = nullptr;
    for (const engine::Node* node = getParent(); node && !scene; node = node->getParent())
        scene = dynamic_cast<const BaseScene*>(node);
    auto* alerts = Game::exists() ? Game::current().find<AlertManager>() : nullptr;
    setVisible(!(scene && alerts && alerts->hasPopupOn(*scene)));
}

std::shared_ptr<NotifyMessageLayer> NotifyMessageLayer::show(BaseScene& scene, const std::string& text) {
    const float span = marqueeSpan(scene);
    auto layer = makeLayer<NotifyMessageLayer>(span);
    layer->setPosition({span / 2, kMarqueeY});
    layer->setLocalZOrder(kZOrder);
    scene.addLayer(layer);
    layer->followPopups();
    layer->ShowText(text);
    return layer;
}

namespace {

NotifyBanner::Strip townStrip(TownBanner::Kind kind, float width = 0) {
    if (kind == TownBanner::Kind::Tuhao) return NotifyBanner::Strip{468, 50, {-234, 50}, 1.7f, kTuhaoTextZ};
    const float w = width > 0 ? width : TownBanner::kServerChatWidth;
    return NotifyBanner::Strip{w, 50, {-w / 2, -25}, 2.5f};
}

/// A banner's place on the town's menu and its strip's width.
struct BannerPlace {
    Vec2 at;
    float width = 0;
};

/// Where a banner of the kind stands on the town's menu: across the middle at its height, or as much lower as its
/// strip needs to run clear of the town's rows of buttons, however many rows the town shows. The server chat's runs
/// clear of the standing heroes' figures too, shorter where no height leaves its whole width between them and the
/// buttons; the big spender's clear of the server chat's as well, should both run at once.
BannerPlace townBannerPlace(const town::MenuLayer& menu, TownBanner::Kind kind) {
    const auto stripBox = [&menu](TownBanner::Kind of, float y) {
        const NotifyBanner::Strip strip = townStrip(of);
        const Vec2 low = menu.convertToWorldSpace({designWidth() / 2 + strip.at.x, y + strip.at.y});
        const Vec2 high =
            menu.convertToWorldSpace({designWidth() / 2 + strip.at.x + strip.width, y + strip.at.y + strip.height});
        return Rect{low, {high.x - low.x, high.y - low.y}};
    };
    using enum TownBanner::Kind;
    Rect chat = stripBox(ServerChat, TownBanner::kY);
    if (const auto clear = menu.bandClearOfTheSquare(chat, TownBanner::kLeastServerChatWidth)) {
        chat = *clear;
    } else {
        chat.origin.y -= menu.bandDropBelowButtons(chat);
    }
    const Vec2 chatLow = menu.convertToNodeSpace(chat.origin);
    const Vec2 chatHigh = menu.convertToNodeSpace({chat.maxX(), chat.maxY()});
    if (kind == ServerChat)
        return {{(chatLow.x + chatHigh.x) / 2, (chatLow.y + chatHigh.y) / 2}, chatHigh.x - chatLow.x};
    return {{designWidth() / 2, TownBanner::kY - menu.bandDropBelowButtons(stripBox(Tuhao, TownBanner::kY), {chat})},
            0};
}

}  // namespace

TownBanner::TownBanner(Kind kind, float width)
    : NotifyBanner(townStrip(kind, width),
                   [kind] {
                       if (auto* n = notices())
                           kind == Kind::ServerChat ? n->displayServerChatCompelete() : n->displayTuhaoChatCompelete();
                   }),
      kind_(kind) {
    setName(kind == Kind::ServerChat ? "ServerChatLayer" : "TuhaoChatLayer");
    setClassName(kind == Kind::ServerChat ? "ServerChatLayer" : "TuhaoChatLayer");
}

void TownBanner::initUI(const WidgetPtr& ui) {
    NotifyBanner::initUI(ui);
    auto* bg = find<QKImage>("bg");
    bg->setTexture(serverChatGround(0));
    bg->setSize({strip_.width, strip_.height});
    bg->setScaleX(1);
    if (kind_ == Kind::Tuhao) bg->setVisible(false);
}

void TownBanner::setVipLevel(int level) {
    if (kind_ == Kind::ServerChat) return find<QKImage>("bg")->setTexture(serverChatGround(level));
    if (frame_) {
        frame_->removeFromParent();
        frame_ = nullptr;
    }
    if (level < kFirstAnimatedVip || level > kLastAnimatedVip) return;
    auto* config = Game::current().find<GameConfig>();
    const float fps = static_cast<float>(config ? config->ANIM_FPS : 24);
    frame_ = kit::EffectPlayer::play(*ui(), "vip_chat_" + std::to_string(level),
                                     {.at = {ui()->getSize().width / 2, ui()->getSize().height / 2},
                                      .z = 10,
                                      .loop = false,
                                      .fpsFactor = (fps - kFrameFpsDrop) / fps,
                                      .onEnd = [this] { frame_ = nullptr; }});
}

std::shared_ptr<TownBanner> TownBanner::show(Kind kind, const std::string& text, int vipLevel) {
    auto* scene = dynamic_cast<town::HomeScene*>(currentScene());
    if (!scene) return nullptr;
    const BannerPlace place = townBannerPlace(scene->menu(), kind);
    auto layer = makeLayer<TownBanner>(kind, place.width);
    layer->setVipLevel(vipLevel);
    layer->ShowText(text);
    layer->setPosition(place.at);
    if (kind == Kind::Tuhao) layer->setTouchEnabled(false);
    scene->menu().addChild(layer, kZOrder);
    return layer;
}

}  // namespace nf::chat

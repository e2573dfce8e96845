/*
 * Runs the guild's home screen: a wide map of buildings that the player drags sideways, a
 * scrolling notice, the guild's figures and the red marks. initUI looks up widgets and records
 * start positions, registerEvents attaches taps, the drag and manager events, and onShow and the
 * updateRedPoint event lead to refreshWindow, which redraws from the managers. The notice runs on
 * two chained timers whose handles are shared by moveFont, noticeCycle and stopNotice.
 * removeEvents must stop them, since their callbacks hold this screen.
 */
#include "game/features/guild/FactionHomeLayer.h"

#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/FactionNoticeLayer.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/ZQEvent.h"

namespace nf::guild {
namespace {

// Constructed during static initialization, so the screen is registered under its path without a
// call from elsewhere in the code here.
const ScreenRegistration<FactionHomeLayer> factionHomeLayerRegistration{std::string(FactionHomeLayer::kPath)};

// The arrow swings this far to either side of its layout position, 20 from end to end.
constexpr float kArrowBob = 10;
constexpr float kArrowSeconds = 1;
// One pulse lasts 0.6 seconds: 0.4 of rest, 0.1 growing to 1.3 times the size and 0.1 shrinking
// back.
constexpr float kPulseWait = 0.4f, kPulseSeconds = 0.1f, kPulseScale = 1.3f;
/// Where the practice arena's badge sits against the button.
const Vec2 kBossBadge{-280, 0};

// Asked at build time for the button's visibility and again when the button is tapped.
bool activityPacketsOn() {
    return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::ActiveRedPacket);
}

int guildLevel() { return the<FactionManager>().getFactionInfo().level; }

/// A building whose level the guild has not reached, or that opens at no level yet, stands grey; its tap still says
/// why it does not open.
bool locked(int openLevel) { return openLevel == 0 || guildLevel() < openLevel; }

}  // namespace

FactionHomeLayer::FactionHomeLayer() : TopBarScreen(std::string(kLayout)) { setClassName("FactionHomeLayer"); }

void FactionHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Faction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The valley runs past the window's edges: what lies beyond them is out of sight, not off the screen.
    if (auto* root = dynamic_cast<QKPanel*>(ui.get())) root->setClippingEnabled(true);
    map_ = find<QKPanel>("Panel_List");
    auto* surface = find("Panel_title");
    surface->setTouchEnabled(true);
    // The drag surface takes touches but passes them on, so that widgets sharing the area can
    // still be tapped.
    surface->setSwallowTouch(false);
    // Limits are taken from the map's layout position, so this has to happen before a drag moves
    // it.
    bounds_ = MapBounds::of(map_->getPositionX(), kMapWidth, ui->getSize().width);

    // Both switches are read once: the screen is built once a login.
    find("btn_ywc")->setVisible(the<guild_boss::GuildBossManager>().getServerSwitch());
    find("btn_hyhb")->setVisible(activityPacketsOn());
    // Nothing later in this class shows these three again, though setBadges still sets a mark on
    // btn_jst.
    for (const char* hidden : {"btn_buff3", "btn_hongbao", "btn_jst"}) find(hidden)->setVisible(false);

    expBar_ = find<QKLoadingBar>("bar_exp");
    expBar_->setDirection(LoadingBarDirection::Left);
    expBar_->setPercent(0);
    expBar_->setVisible(true);

    noticeStrip_ = find<QKPanel>("panel_msg");
    noticeStrip_->setClippingEnabled(true);
    notice_ = find<QKLabel>("Label_FactionHomeLayer_1");
    // Remembers where the notice rests; each scroll cycle returns here, so it is read before the
    // first one moves the label.
    noticeStart_ = notice_->getPosition();

    arrow_ = find("img_jiantou");
    const Vec2 at = arrow_->getPosition();
    // The targets are absolute, so the swing does not drift. With a start at 100 the arrow goes to
    // 110 in the first second, to 90 in the next, then back and forth between the two.
    arrow_->runAction(
        std::make_shared<engine::RepeatForever>(std::make_shared<engine::Sequence>(std::vector<engine::FiniteActionPtr>{
            std::make_shared<engine::MoveTo>(kArrowSeconds, Vec2{at.x + kArrowBob, at.y}),
            std::make_shared<engine::MoveTo>(kArrowSeconds, Vec2{at.x - kArrowBob, at.y})})));
    the<FactionManager>().initGonggaoView();
    // The pulse repeats without end whether or not the button is visible; onShow decides that.
    find("btn_linghongbao")
        ->runAction(std::make_shared<engine::RepeatForever>(std::make_shared<engine::Sequence>(
            std::vector<engine::FiniteActionPtr>{std::make_shared<engine::DelayTime>(kPulseWait),
                                                 std::make_shared<engine::ScaleTo>(kPulseSeconds, kPulseScale),
                                                 std::make_shared<engine::ScaleTo>(kPulseSeconds, 1.0f)})));
}

void FactionHomeLayer::registerEvents() {
    TopBarScreen::registerEvents();
    bindBuildings();
    onClick("Btn_gonggao", [this] { gonggaoButtonClick(); });
    onClick("btn_hyhb", [this] { rpButtonClick1(); });
    onClick("btn_linghongbao", [] { the<chat::ChatManager>().openMainLayer(2); });

    auto* surface = find("Panel_title");
    // Each move is measured from the previous touch position, starting with this one. Touches at
    // 100, 110 and 125 shift the map by 10 and then 15.
    surface->addZQListener(QKWIDGET_TOUCHBEGAN, [this](QKWidget& w) { lastTouchX_ = w.getTouchStartPos().x; });
    surface->addZQListener(QKWIDGET_TOUCHMOVED, [this](QKWidget& w) {
        const float x = w.getTouchMovePos().x;
        dragMap(x - lastTouchX_);
        // Updated even when the map is held at its edge, so turning the finger round moves the map
        // back at once.
        lastTouchX_ = x;
    });

    listen(FactionManager::updateRedPoint, [this] { refreshWindow(); });
    // The guild is gone for this player. Unless a guild screen is open nothing is done; otherwise
    // popups are closed first, then the personal data is reset to no guild and plain member, and
    // last the guild screens are left.
    listen(FactionManager::guildNotExist, [] {
        auto& guild = the<FactionManager>();
        if (!guild.isGuildScreenOpen()) return;
        the<AlertManager>().closeAll();
        guild.initPersonalInfo(0, FactionManager::Member);
        guild.exitAndClearData();
    });
    // Paired with deleteLayerInFaction in removeEvents; the two calls have to stay balanced.
    the<FactionManager>().addLayerInFaction();
}

// Most buildings hand the tap straight to their manager. Those that capture this go through a
// method of this screen, which checks the guild's level or a switch before opening anything.
void FactionHomeLayer::bindBuildings() {
    onClick("btn_zyt", [] { the<FactionManager>().openZhongYiLayer(); });
    onClick("btn_jyt", [] { the<FactionManager>().openFactinoBaseLayer(); });
    onClick("btn_zbg", [this] { zbgButtonClick(); });
    onClick("btn_xlc", [] { the<guild_practice::FactionPracticeManager>().enterXiulianCLayer(); });
    onClick("btn_hs", [] { the<FactionManager>().enterHoushanLayer(); });
    onClick("btn_bangpaizhan", [] { the<guild_wars::FactionFightManager>().openCurrLayer(); });
    onClick("Btn_jhp", [] { the<FactionManager>().openFactionRankLayer(); });
    onClick("btn_ywc", [this] { ywcButtonClick(); });
    // Hidden for good, so no tap reaches it; its handler stays as the aid hall's one way in.
    onClick("btn_jst", [] { the<FactionJiShiTangManager>().openJiShiTameMainLayer(); });
}

void FactionHomeLayer::removeEvents() {
    // Comes first so that no notice timer fires into the screen while it is being taken down.
    stopNotice();
    for (const char* path : {"Panel_title"}) {
        auto* surface = find(path);
        // The drag listeners were put directly on the widget, not bound through onClick or listen,
        // and are therefore removed by hand.
        surface->removeZQListener(QKWIDGET_TOUCHBEGAN);
        surface->removeZQListener(QKWIDGET_TOUCHMOVED);
    }
    // Looks the manager up as a pointer and skips the step when there is none.
    if (auto* guild = Game::current().find<FactionManager>()) guild->deleteLayerInFaction();
    TopBarScreen::removeEvents();
}

void FactionHomeLayer::onShow() {
    TopBarScreen::onShow();
    auto& guild = the<FactionManager>();
    if (guild.isNeedPopNotice()) {
        // The text is copied before newNoticeShow tells the manager that the notice is being
        // shown, so the popup does not depend on what that call changes.
        const std::string text = guild.getNoticeContent();
        guild.newNoticeShow();
        auto popup = makeLayer<FactionNoticeLayer>();
        the<AlertManager>().addLayer(popup, LayerMode::BlockAndGray, LayerTween::Tween1);
        popup->setContentText(text);
        the<AlertManager>().show();
    }
    refreshWindow();
    // Set here and not in refreshWindow, so an updateRedPoint event does not show or hide this
    // button; the next onShow does.
    find("btn_linghongbao")->setVisible(the<RedPacketManager>().checkRedPoint());
}

void FactionHomeLayer::refreshWindow() {
    auto& guild = the<FactionManager>();
    const auto& personal = guild.getPersonalInfo();
    // A missing id and an id of 0 both mean no guild; the screen is then left as it was.
    if (!personal.guildId || *personal.guildId == 0) return;
    // A view setting that has no value yet counts as closed. When it is open, moveFont starts the
    // notice over, so each refresh sends the text back to its beginning.
    if (guild.getGonggaoView().value_or(false)) {
        noticeStrip_->setVisible(true);
        moveFont();
    } else {
        stopNotice();
        noticeStrip_->setVisible(false);
    }
    const auto& info = guild.getFactionInfo();
    // The need of the next level, as on the hall's record panel. The bar is capped at 100 while
    // the label keeps the true numbers.
    const int needed = FactionManager::getFactionLevelUpExp(info.level + 1);
    find<QKLabel>("txt_name")->setText(info.name);
    kit::setLabelText(find("txt_level"), levelLabel(info.level));
    find<QKLabel>("txt_exp")->setText(std::to_string(info.exp) + "/" + std::to_string(needed));
    expBar_->setPercent(float(std::min(percentOf(info.exp, needed), 100)));
    find<QKLabel>("txt_fangrong")->setText(std::to_string(info.boom));
    // Set even when the strip is hidden, so the label is current when the player opens it.
    notice_->setText(info.notice);
    find<QKLabel>("txt_gongxian")->setText(std::to_string(the<model::MainPlayer>().getDedication()));
    greyLockedBuildings();
    setBadges();
}

// The gates are evaluated at each refresh, so a guild that levels up sees its buildings regain
// colour. With an open level of 3, a guild at 2 sees grey and one at 3 does not; an open level of
// 0 is grey for all.
void FactionHomeLayer::greyLockedBuildings() {
    const std::pair<const char*, int> gates[] = {
        {"btn_zbg", the<FactionManager>().getShopOpenLevel()},
        {"btn_xlc", guild_practice::FactionPracticeManager::getPracticeOpenLevel()},
        {"btn_hs", FactionManager::getHoushanOpenLevel()},
        {"btn_ywc", static_cast<int>(data::ConstantData().getValue("GuildBoss.OpenLevel"))},
        {"btn_hyhb", kActivityPacketLevel},
    };
    for (const auto& [button, openLevel] : gates) find(button)->setGrayEnabled(locked(openLevel));
}

void FactionHomeLayer::setBadges() {
    auto& guild = the<FactionManager>();
    // On most buildings the mark hangs on the title image inside the button, not on the button
    // itself.
    const auto title = [this](const char* button) { return find(std::string(button) + ".img_biaoti"); };
    setRedPoint(*find("Btn_gonggao"), guild.noticeRed, "isHaveCanZhaomu");
    setRedPoint(*title("btn_jyt"), guild.canViewRedPointInHomeLayer(), "isHaveCanZhaomu");
    setRedPoint(*title("btn_zyt"), guild.canRedPointWorShip(), "isHaveCanZhaomu");
    setRedPoint(*title("btn_hs"), guild.canRedPointHouShan(), "isRedHouShan");
    setRedPoint(*title("btn_xlc"), the<guild_practice::FactionPracticeManager>().canRedPointPractice(),
                "isRedPractice");
    setRedPoint(*find("btn_jst"), the<FactionJiShiTangManager>().getRedPiontStatus(), "isRedJishitang", {-120, 15});
    setRedPoint(*find("btn_ywc"), the<guild_boss::GuildBossManager>().checkRedPoint(), "isRedYWC", kBossBadge);
    // An answer without a value counts as no mark.
    setRedPoint(*find("btn_hyhb"), the<RedPacketManager>().checkMenuRedPoint().value_or(false));
}

void FactionHomeLayer::moveFont() {
    // Ends a cycle already under way; otherwise the old timers would go on moving the label next
    // to the new ones.
    stopNotice();
    notice_->setPosition(noticeStart_);
    const std::string& text = the<FactionManager>().getFactionInfo().notice;
    notice_->setText(text);
    // A guild without a notice yet (a new one) shows no empty strip, nor its dark ground.
    noticeStrip_->setVisible(!text.empty());
    find("img_notice_bg")->setVisible(!text.empty());
    // Must follow setText, because the label's width depends on the text. Zero steps means there
    // is nothing to scroll, and the notice stays still at its start.
    noticeSteps_ = noticeSteps(notice_->getContentSize().width, noticeStart_.x, noticeStrip_->getSize().width);
    if (noticeSteps_ == 0) return;
    noticeCycle();
}

// One round is a pause at the start, noticeSteps_ small moves to the left, a pause at the end, and
// then the next round. Each stage starts the following one from its finishing callback, so at most
// one of the two timers is set at a time.
void FactionHomeLayer::noticeCycle() {
    notice_->setPosition(noticeStart_);
    pauseTimer_ = addTimer(kNoticePauseMs, 1, [this](double) {
        // The timer has just run out, so its handle is dropped; stopNotice would otherwise try to
        // remove one that has ended.
        pauseTimer_.reset();
        moveTimer_ = addTimer(
            kNoticeStepMs, noticeSteps_,
            [this](double) {
                moveTimer_.reset();
                pauseTimer_ = addTimer(kNoticePauseMs, 1, [this](double) {
                    pauseTimer_.reset();
                    noticeCycle();
                });
            },
            [this](double) { notice_->setPositionX(notice_->getPositionX() - kNoticeStep); });
    });
}

// Clears whichever stage of the cycle is pending and can be called when none is. noticeCycle
// starts its next stage from these timers, so removing them ends the whole chain.
void FactionHomeLayer::stopNotice() {
    for (auto* timer : {&pauseTimer_, &moveTimer_}) {
        if (*timer) the<Director>().removeTimer(**timer);
        timer->reset();
    }
}

void FactionHomeLayer::dragMap(float dx) {
    // The shift is added first and then held within the bounds, so a long swipe ends exactly at
    // the edge. The arrow's visibility follows from the held position.
    const float x = bounds_.clamp(map_->getPositionX() + dx);
    map_->setPositionX(x);
    arrow_->setVisible(bounds_.arrowShown(x));
}

// Works as a switch. The choice is stored in the manager, which is where refreshWindow reads it,
// so the strip stays open or closed through later refreshes.
void FactionHomeLayer::gonggaoButtonClick() {
    auto& guild = the<FactionManager>();
    if (guild.getGonggaoView().value_or(false)) {
        guild.setGonggaoView(false);
        noticeStrip_->setVisible(false);
        stopNotice();
        return;
    }
    notice_->setPosition(noticeStart_);
    // Opening the strip counts as reading the notice: the flag is cleared for later calls of
    // setBadges, and the mark is taken off at once without waiting for a refresh.
    guild.noticeRed = false;
    setRedPoint(*find("Btn_gonggao"), false, "isHaveCanZhaomu");
    guild.setGonggaoView(true);
    noticeStrip_->setVisible(true);
    // Runs after the strip is shown, since it hides the strip again when the guild has no notice.
    moveFont();
}

void FactionHomeLayer::zbgButtonClick() {
    const int openLevel = the<FactionManager>().getShopOpenLevel();
    // An open level of 0 means the shop opens at no level yet. It needs its own test, because a
    // guild level is not below 0 and the next check would let the tap through.
    if (openLevel == 0) return (void)toastMessage(data::text("common_open_tips1"));
    if (guildLevel() < openLevel)
        return (void)toastMessage(
            data::stringUtils::format(data::text("factionHomeLayer_openlevel"), openLevel).value_or(""));
    the<mall::MallManager>().openFactionMallLayer();
}

void FactionHomeLayer::ywcButtonClick() {
    // Asked again here because the button's visibility was settled once in initUI and the switch
    // may have changed since. A switch that is off ends the tap without a message.
    if (!the<guild_boss::GuildBossManager>().getServerSwitch()) return;
    const int openLevel = static_cast<int>(data::ConstantData().getValue("GuildBoss.OpenLevel"));
    if (guildLevel() < openLevel)
        return (void)toastMessage(
            data::stringUtils::format(data::text("GuildBoss_open_level_tip"), openLevel).value_or(""));
    the<guild_boss::GuildBossManager>().openMainLayer();
}

void FactionHomeLayer::rpButtonClick1() {
    // The level is tested before the switch, so a guild that is too low gets a message, while a
    // switch turned off since the screen was built ends the tap silently.
    if (guildLevel() < kActivityPacketLevel) return (void)toastMessage(data::text("RedPacket_dengji"));
    if (!activityPacketsOn()) return;
    auto& packets = the<RedPacketManager>();
    // The data is requested before the layer opens, so the request is already on its way when the
    // layer appears.
    packets.requestGetActivityRedPacket();
    packets.openHuoYueMainLayer();
}

}  // namespace nf::guild

// The way into the hero duel: the Wulin hall's entrance heroMeetingHomeLayerRegistration with the last champions, and
// the tournament's home with the player's standing, four opponents, the three daily boxes, today's reward and the time
// left.
#include <cmath>

#include "engine/Armature.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hero_duel/HeroDuelIcons.h"
#include "game/features/hero_duel/HeroDuelRules.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::hero_duel {
namespace {

// The entrance is registered as a pane of a hub and the main screen as a screen of its own, so the
// two are reached through different registries.
hubs::PaneRegistration<HeroMeetingHomeLayer> heroMeetingHomeLayerRegistration{std::string(HeroMeetingHomeLayer::kPath)};
ScreenRegistration<HeroMainLayer> heroMainLayerRegistration{std::string(HeroMainLayer::kPath)};

constexpr int kOpenFunction = 2226;
constexpr int kDefaultHero = 77, kFirstHero = 1;
constexpr float kChampionScale = 0.8f, kOpponentScale = 0.9f;
constexpr Vec2 kChampionAt{25, 0};
constexpr float kFootDrop = -10, kGlowDrop = -5, kGlowScale = 0.5f;
// kRaisedZ must stay above kBackgroundZ, or the arena animations would rank over the opponents and
// the buttons. kFirstPlaceZ is lowered by the place number, which puts earlier champions in front
// of later ones.
constexpr int kFigureZ = 1, kFootZ = -1, kRaisedZ = 100, kBackgroundZ = 1, kFirstPlaceZ = 20;
constexpr float kOpponentX = 100;
constexpr std::string_view kGlowName = "box_glow", kFigureName = "figure";

// An unknown template id yields the row of kDefaultHero, so the result is null only if that row is
// missing as well.
const data::RoleRow* heroRow(int templateId) {
    if (const auto* row = data::RoleData().objectByID(templateId)) return row;
    return data::RoleData().objectByID(kDefaultHero);
}

// The name gives both the file and the animation: "main_role2" loads effect/main_role2.xml and its
// main_role2_anim. If nothing loads, the figure simply stands without it. The effect is a child of
// the figure and so moves and scales with it.
void addFoot(engine::Node& figure, std::string_view name) {
    auto foot = engine::Armature::load("effect/" + std::string(name) + ".xml", std::string(name) + "_anim");
    if (!foot) return;
    foot->playByIndex(0, 1);
    foot->setPosition({0, kFootDrop});
    figure.addChild(foot, kFootZ);
}

}  // namespace

// --- the entrance heroMeetingHomeLayerRegistration
// ------------------------------------------------------------------------------------------

HeroMeetingHomeLayer::HeroMeetingHomeLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("HeroMeetingHomeLayer");
    // The request goes out as soon as the pane is constructed, and its answer is drawn through the
    // lastChampionMsg listener. That listener has to be bound by the time the answer is
    // dispatched.
    the<HeroMeetingManager>().sendHeroDuelLastResponse();
}

// Puts the pane in its waiting state: neither battle time icon is shown until an answer gives a
// number.
void HeroMeetingHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("icon_battletime1")->setVisible(false);
    find("icon_battletime2")->setVisible(false);
    kit::setLabelText(find("panel_weikaiqi.txt_name"), data::text("common_wait"));
}

void HeroMeetingHomeLayer::registerEvents() {
    onClick("btn_baoming", [this] { enter(); });
    listen(HeroMeetingManager::lastChampionMsg, [this](const s2c::GET_HERO_DUEL_LAST_RESPONSE& last) { draw(last); });
}

// The figures are given back before the base class takes the widgets down, and placed_ is what
// tells releaseFigures which ones to return.
void HeroMeetingHomeLayer::removeUI() {
    releaseFigures();
    BaseLayer::removeUI();
}

// Each of the three champions may be missing from the answer, and each panel is shown only when
// its data is there. Without a personal champion, panel_weikaiqi stands in for panel_gj.
void HeroMeetingHomeLayer::draw(const s2c::GET_HERO_DUEL_LAST_RESPONSE& last) {
    auto* current = find("panel_bf");
    current->setVisible(last.currentChampion.has_value());
    if (const auto& c = last.currentChampion) {
        setPicture(find("panel_bf.icon_head"), heroRow(c->useIcon.value_or(0))->getIconPath());
        kit::setLabelText(find("panel_bf.txt_name"), c->name.value_or(""));
        kit::setLabelText(find("panel_bf.txt_paiming"),
                          data::stringUtils::format(data::text("multiFight_myRank"), c->rank.value_or(0)).value_or(""));
        kit::setLabelText(find("panel_bf.txt_zhandouli"), std::to_string(c->power.value_or(0)));
    }
    find("panel_bp")->setVisible(last.guildChampion.has_value());
    if (const auto& g = last.guildChampion) {
        drawBanner(find("panel_bp.img_qizhi"), find("panel_bp.img_qizhi.img_biaozhi"), g->bannerId.value_or(""));
        kit::setLabelText(find("panel_bp.txt_name"), g->serverName.value_or("") + "  " + g->guildName.value_or(""));
    }
    const auto& personal = last.personalChampion;
    find("panel_gj")->setVisible(personal.has_value());
    find("panel_weikaiqi")->setVisible(!personal.has_value());
    if (personal) {
        kit::setLabelText(find("panel_gj.txt_name"),
                          personal->serverName.value_or("") + "  " + personal->name.value_or(""));
        placeHeroes(personal->role.value_or(std::vector<s2c::HeroDuelChampionRole>{}));
    }
    // Kept for enter(), which refuses a running duel while this is false. An answer without the
    // field counts as closed.
    open_ = last.open.value_or(false);
    const int number = last.number.value_or(0);
    // 0 hides both icons, 1 shows the first and 2 the second. Any other number leaves them as they
    // are.
    if (number >= 0 && number <= 2) {
        find("icon_battletime1")->setVisible(number == 1);
        find("icon_battletime2")->setVisible(number == 2);
    }
}

// Stands the champion's heroes in consecutive places, skipping ids of 0 without leaving a gap: ids
// 0, 12, 30 put hero 12 in place 1 and hero 30 in place 2. The figures of the previous answer are
// released first, so a repeated answer does not pile up entries in placed_.
void HeroMeetingHomeLayer::placeHeroes(const std::vector<s2c::HeroDuelChampionRole>& roles) {
    releaseFigures();
    auto& figures = the<fight::GameResourceManager>();
    int k = 0;
    for (const auto& role : roles) {
        const int id = role.roleId.value_or(0);
        if (id == 0) continue;
        if (++k > kPlaces) break;  // five places: later heroes stand nowhere
        auto* place = find("panel_gj.role" + std::to_string(k));
        // Hidden only once a real hero is found, so an empty role list does not hide the "nobody"
        // picture.
        find("panel_gj.Img_nobody")->setVisible(false);
        place->removeAllChildren();
        // Place 1 gets z 19, place 2 gets 18 and so on down.
        place->setZOrder(kFirstPlaceZ - k);
        auto figure = figures.getRoleAniById(id);
        // Recorded before the null check, so every request to the resource manager is matched by
        // one release, even when no figure came back. An id used in two places is listed, and
        // released, twice.
        placed_.push_back(id);
        if (!figure) continue;  // no skeleton: the place stays empty
        auto holder = QKPanel::create();
        holder->setPosition(kChampionAt);
        holder->setScale(kChampionScale);
        figure->play("stand", 1);
        addFoot(*figure, "main_role2");
        holder->addChild(figure, kFigureZ);
        if (role.suitNum) kit::OtherPlayEffectOnRole(*holder, {{kFirstHero, *role.suitNum}});
        place->addChild(holder);
    }
}

// Uses find, which may give null, instead of the<>, because the pane can be removed when the
// resource manager is no longer there. Clearing placed_ makes a second call do nothing, so no
// figure is released twice.
void HeroMeetingHomeLayer::releaseFigures() {
    if (auto* figures = Game::current().find<fight::GameResourceManager>())
        for (int id : placed_) figures->deleRoleAniById(id);
    placed_.clear();
}

// Checks run from the player to the event: first the level, then the duel's stage, then open_ from
// the last answer. The first one that fails shows its message and ends the attempt. A function
// without a configured level counts as level 0 and lets everyone through.
void HeroMeetingHomeLayer::enter() {
    auto& me = the<model::MainPlayer>();
    if (me.getLevel() < data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(0)) {
        toastMessage(data::text("common_level_buzu"));
        return;
    }
    auto& duel = the<HeroMeetingManager>();
    switch (duel.HeroActivityType) {
        case HeroMeetingManager::kNotStarted:
            toastMessage(data::text("WeekRaceManager_huodong_weikaishi"));
            return;
        case HeroMeetingManager::kRunning:
            // The activity can be running while the duel itself is closed for the moment, which
            // gives a message of its own.
            if (!open_) {
                toastMessage(data::text("HERO_TIME"));
                return;
            }
            duel.showHeroMeetingLayer();
            return;
        case HeroMeetingManager::kOver:
            toastMessage(data::text("treasureMain_tiemout"));
            return;
        default:
            return;
    }
}

// --- the main screen --------------------------------------------------------------------------------------------

HeroMainLayer::HeroMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("HeroMainLayer");
    setLayerName(std::string(kPath));
}

// Prepares the screen before any answer has come: the opponents are hidden, the box rewards are
// loaded for tapBox, and the boxes are drawn from the state held so far.
void HeroMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Hero, {data::HeadResType::HERO, data::HeadResType::WEIWANG, data::HeadResType::SYCEE});
    boxRewards_ = data::HeroDuelRewardData().boxRewards();
    for (int k = 1; k <= kOpponents; ++k) {
        auto* panel = find("panel_role" + std::to_string(k));
        panel->setVisible(false);
        // Raised above the two arena animations started below, which use kBackgroundZ.
        panel->setZOrder(kRaisedZ);
        find("panel_role" + std::to_string(k) + ".panel_role.img_role")->setVisible(false);
    }
    for (const char* name : {"btn_shangcheng", "btn_zhanbao", "btn_paihang", "btn_jiangli", "btn_fsbz"})
        find(name)->setZOrder(kRaisedZ);
    // The front animation spans the whole screen (the side columns hold the buttons), the back one the opponents.
    auto* front = ui.get();
    auto* content = find("panel_content");
    // Half the widget's width and height, in its own coordinates: a 960 by 640 widget gives 480,
    // 320. Each animation is a child of the widget it is centred on.
    const auto centre = [](const QKWidget& w) { return Vec2{w.getSize().width / 2, w.getSize().height / 2}; };
    kit::EffectPlayer::play(*front, "fightmap/effect/arena_map3_f.xml", {.at = centre(*front), .z = kBackgroundZ});
    kit::EffectPlayer::play(*content, "fightmap/effect/arena_map3_b.xml", {.at = centre(*content), .z = kBackgroundZ});
    drawBoxes();
}

// The handlers that capture duel hold a reference to the manager and not a copy, so they rely on
// it outliving them. Several answers feed the same members: onInfo and onPlayers both draw the
// standing, and onInfo and OpenBox both change claimed_.
void HeroMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    auto& duel = the<HeroMeetingManager>();
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("thekingoffighters"); });
    onClick("btn_mrzk", [&duel] {
        auto& alerts = the<AlertManager>();
        // The exchange layer is added before its information is requested, because that layer
        // itself listens for the answer and sets its row count from it.
        alerts.addLayerByFile(HeroDuiHuanLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
        duel.sendHeroDuihuanInformation();
        alerts.show();
    });
    onClick("btn_jiangli", [] {
        the<AlertManager>().addLayerByFile(HeroRewardLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
        the<AlertManager>().show();
    });
    onClick("btn_paihang", [this, &duel] {
        // group_ is 0 until an opponents' answer brings a group, and the manager's stored group
        // serves until then. The request goes out before the list opens, since HeroListLayer does
        // not ask for the personal ranking when it starts.
        duel.sendPersonalRanking(group_ != 0 ? group_ : duel.myGroup);
        duel.OpenHeroListLayer();
    });
    onClick("btn_zhanbao", [] {
        the<AlertManager>().addLayerByFile(HeroRecordLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
        the<AlertManager>().show();
    });
    onClick("btn_fsbz", [] {
        the<lineup::ZhengbaManager>().openArmyLayer(int(data::EnumFightStrategyType::StrategyType_AREAN), false);
    });
    onClick("btn_refresh", [&duel] { duel.sendHeroPlayer(); });
    onClick("btn_shangcheng", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::WeiWangMall, 1); });
    // The box number is captured by value; a reference to the loop variable would dangle once the
    // loop ends.
    for (int i = 1; i <= kBoxes; ++i) onClick("panel_box" + std::to_string(i) + ".btn_box", [this, i] { tapBox(i); });
    for (int k = 1; k <= kOpponents; ++k)
        onClick("panel_role" + std::to_string(k) + ".panel_role", [this, k] { tapOpponent(k); });
    listen(HeroMeetingManager::HeroDuelInfo, [this](const s2c::GET_HERO_DUEL_INFO_RESPONSE& info) { onInfo(info); });
    listen(HeroMeetingManager::REFRESH_HERO_DUEL_PLAYERS_RESPONSE,
           [this](const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& players) { onPlayers(players); });
    // A box becomes claimed only with this answer and not at the tap. The redraw then greys it,
    // blocks further taps and removes its glow.
    listen(HeroMeetingManager::OpenBox, [this](const s2c::RECEIVE_BOX_REWARD_RESPONSE& box) {
        if (box.rewardId) claimed_.insert(*box.rewardId);
        drawBoxes();
    });
    listen(HeroMeetingManager::HERO_DUEL_POWER_UPDATE, [this](const s2c::HERO_DUEL_POWER_UPDATE& update) {
        for (int k = 1; k <= kOpponents; ++k)
            if (shown_[std::size_t(k - 1)] != 0 && shown_[std::size_t(k - 1)] == update.playerId.value_or(0))
                kit::setLabelText(find("panel_role" + std::to_string(k) + ".panel_sx.txt_power"),
                                  std::to_string(update.power.value_or(0)));
    });
    listen(RewardManager::REWARD_INFO, [this] { onShow(); });
}

void HeroMainLayer::removeEvents() {
    // The countdown ends with the screen's scope; a later information answer starts another.
    timer_.reset();
    TopBarScreen::removeEvents();
}

// Stores the end time, the challenge count and the claimed boxes, and draws the player's own
// standing. drawBoxes has to come after the last two are set, since boxGlows compares them.
void HeroMainLayer::onInfo(const s2c::GET_HERO_DUEL_INFO_RESPONSE& info) {
    setPicture(find("bg_wode.icon_head"), the<model::MainPlayer>().getIconPath());
    // Converts milliseconds to seconds, the unit that is compared with getNowtime(). The cast
    // comes before the division, so a part of a second is not cut off by integer arithmetic.
    endTime_ = double(info.endTime.value_or(0)) / data::kMsPerSecond;
    const int rank = info.myRank.value_or(0);
    // A rank of 0 means unranked: the number is left blank and the txt_wsb label is shown in its
    // place.
    kit::setLabelText(find("bg_wode.txt_pm"), rank == 0 ? "" : std::to_string(rank));
    find("bg_wode.txt_wsb")->setVisible(rank == 0);
    kit::setLabelText(find("img_jinrijiangli.txt_jiangli"),
                      rank == 0 ? data::text("common_no") : todayRewardText(rank));
    kit::setLabelText(find("bg_wode.txt_jf"), std::to_string(info.myScore.value_or(0)));
    setPicture(find("bg_wode.img_biaoqian"), groupLabel(info.myGroup.value_or(0)));
    challengeNum_ = info.challengeNum.value_or(0);
    kit::setLabelText(find("img_ytz.txt_num"), std::to_string(challengeNum_));
    // A list in the answer replaces the whole set. An answer without one keeps the boxes already
    // known as claimed.
    if (info.rewardIds) claimed_ = std::set<int>(info.rewardIds->begin(), info.rewardIds->end());
    drawBoxes();
    // The information can arrive many times while the screen is open, and the check keeps it to
    // one timer. The direct call after it fills the label at once instead of a second later.
    if (!timer_) timer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { drawTimeLeft(); });
    drawTimeLeft();
}

void HeroMainLayer::drawTimeLeft() {
    kit::setLabelText(find("bg_times.txt_time"), timeLeftText(endTime_ - the<model::MainPlayer>().getNowtime()));
}

// Each box needs one more step of challenges than the one before: box 3 glows from three times
// kBoxStep. A claimed box does not glow, whatever the count.
bool HeroMainLayer::boxGlows(int box) const { return !claimed_.count(box) && challengeNum_ >= kBoxStep * box; }

// Can be run as often as needed: it compares the wanted glow with the one already there, so
// repeated calls neither stack effects nor restart a running one. Called from initUI, onInfo and
// the OpenBox listener.
void HeroMainLayer::drawBoxes() {
    bool any = false;
    for (int i = 1; i <= kBoxes; ++i) {
        auto* panel = find("panel_box" + std::to_string(i));
        auto* button = find("panel_box" + std::to_string(i) + ".btn_box");
        const bool opened = claimed_.count(i) > 0;
        find("panel_box" + std::to_string(i) + ".img_ylq")->setVisible(opened);
        panel->setGrayEnabled(opened);
        button->setTouchEnabled(!opened);
        const bool glows = boxGlows(i);
        // The effect is looked up by the name it was started with, so play, stop and this test
        // must all use kGlowName.
        const bool hasGlow = panel->getChildByName(kGlowName) != nullptr;
        if (glows && !hasGlow) {
            const Vec2 at{panel->getSize().width / 2, panel->getSize().height / 2 + kGlowDrop};
            kit::EffectPlayer::play(
                *panel, "effect/escorting.xml",
                {.at = at, .z = kFigureZ, .scale = kGlowScale, .index = 1, .name = std::string(kGlowName)});
        } else if (!glows && hasGlow) {
            kit::EffectPlayer::stop(*panel, kGlowName);
        }
        any = any || glows;
    }
    // Passes on to the manager whether at least one box is ready to open, for use outside this
    // screen.
    the<HeroMeetingManager>().boxreward = any;
}

// A box short of its challenge count opens a popup with its contents and the count it needs;
// otherwise the reward is requested. Box numbers start at 1, so box 1 reads entry 0, and a box
// without a table entry does nothing. Claimed boxes do not get here, as drawBoxes disables their
// buttons.
void HeroMainLayer::tapBox(int box) {
    if (std::size_t(box) > boxRewards_.size()) return;
    const auto& reward = boxRewards_[std::size_t(box - 1)];
    if (challengeNum_ < reward.param1) {
        auto popup = makeLayer<HeroBoxDetail>();
        // The popup is given its data before it is added to the alert manager, so it already has
        // its contents when shown.
        popup->loadData({reward}, reward.param1);
        the<AlertManager>().addLayer(popup, LayerMode::BlockAndGray, LayerTween::Tween1);
        the<AlertManager>().show();
        return;
    }
    the<HeroMeetingManager>().sendOpenBox(box);
}

// Redraws the standing and the opponents after a refresh. The group is also written back to the
// manager, from which HeroListLayer takes the tab it opens on.
void HeroMainLayer::onPlayers(const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& answer) {
    auto& duel = the<HeroMeetingManager>();
    the<connection::CommonManager>().setRedPoint(find("btn_jiangli"), duel.settlement, "peakHaveTimes", {0, 0});
    group_ = answer.myGroup.value_or(0);
    duel.myGroup = group_;
    setPicture(find("bg_wode.img_biaoqian"), groupLabel(group_));
    const int rank = answer.myRank.value_or(0);
    kit::setLabelText(find("bg_wode.txt_pm"), rank == 0 ? "" : std::to_string(rank));
    find("bg_wode.txt_wsb")->setVisible(rank == 0);
    kit::setLabelText(find("bg_wode.txt_jf"), std::to_string(answer.myScore.value_or(0)));
    // All panels are hidden first, so an answer with two players leaves panels 3 and 4 hidden.
    // shown_ is not cleared, and a player who comes back to the same slot therefore keeps the
    // figure built earlier.
    for (int k = 1; k <= kOpponents; ++k) find("panel_role" + std::to_string(k))->setVisible(false);
    const auto& players = answer.players.value_or(std::vector<s2c::HeroDuelPlayer>{});
    for (std::size_t k = 0; k < players.size() && k < std::size_t(kOpponents); ++k)
        drawOpponent(int(k) + 1, players[k]);
}

// Texts, group and banner are redrawn on every call, since they can change for the same player.
// The figure is rebuilt only when the slot gets another player.
void HeroMainLayer::drawOpponent(int k, const s2c::HeroDuelPlayer& player) {
    const std::string p = "panel_role" + std::to_string(k);
    find(p)->setVisible(true);
    kit::setLabelText(find(p + ".panel_sx.txt_jifen_num"), std::to_string(player.playerScore.value_or(0)));
    kit::setLabelText(find(p + ".panel_sx.txt_dj"), std::to_string(player.playerLevel.value_or(0)) + "级");
    kit::setLabelText(find(p + ".panel_sx.txt_power"), std::to_string(player.fightPower.value_or(0)));
    setPicture(find(p + ".panel_sx.img_biaoqian"), groupLabel(player.playerGroup.value_or(0)));
    kit::setLabelText(find(p + ".img_name.txt_name"), player.playerName.value_or(""));
    auto* banner = find(p + ".img_name.img_qizhi");
    // Guild membership is judged by the presence of a guild name. Without one the banner is hidden
    // and a stock text replaces the name, so nothing of the slot's previous player remains.
    if (player.guildName) {
        kit::setLabelText(find(p + ".img_name.txt_bpname"), *player.guildName);
        drawBanner(banner, find(p + ".img_name.img_qizhi.img_biaozhi"), player.bannerId.value_or(""));
        banner->setVisible(true);
    } else {
        banner->setVisible(false);
        kit::setLabelText(find(p + ".img_name.txt_bpname"), data::text("HERO_FACTION"));
    }
    auto& shown = shown_[std::size_t(k - 1)];
    const std::int64_t id = player.playerId.value_or(0);
    // An id of 0 does not count as a known player, so such a slot is always rebuilt.
    if (shown == id && id != 0) return;  // the same player keeps his figure
    // Set before the figure is made, so tapOpponent and the power updates know the player in this
    // slot even if no figure can be built.
    shown = id;
    auto* holder = find(p + ".panel_role");
    // The previous player's figure has to go first; otherwise the two would stand in one holder
    // under the same name, and the next lookup by name could find the wrong one.
    if (auto* old = holder->getChildByName(kFigureName)) holder->removeChild(old);
    const int icon = player.useIcon.value_or(0);
    // An icon of 0 means none was sent, and hero kFirstHero stands in.
    auto figure = kit::slotFigure(icon == 0 ? kFirstHero : icon, {.facesRight = false, .scale = kOpponentScale});
    if (!figure) return;  // a hero without a figure: the panel shows his numbers alone
    auto body = QKPanel::create();
    body->setName(std::string(kFigureName));
    body->setPosition({kOpponentX, 0});
    body->addChild(figure);
    if (player.suitNum) kit::OtherPlayEffectOnRole(*body, {{kFirstHero, *player.suitNum}});
    holder->addChild(body, kFigureZ);
    holder->setTouchEnabled(true);
}

// A slot that has had no player holds 0, and a tap on it is ignored. The remaining attempts are
// checked next, so without one neither the pending revenge nor the opponent's detail is touched.
void HeroMainLayer::tapOpponent(int k) {
    const std::int64_t id = shown_[std::size_t(k - 1)];
    if (id == 0) return;
    if (!the<model::MainPlayer>().isEnoughTimes(data::EnumRecoverableResType::HERO, 1, true)) return;
    auto& duel = the<HeroMeetingManager>();
    // An ordinary challenge: a revenge left unfought must not carry over to another opponent.
    duel.reportId.clear();
    duel.showDetail(id);
}

}  // namespace nf::hero_duel

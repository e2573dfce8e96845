// The champions tournament's screens outside the brackets: the main screen of the stages without fights, the score
// stage, the bet popup, the report feed, the final result and the entrance pane.
#include "game/features/tournaments/ChampionsScreens.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/mall/MallManager.h"
#include "game/features/tournaments/TournamentPopups.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/TPageView.h"

namespace nf::tournaments {
namespace {

// Each screen is registered under its kPath, the key with which this code opens some of them
// through AlertManager. The entrance goes to the hubs' own registry, as it is a pane and not a
// screen.
ScreenRegistration<FightMainLayer> fightMainLayerRegistration{std::string(FightMainLayer::kPath)};
ScreenRegistration<ScoreFightLayer> scoreFightLayerRegistration{std::string(ScoreFightLayer::kPath)};
ScreenRegistration<KuaFuBetsLayer> kuaFuBetsLayerRegistration{std::string(KuaFuBetsLayer::kPath)};
ScreenRegistration<KuaFuBattlefieldLayer> kuaFuBattlefieldLayerRegistration{std::string(KuaFuBattlefieldLayer::kPath)};
ScreenRegistration<KuaFuCheckLayer> kuaFuCheckLayerRegistration{std::string(KuaFuCheckLayer::kPath)};
ScreenRegistration<KuaFuResultLayer> kuaFuResultLayerRegistration{std::string(KuaFuResultLayer::kPath)};
hubs::PaneRegistration<KuaFuEntrance> kuaFuEntranceRegistration{std::string(KuaFuEntrance::kPath)};

constexpr std::string_view kBackground = "zhengbasai_jifen_bg";
constexpr Vec2 kBackgroundAt{568, 320};
constexpr int kBackgroundZ = 100;
constexpr int kChampionFallbackHead = 77;
constexpr Size kReplayRow{254, 122};
constexpr float kReplayRise = 50;
constexpr float kChampionRankRowHeight = 84;

// Without a player model the id is 0; find is used so that its absence can be tested.
std::int64_t ownPlayerId() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getPlayerId() : 0;
}

// The server's time in seconds, or 0 without a player model. Callers compare it with stamps sent
// in milliseconds, which they divide by 1000 first.
double championsServerTime() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getNowtime() : 0;
}

/// A head: the hero template's icon, or row 77's when `fallback` and the template is missing; unchanged otherwise.
void drawChampionHead(QKWidget* head, int roleId, std::optional<int> frame, bool fallback) {
    if (!head) return;
    const data::RoleRow* role = data::RoleData().objectByID(roleId);
    if (!role && fallback) role = data::RoleData().objectByID(kChampionFallbackHead);
    if (!role) return;
    // A head that is not an image keeps its picture but still gets the frame.
    if (auto* image = dynamic_cast<QKImage*>(head)) image->setTexture(role->getIconPath());
    kit::addFrameImg(*head, frame);
}

void showChampionPart(QKWidget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// If the text cannot be formatted the raw text is returned, so a label is not left empty by a
// failed format.
std::string championsSaid(std::string_view key, const auto&... values) {
    return data::stringUtils::format(data::text(key), values...).value_or(data::text(key));
}

}  // namespace

// --- the player check --------------------------------------------------------------------------------------------

KuaFuCheckLayer::KuaFuCheckLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KuaFuCheckLayer");
    setLayerName(std::string(kPath));
}

void KuaFuCheckLayer::setPlayer(const std::string& name, const std::string& serverName, std::int64_t power,
                                int headIcon, std::optional<int> headFrame) {
    kit::setLabelText(find("img_di.txt_name"), name);
    kit::setLabelText(find("img_di.txt_fuwu"), serverName);
    kit::setLabelText(find("img_di.txt_num"), std::to_string(power));
    // No fallback here: an icon id without a role row leaves the layout's own head picture.
    drawChampionHead(find("img_di.icon_head"), headIcon, headFrame, false);
}

// --- the main screen ---------------------------------------------------------------------------------------------

FightMainLayer::FightMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("FightMainLayer");
    setLayerName(std::string(kPath));
}

void FightMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFWLDH, {data::HeadResType::SYCEE});
    // The title, tip and clock exist three times, one set per kind of stage. All are hidden here,
    // and showCutDownTimer reveals the set that belongs to the current stage.
    for (int k = 1; k <= 3; ++k) {
        find("Panel_Content.img_jifen" + std::to_string(k))->setVisible(false);
        find("Panel_Content.txt_tips" + std::to_string(k))->setVisible(false);
        find("panel_jifen2.txt_time" + std::to_string(k))->setVisible(false);
    }
    auto* model = find("img_heidi1");
    model->setVisible(false);
    // The layout's row serves only as a pattern: the hidden original is cloned, and addPage clones
    // that copy for each entry.
    rowModel_ = model->clone();
    auto* area = find("panel_kaiqi");
    pageView_ = TPageView::createIn(*area);
    // Pages are built when the page view asks for them, so entries_ must be filled before showPage
    // sets the view up.
    pageView_->setAddFunc([this](int page) { return addPage(page); });
    pageView_->setChangeFunc([this] { showInfoForPage(pageView_->_getCurPageIndex()); });
}

void FightMainLayer::registerEvents() {
    // Guards against listening twice, which would run each handler twice per event; removeEvents
    // clears the flag so that the screen can register again.
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    onClick("btn_jinggong", [] { tournament().btnAtkClick(); });
    onClick("btn_fangshou", [] { tournament().btnDefClick(); });
    onClick("btn_kfsd", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::HonorMall, 1); });
    onClick("btn_jiangli", [] { tournament().openRewardLayer(); });
    onClick("btn_guizhe", [] { tournament().openRuleLayer(); });
    onClick("btn_left", [this] {
        // The current page counts from 1 but scrollToPage from 0. From page 3, left therefore
        // passes 1 (page 2), and right passes 3 (page 4).
        if (currentPage() > 1) pageView_->scrollToPage(currentPage() - 2);
    });
    onClick("btn_right", [this] {
        if (currentPage() < pageCount_) pageView_->scrollToPage(currentPage());
    });
    onClick("btn_sycs", [this] { onBuyQualificationClick(); });
    // A finished purchase only asks for the list again. The screen is redrawn when
    // qualificationInfoBrush arrives, so the new place comes from the server.
    listen(MultiServerFightManager::buyQualification, [] { tournament().requestQualificationInfos(false, true); });
    listen(MultiServerFightManager::qualificationInfoBrush, [this] {
        // The page is read before showPage clears the view, so the player stays where they were.
        // The lower bound of 1 covers a list that was empty.
        const int page = std::max(1, currentPage());
        readRecord();
        showBuyBtn(false);
        showPage(std::min(page, std::max(1, pageCount_)));
        showMyInfo();
        showCutDownTimer();
        toastMessage(data::text("FightMainLayer_BuyQualification_txt3"));
    });
}

void FightMainLayer::removeEvents() {
    countDownTimer_.stop();
    TopBarScreen::removeEvents();
    registered_ = false;
}

void FightMainLayer::onShow() {
    TopBarScreen::onShow();
    // onShow can run more than once in the screen's life; the flag keeps a second background
    // effect from being laid over the first.
    if (effectAdded_) return;
    effectAdded_ = true;
    kit::EffectPlayer::play(*find("bg"), kBackground, {.at = kBackgroundAt, .z = kBackgroundZ});
}

void FightMainLayer::removeUI() {
    // The page view and row pattern are let go before the base class removes the interface they
    // were built for.
    pageView_.reset();
    rowModel_.reset();
    TopBarScreen::removeUI();
}

int FightMainLayer::currentPage() const { return pageView_ ? pageView_->_getCurPageIndex() : 0; }

// The stage is stored first because everything below reads it: readRecord to choose the source,
// addPage the columns and showCutDownTimer the clock. The list must be read before the rank, the
// pages and the buy button are drawn from it.
void FightMainLayer::setData(int stage) {
    currStateType_ = stage;
    find("btn_left")->setVisible(false);
    find("btn_right")->setVisible(false);
    readRecord();
    showMyInfo();
    showCutDownTimer();
    showPage(1);
    // The button appears only in stage 1, and only for a player who is not yet in the list.
    showBuyBtn(stage == MultiServerFightManager::ActivityState_1 &&
               std::ranges::none_of(entries_, [](const Entry& e) { return e.playerId == ownPlayerId(); }));
}

// Brings two kinds of server list into one shape. Qualification entries carry a guild and no
// server, score entries a server and no guild; addPage relies on this when it picks its columns.
void FightMainLayer::readRecord() {
    // Cleared first, since the method also runs on a refresh and would otherwise append the list a
    // second time.
    entries_.clear();
    if (currStateType_ == MultiServerFightManager::ActivityState_1) {
        const auto record = tournament().getQualificationInfos();
        myRank_ = record.myRank.value_or(0);
        for (const auto& p : record.rankInfos.value_or(std::vector<s2c::QualificationPlace>{}))
            entries_.push_back({p.playerId.value_or(0), p.name.value_or(""), p.power.value_or(0), p.guildName, {}});
        return;
    }
    for (const auto& p : tournament().getScoreRankInfos().ranks.value_or(std::vector<s2c::ScoreRankPlace>{}))
        entries_.push_back({p.playerId.value_or(0), p.name.value_or(""), p.power.value_or(0), {}, p.serverName});
    // The own place is where the player stands in the ranking, whatever else the server says.
    const auto mine = std::ranges::find_if(entries_, [](const Entry& e) { return e.playerId == ownPlayerId(); });
    // The first entry gives 1. 0 means the player is not listed, and showMyInfo then writes the
    // text for no rank.
    myRank_ = mine == entries_.end() ? 0 : int(mine - entries_.begin()) + 1;
}

// Page p shows entries (p - 1) * kPageSize + 1 to p * kPageSize; the last page stops early when
// the list runs out.
engine::NodePtr FightMainLayer::addPage(int page) {
    auto* area = find("panel_kaiqi");
    auto panel = QKPanel::create();
    panel->setSize(area->getSize());
    const bool qualification = currStateType_ == MultiServerFightManager::ActivityState_1;
    Vec2 at = rowModel_->getPosition();
    for (int i = 1; i <= kPageSize; ++i) {
        const int n = (page - 1) * kPageSize + i;
        if (n < 1 || n > int(entries_.size())) break;
        const Entry& e = entries_[std::size_t(n - 1)];
        auto row = rowModel_->clone();
        row->setVisible(true);
        row->setPosition(at);
        // Each row is placed one unit plus its own height below the one before.
        at.y -= row->getSize().height + 1;
        auto* rankImage = kit::part<QKImage>(*row, "img_paiming");
        auto* rankText = kit::part(*row, "txt_shunxu");
        // Places 1 to 3 show a picture and the rest a number. Both widgets are set for each row,
        // as the pattern holds the two together.
        showChampionPart(rankImage, n <= 3);
        showChampionPart(rankText, n > 3);
        if (n <= 3 && rankImage) rankImage->setTexture("ui_new/leaderboard/no" + std::to_string(n) + ".png");
        if (n > 3) kit::setLabelText(rankText, std::to_string(n));
        kit::setLabelText(kit::part(*row, "txt_name"), e.name);
        kit::setLabelText(kit::part(*row, "txt_zhanli1"), std::to_string(e.power));
        auto* guildLabel = kit::part(*row, "txt_bangpai");
        auto* guild = kit::part(*row, "txt_bangpai1");
        auto* server = kit::part(*row, "txt_server");
        if (qualification) {
            showChampionPart(guildLabel, true);
            // A player without a guild keeps the caption but gets no name beside it.
            showChampionPart(guild, e.guildName.has_value());
            if (e.guildName) kit::setLabelText(guild, *e.guildName);
            showChampionPart(server, false);
        } else {
            showChampionPart(guildLabel, false);
            showChampionPart(server, true);
            kit::setLabelText(server, e.serverName.value_or(""));
        }
        panel->addChild(row);
    }
    return panel;
}

void FightMainLayer::showPage(int page) {
    // Built pages hold copies of the entries' texts, so they are dropped and made again whenever
    // the list is shown anew.
    pageView_->_removeAllPages();
    const int n = int(entries_.size());
    // Rounds up: one entry more than two full pages gives 3 pages, and an empty list gives 0.
    pageCount_ = (n + kPageSize - 1) / kPageSize;
    pageView_->setScrollEnabled(pageCount_ > 1);
    pageView_->setMaxLength(pageCount_);
    if (pageCount_ > 0) pageView_->InitIndex(std::clamp(page, 1, pageCount_));
    // The arrows are set here too, because with an empty list InitIndex is not called; page 0
    // hides both.
    showInfoForPage(pageCount_ > 0 ? std::clamp(page, 1, pageCount_) : 0);
}

void FightMainLayer::showInfoForPage(int page) {
    // A single page hides both arrows; of three pages the first shows only the right one, the
    // second both and the last only the left one.
    find("btn_right")->setVisible(pageCount_ > 1 && page < pageCount_);
    find("btn_left")->setVisible(pageCount_ > 1 && page > 1);
}

void FightMainLayer::showMyInfo() {
    kit::setLabelText(find("panel_jifen2.txt_paiming.txt_num1"),
                      myRank_ > 0 ? std::to_string(myRank_) : data::text("multiFight_noRank"));
}

// Shows the title, tip and clock of the current stage, then counts down to its next moment. Only
// in stage 5 does the end of the count lead anywhere, to the tournament's current screen; in the
// other stages the clock simply runs out.
void FightMainLayer::showCutDownTimer() {
    countDownTimer_.stop();
    // Stage values 1, 3 and 5 give sets 1, 2 and 3.
    const int k = (currStateType_ + 1) / 2;
    find("Panel_Content.img_jifen" + std::to_string(k))->setVisible(true);
    find("Panel_Content.txt_tips" + std::to_string(k))->setVisible(true);
    auto* row = find("panel_jifen2.txt_time" + std::to_string(k));
    row->setVisible(true);
    const std::int64_t now = tournament().getCurrSecond();
    countDownTimer_ = kit::Countdown(*this, kit::part<QKLabel>(*row, "txt_num1"),
                                     [](long long s) { return guild_wars::FactionFightManager::getTimeString(s); });
    if (currStateType_ == MultiServerFightManager::ActivityState_5) {
        // A switch time already past gives 0 rather than a negative count.
        const std::int64_t left = std::max<std::int64_t>(0, tournament().getSwitchLayerTime() - now);
        return countDownTimer_.start(left, [] { tournament().openCurrLayer(); });
    }
    const auto times = tournament().getFightTimeByState(currStateType_).value_or(StageTimes{});
    countDownTimer_.start(std::max<std::int64_t>(0, times.fightTime - now));
}

void FightMainLayer::showBuyBtn(bool show) { find("btn_sycs")->setVisible(show); }

// Goes through its checks from the hardest stop to the mildest: a full list, then no token, then
// the confirmation. The purchase is requested only from the confirmation, and its result comes
// back through the buyQualification event.
void FightMainLayer::onBuyQualificationClick() {
    if (int(entries_.size()) >= kListSize)
        return (void)toastMessage(data::text("FightMainLayer_BuyQualification_txt1"));
    auto& bag = the<model::BagManager>();
    // Either token pays, so the two stocks are added: none of the first and one of the second is
    // enough.
    if (bag.getItemNumById(kTokenA) + bag.getItemNumById(kTokenB) <= 0) {
        auto& mall = the<mall::MallManager>();
        // If the shop check returns true for either token the tap ends here; the toast about the
        // missing token comes only when both return false.
        if (mall.checkShopOneKey(kTokenB) || mall.checkShopOneKey(kTokenA)) return;
        const auto* token = data::ItemData().objectByID(kTokenA);
        return (void)toastMessage(championsSaid("Common_good_buzu", token ? token->name : std::string()));
    }
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { tournament().requestBuyQualification(); }, nullptr,
        {.msg = data::text("FightMainLayer_BuyQualification_txt2")});
}

// --- the score stage ---------------------------------------------------------------------------------------------

ScoreFightLayer::ScoreFightLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ScoreFightLayer");
    setLayerName(std::string(kPath));
}

void ScoreFightLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFWLDH, {data::HeadResType::SYCEE});
    kit::EffectPlayer::play(*find("bg"), kBackground, {.at = kBackgroundAt, .z = kBackgroundZ});
    // Titles, own figures and lines start hidden, as there is no record yet; showMyInfo brings
    // back one title and the own figures.
    for (int k = 1; k <= 2; ++k) find("Panel_Content.img_jifen" + std::to_string(k))->setVisible(false);
    find("Panel_mypaiming.txt_paiming")->setVisible(false);
    find("Panel_mypaiming.txt_jifen")->setVisible(false);
    find("img_line1")->setVisible(false);
    find("img_line2")->setVisible(false);
    // The ranking's twenty rows, top to bottom, in an inner area of 250 x 1680.
    auto* scroll = find("ScrollView_KuaFuJiFen_1");
    // The hidden row no3 is the pattern for all the places, so the picture for the first three and
    // the number for the rest are switched for each copy.
    auto* model = kit::part(*scroll, "no3");
    model->setVisible(false);
    auto inner = QKPanel::create();
    inner->setName("rank_inner");
    inner->setSize({250, kChampionRankRowHeight * kRanks});
    for (int i = 1; i <= kRanks; ++i) {
        auto row = model->clone();
        row->setVisible(true);
        // Row i's foot stands at (20 - i) * 84, whatever the row model's anchor, so row 1 meets the area's top.
        row->setPosition({model->getPosition().x,
                          (kRanks - i) * kChampionRankRowHeight + model->getSize().height * model->getAnchorPoint().y});
        auto* image = kit::part<QKImage>(*row, "img_no");
        showChampionPart(image, i <= 3);
        if (i <= 3 && image) image->setTexture("ui_new/leaderboard/no" + std::to_string(i) + ".png");
        auto* number = kit::part(*row, "no4");
        showChampionPart(number, i > 3);
        if (i > 3) kit::setLabelText(number, std::to_string(i));
        inner->addChild(row);
        // Kept in order of place, since showRankInfo reaches place i as entry i - 1 and needs all
        // kRanks of them.
        rankRows_.push_back(row);
    }
    scroll->addChild(inner);
    if (auto* view = dynamic_cast<QKScrollView*>(scroll)) {
        view->setInnerContainerSize(inner->getSize());
        // The taller inner area would otherwise not be sure to open at first place.
        view->scrollToTop();
    }
    auto* replay = find("Panel_luxiang.panel_luxiang1");
    replay->setVisible(false);
    // Cloned from the hidden original, so replay rows can be made after initUI without touching
    // the layout.
    replayModel_ = replay->clone();
}

void ScoreFightLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    onClick("bg_jingong.btn_jinggong", [] { tournament().btnAtkClick(); });
    onClick("bg_fangshou.btn_fangshou", [] { tournament().btnDefClick(); });
    onClick("btn_guizhe", [] { tournament().openRuleLayer(); });
    onClick("btn_zhanbao", [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(KuaFuBattlefieldLayer::kPath, LayerMode::BlockAndGray);
        alerts.show();
    });
    listen(MultiServerFightManager::getGrandUpdate, [this] { getGrandUpdateCallBack(); });
    listen(MultiServerFightManager::updateChampoinMsg, [this] { redraw(); });
    // The list is made with the events and dropped in removeEvents, because its two functions
    // capture this screen.
    replayList_ = kit::RowList(
        *find("Panel_luxiang"),
        [this] {
            auto row = QKPanel::create();
            row->setSize(kReplayRow);
            auto copy = replayModel_->clone();
            // fillReplay finds the copy by this name inside the plain panel that gives the row its
            // size.
            copy->setName("replay");
            copy->setPosition({replayModel_->getPosition().x, kReplayRise});
            row->addChild(copy);
            return row;
        },
        kReplayRow, [this](QKWidget& row, int index) { fillReplay(row, index); });
    // If the record was drawn before the events were registered, redraw found no list to fill; the
    // count is set here to make up for it.
    replayList_.setCount(rowCount());
}

void ScoreFightLayer::removeEvents() {
    replayList_ = {};
    countDownTimer_.stop();
    // The delayed request must not go out for a closed screen, so the waiting timer is removed and
    // its handle cleared.
    if (randTimer_) the<Director>().removeTimer(*randTimer_);
    randTimer_.reset();
    TopBarScreen::removeEvents();
    registered_ = false;
}

void ScoreFightLayer::removeUI() {
    rankRows_.clear();
    replayModel_.reset();
    TopBarScreen::removeUI();
}

// One row more than there are fights: with 5 fights there are 6 rows, and fillReplay leaves the
// sixth blank at the end of the list. Before the first redraw there are none.
int ScoreFightLayer::rowCount() const { return drawn_ ? int(tableData_.size()) + 1 : 0; }

void ScoreFightLayer::setData(int stage) {
    currStateType_ = stage;
    redraw();
}

// Takes a fresh copy of the record and draws everything from it. drawn_ has to be set before the
// list's count, because rowCount gives 0 without it.
void ScoreFightLayer::redraw() {
    record_ = tournament().getRankInfosForChampions();
    tableData_ = record_.replays.value_or(std::vector<s2c::ChampionsScoreFight>{});
    drawn_ = true;
    showMyInfo();
    showRankInfo();
    showCutDownTimer();
    // The list exists only while events are registered, so it may be absent here.
    if (replayList_) replayList_.setCount(rowCount());
}

void ScoreFightLayer::showMyInfo() {
    const bool second = currStateType_ == MultiServerFightManager::ActivityState_4;
    find("Panel_Content.img_jifen1")->setVisible(!second);
    find("Panel_Content.img_jifen2")->setVisible(second);
    auto* rank = find("Panel_mypaiming.txt_paiming");
    auto* score = find("Panel_mypaiming.txt_jifen");
    rank->setVisible(true);
    score->setVisible(true);
    // Rank 0 means the player does not take part: both line-up buttons turn grey and dead, and the
    // score reads 0 whatever the record holds.
    const int myRank = record_.myRank.value_or(0);
    for (const char* button : {"bg_jingong.btn_jinggong", "bg_fangshou.btn_fangshou"}) {
        auto* b = find(button);
        b->setGrayEnabled(myRank == 0);
        b->setTouchEnabled(myRank != 0);
    }
    kit::setLabelText(rank, std::to_string(myRank));
    kit::setLabelText(score, std::to_string(myRank == 0 ? 0 : record_.score.value_or(0)));
    kit::setLabelText(find("bg_jingong.txt_zhanji"),
                      championsSaid("multiFight_atk_details", record_.atkWin.value_or(0), record_.atkLost.value_or(0)));
    kit::setLabelText(find("bg_jingong.txt_liansheng"),
                      championsSaid("multiFight_atk_liansheng", record_.atkWinStreak.value_or(0)));
    kit::setLabelText(find("bg_fangshou.txt_zhanji"),
                      championsSaid("multiFight_atk_details", record_.defWin.value_or(0), record_.defLost.value_or(0)));
    kit::setLabelText(find("bg_fangshou.txt_liansheng"),
                      championsSaid("multiFight_atk_liansheng", record_.defWinStreak.value_or(0)));
}

void ScoreFightLayer::showRankInfo() {
    const auto ranks = record_.ranks.value_or(std::vector<s2c::ChampionsScorePlace>{});
    for (int i = 1; i <= kRanks; ++i) {
        QKWidget& row = *rankRows_[std::size_t(i - 1)];
        // The rows and their place numbers always stay. With 12 ranked players, rows 13 to 20 lose
        // only the name, score and server.
        const bool held = i <= int(ranks.size());
        for (const char* name : {"txt_no3", "txt_jifen", "txt_fuwu"}) showChampionPart(kit::part(row, name), held);
        if (!held) continue;
        const auto& r = ranks[std::size_t(i - 1)];
        kit::setLabelText(kit::part(row, "txt_no3"), r.name.value_or(""));
        kit::setLabelText(kit::part(row, "txt_jifen"),
                          data::text("multiFight_score") + std::to_string(r.score.value_or(0)));
        kit::setLabelText(kit::part(row, "txt_fuwu"), r.serverName.value_or(""));
    }
}

// Chooses among three phases: waiting for the start, fighting, and ended. The first two count down
// and call this method again at zero; the last has no clock and ends the chain.
void ScoreFightLayer::showCutDownTimer() {
    countDownTimer_.stop();
    const char* items[] = {"img_title_fight.img_jijiangkaishi", "img_title_fight.txt_shijianshengyu",
                           "img_title_fight.img_bishaijieshu", "img_title_fight.img_dzz"};
    // All four pictures are cleared first, as the method runs again at each change of phase and
    // the earlier phase's picture would stay.
    for (const char* item : items) find(item)->setVisible(false);
    const std::int64_t now = tournament().getCurrSecond();
    const auto times = tournament().getFightTimeByState(currStateType_).value_or(StageTimes{});
    const auto format = [](long long s) { return guild_wars::FactionFightManager::getTimeString(s); };
    QKLabel* label = nullptr;
    std::int64_t left = 0;
    if (now < times.fightTime) {
        find(items[0])->setVisible(true);
        label = find<QKLabel>("img_title_fight.img_jijiangkaishi.txt_ready_time");
        left = times.fightTime - now;
    } else if (now < times.endTime) {
        find(items[3])->setVisible(true);
        find(items[1])->setVisible(true);
        label = find<QKLabel>("img_title_fight.txt_shijianshengyu.txt_shengyushijian");
        left = times.endTime - now;
    } else {
        find(items[2])->setVisible(true);
        return;
    }
    countDownTimer_ = kit::Countdown(*this, label, format);
    countDownTimer_.start(std::max<std::int64_t>(0, left), [this] { showCutDownTimer(); });
}

void ScoreFightLayer::fillReplay(QKWidget& row, int index) {
    auto* replay = kit::part(row, "replay");
    if (!replay) return;
    // Rows count from 1. The row past the last fight has no data, so its content is hidden and the
    // method stops before indexing tableData_.
    replay->setVisible(index >= 1 && index <= int(tableData_.size()));
    if (!replay->isVisible()) return;
    const auto& f = tableData_[std::size_t(index - 1)];
    auto* atk = kit::part(*replay, "panel_tou1");
    auto* def = kit::part(*replay, "panel_tou2");
    if (atk) {
        drawChampionHead(kit::part(*atk, "img_touxiang"), f.atkUseIcon.value_or(0), f.atkFrameId, false);
        kit::setLabelText(kit::part(*atk, "txt_name"), f.atkName.value_or(""));
    }
    if (def) {
        drawChampionHead(kit::part(*def, "img_touxiang"), f.defUseIcon.value_or(0), f.defFrameId, false);
        kit::setLabelText(kit::part(*def, "txt_name"), f.defNam.value_or(""));
    }
    // An absent result counts as a win for the defender.
    const bool atkWon = f.atkWin.value_or(false);
    for (auto [side, won] : {std::pair{atk, atkWon}, std::pair{def, !atkWon}}) {
        if (!side) continue;
        // The marks sit on the head's corner, over the frame that the head's drawing puts in front of it.
        auto* head = kit::part(*side, "img_touxiang");
        // Both marks are set each time, one shown and the other hidden, so a row filled again with
        // another fight keeps no old result.
        for (auto [name, shown] : {std::pair{"panel_shengli", won}, std::pair{"panel_shibai", !won}}) {
            auto* mark = kit::part(*side, name);
            showChampionPart(mark, shown);
            if (mark && head) mark->setLocalZOrder(head->getLocalZOrder() + 2);
        }
    }
    // The fight's stamp is in milliseconds and the server's time in seconds: a stamp of 1000000000
    // at time 1000060 gives 60 seconds ago. A stamp ahead of the clock gives 0, not a negative
    // age.
    const std::int64_t ago =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(championsServerTime()) - f.createTime.value_or(0) / 1000);
    kit::setLabelText(kit::part(*replay, "txt_time"), friends::FriendManager::formatTimeToStringWithOut(ago));
    if (auto* watch = kit::part(*replay, "btn_luxiang"))
        onClick(*watch, [id = f.replayId.value_or(0)] {
            // Id 0 means the fight has no replay, and the tap does nothing.
            if (id != 0) tournament().onBtnReportClick(id);
        });
}

void ScoreFightLayer::getGrandUpdateCallBack() {
    // While a request is waiting further notices are dropped, so a burst of them leads to a single
    // request.
    if (randTimer_) return;
    // The delay spreads the requests of every client told at once; it only changes when, never what.
    const double r = the<LooksRandom>().next();
    // The result is 1 to 10 seconds: r = 0.374 gives 38 after rounding up, 8 as the remainder and
    // so 9 seconds.
    const int delay = 1 + static_cast<int>(std::ceil(r * 100)) % 10;
    randTimer_ = addTimer(delay * 1000.0, 1, [this](double) {
        // Cleared before the request so that the next notice can start a new wait. The stage is
        // checked now rather than when the notice came, since it may have changed meanwhile; only
        // the two score stages ask.
        randTimer_.reset();
        if (currStateType_ == MultiServerFightManager::ActivityState_2 ||
            currStateType_ == MultiServerFightManager::ActivityState_4)
            tournament().requestCrossChampionsInfos(currStateType_, MultiServerFightManager::updateChampoinMsg);
    });
}

// --- the bet popup -----------------------------------------------------------------------------------------------

KuaFuBetsLayer::KuaFuBetsLayer()
    : KingWarBetsLayer("KuaFuBetsLayer", kPath,
                       {"Personal.Battle.Bet.Coins", "Personal.Battle.Bet.Gold", "Personal.Battle.Bet.Reward",
                        "Personal.Battle.Bet.BigReward"}) {}

// Stores whom and which match the bet concerns for placeBet. An open popup is drawn again at once;
// one not yet shown is left to its first onShow, which will read these fields.
void KuaFuBetsLayer::setData(std::int64_t playerId, int round, int index, std::optional<int> betRate) {
    betPlayerId_ = playerId;
    round_ = round;
    index_ = index;
    BetRate_ = betRate;
    if (ui() && isShow) onShow();
}

// The offer comes from the popup; the round, match and player are those of the last setData, which
// must therefore come first.
void KuaFuBetsLayer::placeBet(int offer) { tournament().requestCrossBet(round_, index_, offer, betPlayerId_); }

// --- the report feed ---------------------------------------------------------------------------------------------

KuaFuBattlefieldLayer::KuaFuBattlefieldLayer()
    : KingWarBattlefieldLayer(
          "KuaFuBattlefieldLayer", kPath,
          [](int kind) -> const std::vector<GrandEntry>& { return tournament().getReport(kind); },
          {"multiFight_battlefield", "multiFight_battlefield_own", "multiFight_battlefield_public", ""}) {}

// --- the result --------------------------------------------------------------------------------------------------

KuaFuResultLayer::KuaFuResultLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("KuaFuResultLayer");
    setLayerName(std::string(kPath));
}

void KuaFuResultLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::KFWLDH, {data::HeadResType::SYCEE});
}

void KuaFuResultLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    TopBarScreen::registerEvents();
    onClick("btn_kfsd", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::HonorMall, 1); });
    onClick("btn_guizhe", [] { the<connection::CommonManager>().showRuleLyaer("kuafuwulindahui"); });
    // Over the result the reward tables block and dim it, so that a tap beside them reaches no button of the result.
    onClick("btn_jiangli", [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(KuaFuRewardLayer::kPath, LayerMode::BlockAndGray);
        alerts.show();
    });
}

void KuaFuResultLayer::dispose() {
    // The clock's function captures this screen and repeats without end, so it has to be removed
    // before the screen is disposed of.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    figures_.release();
    TopBarScreen::dispose();
}

// Can be called again with another record: earlier figures are released and the clock is replaced,
// so nothing of the old result remains beside the new one.
void KuaFuResultLayer::setInfo(const s2c::PREVIOUS_CROSS_INFO_RESP& record) {
    record_ = record;
    // The three fields are filled in here because the labels below read them without a further
    // check.
    if (!record_.serverName) record_.serverName = "";
    if (!record_.name_) record_.name_ = "";
    if (!record_.power) record_.power = 0;
    const std::string champion = "panel_role.panel_sz.";
    kit::setLabelText(find(champion + "txt_servername"), *record_.serverName);
    kit::setLabelText(find(champion + "txt_name"), *record_.name_);
    kit::setLabelText(find(champion + "txt_zhandouli"), std::to_string(*record_.power));
    drawChampionHead(find(champion + "icon_head"), record_.useCoin.value_or(0), record_.framId, false);
    const int myRank = record_.myRank.value_or(0);
    // The two texts exclude each other: a rank shows the number, rank 0 the text for a player who
    // has none.
    find("txt_shunxu")->setVisible(myRank != 0);
    find("txt_ruxuan")->setVisible(myRank == 0);
    if (myRank != 0) kit::setLabelText(find("txt_shunxu"), std::to_string(myRank));
    auto* best = find("panel_role.panel_bf");
    // The name decides whether the best player's box appears at all; its other fields fall back to
    // empty or 0.
    best->setVisible(record_.serverPlayerName.has_value());
    if (record_.serverPlayerName) {
        kit::setLabelText(kit::part(*best, "txt_servername"), record_.serverServerName.value_or(""));
        kit::setLabelText(kit::part(*best, "txt_name"), *record_.serverPlayerName);
        kit::setLabelText(kit::part(*best, "txt_zhandouli"), std::to_string(record_.serverPower.value_or(0)));
        drawChampionHead(kit::part(*best, "icon_head"), record_.serverUseCoin.value_or(0), record_.serverFramId, true);
        kit::setLabelText(kit::part(*best, "txt_bfpaiming"),
                          championsSaid("multiFight_myRank", record_.serverRank.value_or(0)));
    }
    // Figures are placed into the layout's slots, so the former ones are taken away before new
    // ones are put there.
    figures_.release();
    const auto ids = data::split(record_.formation.value_or(""), ",");
    // The place in the list decides the slot: an entry that is not a number leaves its own slot
    // empty and the later ones keep theirs. Entries after the fifth are ignored.
    for (std::size_t i = 0; i < ids.size() && i < 5; ++i)
        if (const auto id = data::toNumber(ids[i]))
            figures_.place(*find(champion + "role" + std::to_string(i + 1)), static_cast<int>(*id));
    setTime(record_.lastOpenTime.value_or(0));
}

std::string KuaFuResultLayer::leftText(std::int64_t seconds) {
    // Time already past counts as 0, so the clock rests at zero seconds instead of running below
    // it.
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60;
    // A unit's text either places the number itself or follows it.
    const auto unit = [](std::string_view key, std::int64_t n) {
        const std::string& text = data::text(key);
        return text.find("{p1}") != std::string::npos ? championsSaid(key, n) : std::to_string(n) + text;
    };
    std::string out;
    // Units of zero are left out, but the seconds always stay: 86405 gives 1 day and 5 seconds,
    // and 0 still gives a text.
    if (days > 0) out += unit("time_day_txt", days);
    if (hours > 0) out += unit("time_hour_txt", hours);
    if (minutes > 0) out += unit("time_minute_txt", minutes);
    return out + unit("time_second_txt", s % 60);
}

void KuaFuResultLayer::setTime(std::int64_t lastOpenTime) {
    // A former clock is removed first, even when no date follows; otherwise it would go on
    // overwriting the label.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    // Without a last opening no next one can be worked out, so both labels carry the same general
    // text and the red strip is hidden.
    if (lastOpenTime <= 0) {
        find("img_hongdi")->setVisible(false);
        kit::setLabelText(find("txt_tips"), data::text("multiFight_result_timetxt"));
        kit::setLabelText(find("txt_lefttime"), data::text("multiFight_result_timetxt"));
        return;
    }
    find("img_hongdi")->setVisible(true);
    // The stamp comes in milliseconds and the cycle in days. With a cycle of 7, a stamp of
    // 1000000000 gives 1000000 + 604800 = 1604800 seconds.
    desTime_ =
        lastOpenTime / 1000 + static_cast<std::int64_t>(data::ConstantData().getValue("Personal.Battle.Cycle")) * 86400;
    const auto date = data::GetCorrectDateRecord(static_cast<double>(desTime_));
    kit::setLabelText(find("txt_tips"), championsSaid("multiFight_result_opentime", date.month, date.day));
    const auto draw = [this] {
        kit::setLabelText(find("txt_lefttime"),
                          leftText(desTime_ - static_cast<std::int64_t>(std::floor(championsServerTime()))));
    };
    // Drawn once directly, because the timer's first tick comes a second later and the label would
    // show the layout's text until then.
    draw();
    timer_ = addTimer(1000, Timers::kForever, nullptr, [draw](double) { draw(); });
}

// --- the entrance pane -------------------------------------------------------------------------------------------

KuaFuEntrance::KuaFuEntrance() : BaseLayer(std::string(kLayout)) {
    setClassName("KuaFuEntrance");
    setLayerName(std::string(kPath));
}

void KuaFuEntrance::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("icon_battletime1")->setVisible(false);
    find("icon_battletime2")->setVisible(false);
    enter_ = find("btn_baoming");
    // The test manager is optional, so its absence must not keep the pane from opening.
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(*enter_, "btn_go");
    // The answer arrives as updatePreviousCrossInfo, which registerEvents listens for. Until then
    // the pane draws whatever record the tournament already holds.
    tournament().requestPreviousCrossInfo(false);
}

void KuaFuEntrance::registerEvents() {
    if (registered_) return;
    registered_ = true;
    onClick(*enter_, [] { tournament().openCurrLayer(); });
    listen(MultiServerFightManager::updatePreviousCrossInfo, [this] { showDetailsInfo(); });
    // Drawn at once as well as on the event, so a record that is already there shows without
    // waiting for a new answer.
    showDetailsInfo();
}

void KuaFuEntrance::removeEvents() {
    // The figures go with the events; registering again draws them anew through showDetailsInfo.
    figures_.release();
    BaseLayer::removeEvents();
    registered_ = false;
}

void KuaFuEntrance::onShow() {
    BaseLayer::onShow();
    // The first icon belongs to the score stages 2 and 4, the second to stages 5 through 8. In the
    // remaining stages neither shows.
    const int stage = tournament().getActivityState();
    find("icon_battletime1")
        ->setVisible(stage == MultiServerFightManager::ActivityState_2 ||
                     stage == MultiServerFightManager::ActivityState_4);
    find("icon_battletime2")
        ->setVisible(stage >= MultiServerFightManager::ActivityState_5 &&
                     stage <= MultiServerFightManager::ActivityState_8);
}

void KuaFuEntrance::showDetailsInfo() {
    const auto& record = tournament().getPreviousCrossInfo();
    const bool closed = tournament().getActivityState() == MultiServerFightManager::ActivityState_0;
    // A record without a name counts as no champion, and the pane then shows the same panel as
    // when the tournament is closed.
    const bool champion = record && record->name_;
    find("panel_weikaiqi")->setVisible(closed || !champion);
    find("panel_kaiqi")->setVisible(!closed && champion);
    enter_->setVisible(!closed);
    // Released before the early return, so that switching to the closed panel leaves no figures
    // behind.
    figures_.release();
    if (closed || !champion) return;
    const std::string panel = "panel_kaiqi.panel_gj.";
    // The name's label holds the server and the server's label the name.
    auto* name = find(panel + "txt_name");
    auto* server = find(panel + "txt_servername");
    name->setVisible(record->serverName.has_value());
    server->setVisible(record->name_.has_value());
    kit::setLabelText(name, record->serverName.value_or(""));
    kit::setLabelText(server, record->name_.value_or(""));
    auto* power = find(panel + "txt_zhandouli");
    power->setVisible(record->power.has_value());
    kit::setLabelText(power, std::to_string(record->power.value_or(0)));
    drawChampionHead(find(panel + "icon_head"), record->useCoin.value_or(0), record->framId, false);
    // All five slots are hidden first, and only those with a valid id come back, so a shorter
    // formation leaves no slot from the previous draw.
    for (int k = 1; k <= 5; ++k) find(panel + "role" + std::to_string(k))->setVisible(false);
    const auto& heroes = record->info.value_or(std::vector<s2c::PreviousChampionHero>{});
    // Without hero details no figure is drawn, even if the formation lists ids.
    if (!heroes.empty()) {
        const auto ids = data::split(record->formation.value_or(""), ",");
        for (std::size_t i = 0; i < ids.size() && i < 5; ++i) {
            const auto id = data::toNumber(ids[i]);
            if (!id) continue;
            auto* slot = find(panel + "role" + std::to_string(i + 1));
            slot->setVisible(true);
            figures_.place(*slot, static_cast<int>(*id), heroes.front().suitNum);
        }
    }
    const std::string best = "panel_kaiqi.panel_bf.";
    auto* place = find(best + "txt_paiming");
    // A missing field hides its label; the text written to it afterwards from the default is then
    // not seen. The name and power below follow the same rule.
    place->setVisible(record->serverRank.has_value());
    kit::setLabelText(place, championsSaid("multiFight_myRank", record->serverRank.value_or(0)));
    auto* bestName = find(best + "txt_name");
    bestName->setVisible(record->serverPlayerName.has_value());
    kit::setLabelText(bestName, record->serverPlayerName.value_or(""));
    auto* bestPower = find(best + "txt_zhandouli");
    bestPower->setVisible(record->serverPower.has_value());
    kit::setLabelText(bestPower, std::to_string(record->serverPower.value_or(0)));
    auto* head = find(best + "icon_head");
    // A player whose role has no row loses the head altogether, so the picture of a former record
    // cannot remain there.
    const bool known = data::RoleData().objectByID(record->serverUseCoin.value_or(0)) != nullptr;
    head->setVisible(known);
    if (known) drawChampionHead(head, *record->serverUseCoin, record->serverFramId, false);
    // No player of the own server placed: the box says so rather than standing empty.
    find(best + "txt_none")->setVisible(!record->serverPlayerName);
}

}  // namespace nf::tournaments

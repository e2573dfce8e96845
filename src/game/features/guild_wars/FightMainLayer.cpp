/*
 * Shows the guild war's main screen as one of three phase panels, chosen by the activity state.
 * onStateChange maps the state to a panel number, and switchShowLayer shows that panel and hides
 * the others. A panel that becomes visible binds its listeners and then sends its request; it
 * draws itself when the manager announces the answer, reading the data from the manager. Each
 * panel keeps its own listener scope and countdown, so the screen has to pass registerEvents,
 * removeEvents and dispose on to them.
 */
#include "game/features/guild_wars/FightMainLayer.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<FightMainLayer> fightMainLayerRegistration{std::string(kFightMainPath)};

constexpr std::array<std::string_view, FightMainLayer::kPanels> kPanelNodes{"panel_yuxuan", "panel_baoming",
                                                                            "panel_jieguo"};
constexpr int kRankCells = 16, kRowsPerColumn = 8, kShownRankedGuilds = 16;
constexpr float kRowStepTrim = 0.4f;
constexpr int kLightZ = 98;
constexpr float kLightScale = 0.4f;

}  // namespace

// --- a phase panel ------------------------------------------------------------------------------------------------

template <class T>
T* FightPhasePanel::part(std::string_view path) const {
    // A widget of another type than T comes back as null, so a caller asking for a specific type
    // gets either that type or nothing.
    return dynamic_cast<T*>(Director::getChildByPath(&node_, path));
}

// Listeners are bound before the request is sent, so the answer finds them in place. Showing a
// panel that is already visible sends the request again without binding twice.
void FightPhasePanel::setVisible(bool visible) {
    node_.setVisible(visible);
    if (!visible) return removeEvents();
    registerEvents();
    request();
}

bool FightPhasePanel::visible() const { return node_.isVisible(); }

void FightPhasePanel::registerEvents() {
    // The screen's registerEvents and setVisible both lead here; without the flag a panel would
    // listen twice and draw twice for one event.
    if (bound_) return;
    bound_ = true;
    bind();
}

// Dropping the scope ends the panel's listeners. The flag is reset with it, otherwise the next
// registerEvents would return early and leave the panel deaf.
void FightPhasePanel::removeEvents() {
    scope_.clear();
    if (countdown_) countdown_->stop();
    bound_ = false;
}

void FightPhasePanel::showCutDownTimer(int state) {
    // The countdown is built on first use and kept; later calls restart it with the time left for
    // the given state.
    if (!countdown_)
        countdown_.emplace(owner_, part<QKLabel>("img_bangpai.txt_time.txt_num1"),
                           [](long long s) { return FactionFightManager::getTimeString(s); });
    countdown_->start(war().getCutDownTimeByState(state));
}

// --- panel 1: the preselection --------------------------------------------------------------------------------------

void FightReadyLayer::bind() {
    // Both variants stay hidden until the ranks arrive, because draw decides between them.
    part("panel_kaiqi")->setVisible(false);
    part("panel_weikaiqi")->setVisible(false);
    the<Director>().listen(scope_, FactionFightManager::updateRankSuccess, [this] { draw(); });
}

void FightReadyLayer::request() { war().requestUpdateRank(); }

void FightReadyLayer::draw() {
    const bool running = war().checkInReadyTime();
    part("panel_kaiqi")->setVisible(running);
    part("panel_weikaiqi")->setVisible(!running);
    showCutDownTimer(FactionFightManager::ActivityState_1);
    showRankItemList();
    const auto& mine = war().getMyGuildBoomRank();
    // Place 0 stands for an unranked guild, which gets the no-rank text and a boom of 0.
    const bool ranked = mine.rank != 0;
    setText(part("img_bangpai.txt_paiming.txt_num1"),
            ranked ? std::to_string(mine.rank) : data::text("faction_no_rank"));
    setText(part("img_bangpai.txt_fanrongdu.txt_num1"), ranked ? std::to_string(mine.boom) : "0");
}

void FightReadyLayer::showRankItemList() {
    auto* first = part("img_heidi1");
    auto* second = part("img_heidi2");
    auto* third = part("img_heidi3");
    // The cells are cloned once and kept in cells_; later rank updates only fill them anew.
    if (cells_.empty()) {
        const auto origin = first->getPosition();
        const float columnStep = third->getPosition().x - origin.x;
        // The step is measured between the first two template rows and lowered by the trim. If the
        // second row lies 50 below the first, it is -50.4, and the eighth row ends up 352.8 below
        // the first.
        const float rowStep = second->getPosition().y - origin.y - kRowStepTrim;
        auto* parent = dynamic_cast<QKWidget*>(first->getParent());
        for (int i = 1; i <= kRankCells; ++i) {
            // Odd cells copy the first template and even ones the second, so the two looks
            // alternate down a column.
            auto cell = (i % 2 == 1 ? first : second)->clone();
            // i runs from 1: cells 1 to 8 give column 0 and cells 9 to 16 column 1, with cell 9
            // back at row 0. The division by 9 fits two columns only, as 17 would still give
            // column 1.
            const int column = i / 9, row = (i - 1) % kRowsPerColumn;
            cell->setPosition({origin.x + float(column) * columnStep, origin.y + float(row) * rowStep});
            cell->setName("cell_rank" + std::to_string(i));
            parent->addChild(cell);
            cells_.push_back(cell);
        }
    }
    const auto& list = war().getGuildBoomList();
    for (int i = 1; i <= kRankCells; ++i) {
        QKWidget& cell = *cells_[std::size_t(i - 1)];
        cell.setVisible(true);
        auto at = [&cell](std::string_view name) { return inside(cell, name); };
        // A cell may still show a guild from an earlier draw, so its parts are hidden first. With
        // 10 guilds in the list, cells 11 to 16 stay as bare plates; entries after the sixteenth
        // are not shown.
        for (auto name : {"img_paiming", "txt_name", "txt_num", "txt_shunxu"}) at(name)->setVisible(false);
        if (i > int(list.size())) continue;
        const auto& row = list[std::size_t(i - 1)];
        showPlace(at("img_paiming"), at("txt_shunxu"), i);
        at("txt_name")->setVisible(true);
        setText(at("txt_name"), row.guildName);
        at("txt_num")->setVisible(true);
        setText(at("txt_num"), std::to_string(row.guildBoom));
    }
}

// --- panel 2: the sign-up -------------------------------------------------------------------------------------------

void FightEnteredLayer::bind() {
    the<Director>().listen(scope_, FactionFightManager::updateRankSuccess, [this] {
        showDetailsInfo();
        showCutDownTimer(FactionFightManager::ActivityState_2);
    });
    // Second half of the btn_buzhen click: the button asks the arena manager for its list, and the
    // answer arrives here while this panel is bound. The first entry's formation is stored as the
    // arena defence before the army layer is opened on it.
    the<Director>().listen(scope_, arena::ArenaManager::updatePlayerListEvent, [](const arena::ArenaList& list) {
        if (list.empty()) return;
        lineup::LineupRecord defence;
        const auto& formation = list.front().formation;
        // Stops at the shorter of the formation and the grid. The formation counts from 0 and the
        // record from 1, so formation[0] goes to cell 1.
        for (std::size_t i = 0; i < formation.size() && i < std::size_t(lineup::kGridCells); ++i)
            defence.set(int(i) + 1, formation[i]);
        constexpr int kArena = int(data::EnumFightStrategyType::StrategyType_AREAN);
        auto& lineups = the<lineup::ZhengbaManager>();
        lineups.qunHaoDefFormationSet(kArena, defence);
        lineups.openArmyLayer(kArena, false);
    });
}

void FightEnteredLayer::request() { war().requestUpdateRank(); }

void FightEnteredLayer::showDetailsInfo() {
    showMyBanner(part("img_qizhi"), part("img_qizhi.img_biaozhi"));
    const auto& mine = war().getMyGuildBoomRank();
    // Places 1 to 16 count as promoted. A guild at place 17 is shown like an unranked one: no-rank
    // text, boom 0 and no sign-up button.
    const bool promoted = mine.rank >= 1 && mine.rank <= kShownRankedGuilds;
    part("img_jinji")->setVisible(promoted);
    part("img_weijinji")->setVisible(!promoted);
    part("btn_baoming")->setVisible(promoted);
    setText(part("img_bangpai.txt_paiming.txt_num1"),
            promoted ? std::to_string(mine.rank) : data::text("faction_no_rank"));
    setText(part("img_bangpai.txt_fanrongdu.txt_num1"), promoted ? std::to_string(mine.boom) : "0");
}

void FightEnteredLayer::btnBaomingClick() {
    // Among the sixteen only: an unranked guild (place 0) is not.
    const int rank = war().getMyGuildBoomRank().rank;
    if (rank < 1 || rank > kShownRankedGuilds) {
        toastMessage(data::text("faction_no_levelup"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& signUp = alerts.addLayerByFile<FightSignUp>(kSignUpPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    signUp.updateMemberInfo();
    alerts.show();
}

// --- panel 3: the result --------------------------------------------------------------------------------------------

void FightResultLayer::bind() {
    the<Director>().listen(scope_, FactionFightManager::winnerInfoUpdate, [this] { showDetailsInfo(); });
}

void FightResultLayer::request() { war().requestWinnerResult(); }

void FightResultLayer::showDetailsInfo() {
    const auto& winner = war().getWinnerInfo();
    showMyBanner(part("img_qizhimy"), part("img_qizhimy.img_biaozhi"));
    // A rank of 0 means the player's guild took no part, so a text replaces the number.
    const bool tookPart = winner.myRank != 0;
    part("txt_shunxu")->setVisible(tookPart);
    part("txt_weicanyu")->setVisible(!tookPart);
    if (tookPart) setText(part("txt_shunxu"), std::to_string(winner.myRank));
    showBanner(part("bg_gameover.img_qizhi"), part("bg_gameover.img_qizhi.img_biaozhi"), winner.bannerId);
    setText(part("bg_gameover.txt_name"), winner.guildName);
    // The result can be drawn more than once, and the effect loops. Looking it up by the name it
    // is played under keeps a second one from being laid over the first.
    if (auto* light = part("bg_gameover.img_bg"); light && !light->getChildByName("level_up_light")) {
        const auto size = light->getContentSize();
        kit::EffectPlayer::play(
            *light, "level_up_light",
            {.at = {size.width / 2, size.height / 2}, .z = kLightZ, .loop = true, .scale = kLightScale});
    }
}

// --- the screen -----------------------------------------------------------------------------------------------------

FightMainLayer::FightMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("FightMainLayer");
    setLayerName(std::string(kFightMainPath));
}

void FightMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::FactionFight, {data::HeadResType::COIN});
    find("Panel_Content1")->setVisible(true);
    // Hides the bare nodes before the panel objects exist, so nothing is bound or requested until
    // a state picks a panel.
    for (std::size_t i = 0; i < kPanels; ++i) find(kPanelNodes[i])->setVisible(false);
    layerList_[0] = std::make_unique<FightReadyLayer>(*this, *find(kPanelNodes[0]));
    layerList_[1] = std::make_unique<FightEnteredLayer>(*this, *find(kPanelNodes[1]));
    layerList_[2] = std::make_unique<FightResultLayer>(*this, *find(kPanelNodes[2]));
}

void FightMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_guizhe", [] { war().showRuleLayer(); });
    onClick("btn_jiangli", [] { war().showAwardLayer(); });
    onClick("btn_zhankuang", [] { war().enterFightMessage(); });
    onClick("btn_duizhan", [] { war().enterFightMessage(); });
    onClick("btn_yuxuan", [] { war().showRankingLayer(); });
    onClick("btn_buzhen", [] { the<arena::ArenaManager>().updatePlayerList(); });
    // Panels are numbered from 1, so panel 2 is layerList_[1]. The cast holds because initUI puts
    // the FightEnteredLayer there; reordering the panels means changing this line too.
    onClick("btn_baoming", [this] { static_cast<FightEnteredLayer&>(panel(2)).btnBaomingClick(); });
    listen(FactionFightManager::activityStateChange, [this] { onStateChange(); });
    // Binds the panels without sending their requests; those go out when switchShowLayer makes a
    // panel visible, which also unbinds the hidden ones.
    for (auto& p : layerList_)
        if (p) p->registerEvents();
}

void FightMainLayer::removeEvents() {
    for (auto& p : layerList_)
        if (p) p->removeEvents();
    TopBarScreen::removeEvents();
}

void FightMainLayer::dispose() {
    // The panels let go of their listeners and countdowns before the base class takes the screen
    // down.
    for (auto& p : layerList_)
        if (p) p->removeEvents();
    TopBarScreen::dispose();
}

void FightMainLayer::switchShowLayer(int index) {
    // A state change that comes before initUI has built the panels is ignored.
    if (!layerList_[0]) return;
    const bool result = index == 3, signUp = index == 2;
    find("img_yuxuan")->setVisible(!result);
    find("img_hongdi")->setVisible(!result);
    // These three buttons belong to the sign-up phase; btn_zhankuang takes their place in the
    // other two.
    for (auto name : {"btn_buzhen", "btn_yuxuan", "btn_duizhan"}) find(name)->setVisible(signUp);
    find("btn_zhankuang")->setVisible(!signUp);
    for (int i = 1; i <= kPanels; ++i) {
        if (i == index) {
            currLayerIndex_ = i;
            panel(i).setVisible(true);
        } else {
            panel(i).setVisible(false);
        }
    }
}

void FightMainLayer::onStateChange() {
    const auto state = war().getActivityState();
    // The values of these two states double as panel numbers. An empty state equals neither, so
    // the dereference is reached only with a value.
    if (state == FactionFightManager::ActivityState_1 || state == FactionFightManager::ActivityState_2)
        return switchShowLayer(*state);
    // The numbers part here: state 4 shows panel 3, the result.
    if (state == FactionFightManager::ActivityState_4) return switchShowLayer(3);
    // A state without a panel, or no state at all, is left to the manager, which is given this
    // screen.
    war().switchToFightOrMainLayer(*this);
}

}  // namespace nf::guild_wars

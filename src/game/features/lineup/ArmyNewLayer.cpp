/*
 * Edits the line-ups that ZhengbaManager stores, either one of several chosen by tabs and team
 * buttons or a single fixed type. The selected tab and team give fightIndex_, which gives
 * fightType_, and almost everything else works from fightType_. Editor drags become calls to the
 * store, and its UPDATEFORMATIONSUCESS event redraws the screen. The tabbed form sends fightIndex_
 * along with an edit, the fixed form sends none. A change of tab or team must therefore set the
 * index before the type, and the type before any redraw.
 */
#include "game/features/lineup/ArmyNewLayer.h"

#include <array>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightEntranceLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::lineup {
namespace {

ScreenRegistration<ArmyNewLayer> armyNewLayerRegistration{std::string(ArmyNewLayer::kPath)};
ScreenRegistration<ZhengbaArmyLayer> fixedRegistration{std::string(ZhengbaArmyLayer::kPath)};

struct TabLook {
    std::string_view widget, normal, selected;
};
// In tab order: tab n uses entry n - 1, and the tab number is compared with selectIndex_.
constexpr std::array<TabLook, ArmyNewLayer::kTabs> kTabLooks{{
    {"tab_jingong", "ui_new/array/tab_jingong1.png", "ui_new/array/tab_jingong2.png"},
    {"tab_fanshou", "ui_new/array/tab_fanshou1.png", "ui_new/array/tab_fanshou2.png"},
    {"tab_shuangzhengong", "ui_new/array/tab_shuanggong1.png", "ui_new/array/tab_shuanggong2.png"},
}};
constexpr std::array<TabLook, 2> kTeamLooks{{
    {"btn_team1", "ui_new/leaderboard/btn_team1.png", "ui_new/leaderboard/btn_team1s.png"},
    {"btn_team2", "ui_new/leaderboard/btn_team2.png", "ui_new/leaderboard/btn_team2s.png"},
}};

ZhengbaManager& store() { return the<ZhengbaManager>(); }

}  // namespace

// The second travel team has no tab of its own: its index selects the travel tab with team 2,
// while fightIndex_ keeps the exact line-up. Without an index the attack line-up opens.
ArmyNewLayer::ArmyNewLayer(std::optional<int> fightIndex) : BaseLayer(std::string(kLayout)) {
    setClassName("ArmyNewLayer");
    setLayerName(std::string(kPath));
    fightIndex_ = fightIndex.value_or(StrategyType_Attack);
    selectIndex_ = fightIndex_;
    if (fightIndex_ == StrategyIndexType_DOUBLE_ATK_2) {
        selectIndex_ = StrategyIndexType_DOUBLE_ATK_1;
        teamType_ = 2;
    }
    fightType_ = ZhengbaManager::getStrategyTypeByIndex(fightIndex_);
}

// An index of 0 matches no tab, as tabs count from 1, so none is drawn as selected. sentIndex
// keeps this 0 from being sent.
ArmyNewLayer::ArmyNewLayer(FixedType fixed, std::string_view layout) : BaseLayer(std::string(layout)), fixed_(true) {
    setClassName("ArmyNewLayer");
    fightType_ = fixed.type;
    fightIndex_ = selectIndex_ = 0;
}

// The base constructor has already set its own class name, so this one must be set afterwards to
// replace it.
ZhengbaArmyLayer::ZhengbaArmyLayer(int type) : ArmyNewLayer(FixedType{type}) {
    setClassName("ZhengbaArmyLayer");
    setLayerName(std::string(kPath));
}

QKArray<int> ArmyNewLayer::listedHeroes(int sortType) { return store().getSortStrategy(fightType_, sortType); }

int ArmyNewLayer::initialSort() const {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes && heroes->getSortType() ? *heroes->getSortType() : ZhengbaManager::sortByQuality;
}

// Sets each mark on or off explicitly, so an entry decorated again for another hero keeps nothing
// of the last one. "img_zhan" also marks heroes who stand in the partner line-up, the same ones
// that cannot be dragged.
void ArmyNewLayer::decorateEntry(QKWidget& entry, const model::CardRole& hero) {
    const auto mark = [&entry](std::string_view name, bool on) {
        if (auto* widget = dynamic_cast<QKWidget*>(Director::getChildByName(&entry, name))) widget->setVisible(on);
    };
    mark("img_zhan", store().getIndexByRole(fightType_, hero.gmId) != 0 || checkIsInOtherStragy(hero.gmId));
    mark("img_zhu", the<assist::AssistFightManager>().isInAssist(fightType_, hero.gmId));
    mark("bar_xuetiao", false);
    mark("img_xuetiao", false);
    if (auto* level = dynamic_cast<QKImage*>(Director::getChildByName(&entry, "img_wuxuelevel")))
        level->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
}

int ArmyNewLayer::capacity() const {
    // The tabbed editor counts against the main line-up's capacity, an editor of one type against that type's.
    return fixed_ ? store().getMaxNum(fightType_) : store().getMaxNum();
}

// The index accompanies the edits of the tabbed editor; an editor of a fixed type has only its
// type to give.
std::optional<int> ArmyNewLayer::sentIndex() const {
    if (fixed_) return std::nullopt;
    return fightIndex_;
}

// Makes a new screen at each call, so no tab, team or setting is left over from an earlier
// opening.
ArmyNewLayer& ArmyNewLayer::open(int fightIndex, bool openInfo) {
    auto screen = makeLayer<ArmyNewLayer>(fightIndex);
    auto& alerts = the<AlertManager>();
    // A popup over the screen it was opened from (the examination's): it stands on the veil over it, and goes out of
    // sight under the pet and formation panels opened over it in turn.
    alerts.addLayer(screen, LayerMode::BlockAndGray);
    screen->setOpenInfo(openInfo);
    alerts.show();
    return *screen;
}

// The editor's callbacks read fightType_ when they run, not when they are made. That is why a
// change of tab needs only a refresh and the same editor serves all the line-ups.
void ArmyNewLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const int sort = initialSort();
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [this](int p) { return store().getRoleByIndex(fightType_, p); },
         .roleList = [this](int sortType) { return listedHeroes(sortType); },
         .drop = [this](const kit::LineupDrop& drop) { releaseSelectCussor(drop); },
         .canDrag = [this](const model::CardRole& hero) { return !checkIsInOtherStragy(hero.gmId); },
         // The detail pages through the edited line-up's list in its current order.
         .tap =
             [this](const model::CardRole& hero) {
                 if (canOpenInfo_)
                     the<model::CardRoleManager>().openRoleInfoByFightType(hero.gmId, fightType_, {},
                                                                           editor_.sortType());
             },
         .decorate = [this](QKWidget& entry, const model::CardRole& hero) { decorateEntry(entry, hero); },
         // Only the main line-up's own heroes say that they can grow now.
         .redPoint =
             [this](const model::CardRole& hero) {
                 return fightType_ == StrategyType_PVE && hero.pos > 0 &&
                        askFeature<model::CardRoleManager>(
                            false, [&hero](auto& heroes) { return heroes.checkRoleCanStronger(&hero); });
             }},
        {.entryLayout = "lineup/BloodybattleArmyRoleItem", .entrySize = {140, LIST_ITEM_HEIGHT}, .sortType = sort},
        editorPlace());
    // The title is chosen once: the defence editor keeps its own even when another tab is picked.
    const bool defence = fightType_ == StrategyType_AREAN;
    find<QKImage>("img_title")
        ->setTexture(defence ? "ui_new/common/title_fangshoubuzhen.png" : "ui_new/array/js_buzhen_title.png");
    kit::setLabelText(findOptional("txt_title"), data::text(defence ? "lineup_title_defence" : "lineup_title"));
    find("btn_yijianshangzhen")->setVisible(false);
    const int level = the<model::MainPlayer>().getLevel();
    // Must be known before placeTabs, which reads it. A missing table row gives an open level of
    // 0, so the travel tab is then open at any level from 0 up.
    doubleTab_ = level >= data::FunctionOpenConfigure().getOpenLevel(kDoubleFunction).value_or(0);
    placeTabs();
    brushTabBtnState();
    brushTeamBtnState();
    the<connection::CommonManager>().addAssistFightView(*this, fightType_);
}

// Works from the positions in the layout, so it must run once for each built UI. With the travel
// tab closed and the tabs at A, B and C, attack goes to B and defence to C; a second run would put
// both at C.
void ArmyNewLayer::placeTabs() {
    if (fixed_) {
        for (const TabLook& look : kTabLooks) find(look.widget)->setVisible(false);
        find("btn_help")->setVisible(false);  // the rules are the tabs'
        return;
    }
    auto* third = find("tab_shuangzhengong");
    third->setVisible(doubleTab_);
    if (doubleTab_) return;
    // Without the travel teams the two tabs move one place on: attack where defence was, defence where the
    // travel teams were.
    auto* attack = find("tab_jingong");
    auto* defence = find("tab_fanshou");
    // Kept before the defence tab moves, because attack needs the place that defence is leaving.
    const Vec2 second = defence->getPosition();
    defence->setPosition(third->getPosition());
    attack->setPosition(second);
}

// Connects the buttons and the events that redraw. The skill and swap buttons are touched only
// when strategyTools() holds, the same condition that refreshSkillTips and the formation icon use.
void ArmyNewLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    for (int tab = 1; tab <= kTabs; ++tab)
        onClick(kTabLooks[std::size_t(tab - 1)].widget, [this, tab] { onTabBtnClick(tab); });
    for (int team = 1; team <= 2; ++team)
        onClick(kTeamLooks[std::size_t(team - 1)].widget, [this, team] { onTeamBtnClick(team); });
    onClick("btn_help", [this] {
        // The visible travel tab decides which rules are shown: the text differs by whether the
        // travel teams are open to the player, not by the tab selected.
        const bool travel = find("tab_shuangzhengong")->isVisible();
        the<connection::CommonManager>().showRuleLyaer(travel ? "zhenrongzhenghe2" : "zhenrongzhenghe1");
    });
    if (strategyTools()) {
        onClick("btn_skill", [this] { the<fight::CustomSkillAiManage>().openCustomSkillAiLayer(fightType_); });
        const bool swap =
            askFeature<growth::XiaKeExchangeManager>(false, [](auto& m) { return m.IsOpenEquipChange(); });
        // The answer is taken once at registration, and the point shows exactly when the swap
        // button does not. The click passes the type being edited at that moment.
        find("Button_ArmyLayer_1")->setVisible(swap);
        onClick("Button_ArmyLayer_1", [this] {
            openFeature<growth::XiaKeExchangeManager>(
                "equipment swap", [this](auto& m) { m.openEquipChangeLayer(fightType_, editor_.roleList()); });
        });
        find("img_point")->setVisible(!swap);
    }
    // The edit methods below draw nothing themselves; a changed line-up becomes visible through
    // this event, which redraws cells, numbers and list together.
    listen(ZhengbaManager::UPDATEFORMATIONSUCESS, [this] {
        refreshUI();
        refreshSkillTips();
    });
    listen(model::CardRoleManager::OBTAIN_PARTNER, [this](const model::HeroPtr&) { editor_.refreshTable(); });
    // A hero's growth alters the power and may alter his place in the list, but not who stands in
    // which cell, so the cells are left alone.
    const auto grown = [this] {
        updateStrategyBaseMsg();
        editor_.refreshTable();
    };
    listen(model::CardRoleManager::ROLE_TRANSFER_RESULT, [grown](const auto&) { grown(); });
    listen(model::CardRoleManager::ROLE_BREAKTHROUGH_RESULT, grown);
    listen(pets::EudemonManager::EquipTeamEudemon, [this](int) { refreshUI(); });
    assist::AssistFightEntranceLayer::forwardRegister(*this);
}

void ArmyNewLayer::removeEvents() {
    editor_.reset();
    assist::AssistFightEntranceLayer::forwardRemove(*this);
    BaseLayer::removeEvents();
}

// The editor's callbacks capture this screen and its widgets belong to the UI, so it is emptied
// before the base class removes that UI.
void ArmyNewLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void ArmyNewLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    refreshSkillTips();
}

void ArmyNewLayer::refreshSkillTips() {
    if (!strategyTools()) return;
    find("btn_skill_tips")->setVisible(the<fight::CustomSkillAiManage>().checkShowTipsIcon(fightType_));
}

// Does nothing while the screen is hidden; onShow calls it again. decorateCells comes after
// refreshCells because it adds to the cells just drawn.
void ArmyNewLayer::refreshUI() {
    if (!isShow) return;
    editor_.refreshCells();
    decorateCells();
    updateStrategyBaseMsg();
    if (auto* cards = findOptional("panel_buzhen"); cards && strategyTools())
        kit::addZhenFaIconForArmy(*cards, fightType_);
    editor_.refreshTable();
    // Taken after refreshTable, since the editor may have no list view. The direct call after it
    // sets the edge images at once, without waiting for the first scroll.
    if (auto* view = editor_.listView())
        view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { scrollForTable(); });
    scrollForTable();
}

void ArmyNewLayer::updateStrategyBaseMsg() {
    auto& lineups = store();
    kit::setLabelText(find("txt_shangzhenrenshu"),
                      std::to_string(lineups.getFightRoleNum(fightType_)) + "/" + std::to_string(capacity()));
    kit::setLabelText(find("txt_zhanlizhi_word"), std::to_string(lineups.getPower(fightType_)));
}

// Shows an image at each end of the list that has more beyond it. With a minimum offset of -300, y
// = -300 shows only "img_di", -150 shows both and 0 only "img_di2". The half unit keeps rounding
// at an end from showing an image there.
void ArmyNewLayer::scrollForTable() {
    auto* view = editor_.listView();
    if (!view) return;
    const float y = view->getContentOffset().y;
    find("img_di2")->setVisible(y > view->minContentOffset().y + 0.5f);
    find("img_di")->setVisible(y < -0.5f);
}

// Two line-ups can be partners that may not share a hero, as dragging him is refused here. A
// partner of 0 means there is none, and a hero id of 0 is an empty place, which never counts as
// shared.
bool ArmyNewLayer::checkIsInOtherStragy(model::HeroGmId gmId) const {
    const int partner = partnerOf(fightType_);
    return partner != 0 && gmId != 0 && store().getIndexByRole(partner, gmId) != 0;
}

// --- tabs and teams ------------------------------------------------------------------------------------------

void ArmyNewLayer::brushTabBtnState() {
    for (int tab = 1; tab <= kTabs; ++tab) {
        const TabLook& look = kTabLooks[std::size_t(tab - 1)];
        find<QKButton>(look.widget)->setTextureNormal(std::string(tab == selectIndex_ ? look.selected : look.normal));
    }
}

// The team buttons show on the travel tab alone. Their textures are set even while hidden, so they
// are right as soon as the tab is picked.
void ArmyNewLayer::brushTeamBtnState() {
    const bool travel = selectIndex_ == StrategyIndexType_DOUBLE_ATK_1;
    for (int team = 1; team <= 2; ++team) {
        const TabLook& look = kTeamLooks[std::size_t(team - 1)];
        auto* button = find<QKButton>(look.widget);
        button->setVisible(travel);
        button->setTextureNormal(std::string(team == teamType_ ? look.selected : look.normal));
    }
}

// A click on the selected tab is ignored. teamType_ survives a visit to another tab, so coming
// back to the travel tab reopens the team last chosen: with team 2 the index is one past
// StrategyIndexType_DOUBLE_ATK_1.
void ArmyNewLayer::onTabBtnClick(int tab) {
    if (tab == selectIndex_ || tab < 1 || tab > kTabs) return;
    selectIndex_ = tab;
    fightIndex_ = tab == StrategyIndexType_DOUBLE_ATK_1 ? StrategyIndexType_DOUBLE_ATK_1 + teamType_ - 1 : tab;
    fightType_ = ZhengbaManager::getStrategyTypeByIndex(fightIndex_);
    brushTabBtnState();
    brushTeamBtnState();
    switched();
    refreshSkillTips();
}

// Counts from the selected tab, which is the travel tab whenever these buttons can be seen: team 1
// gives the tab's own index, team 2 the next. The two travel indexes must stay consecutive for
// this.
void ArmyNewLayer::onTeamBtnClick(int team) {
    if (team == teamType_ || team < 1 || team > 2) return;
    teamType_ = team;
    fightIndex_ = selectIndex_ + team - 1;
    fightType_ = ZhengbaManager::getStrategyTypeByIndex(fightIndex_);
    brushTeamBtnState();
    switched();
}

// Expects fightType_ to be the new type already; both the assist view and the redraw are made from
// it.
void ArmyNewLayer::switched() {
    the<connection::CommonManager>().addAssistFightView(*this, fightType_);
    refreshUI();
}

// Opens the assist line-up of the type being edited at the click, so it follows the tabs.
void ArmyNewLayer::clickCallBack() { the<assist::AssistFightManager>().openAssistWithType(fightType_); }

// --- edits ---------------------------------------------------------------------------------------------------

void ArmyNewLayer::releaseSelectCussor(const kit::LineupDrop& drop) {
    // The three kinds of drop are sorted out first: cell to cell moves, cell to list takes out,
    // and what is not list to cell is ignored. The rest of the method handles a hero from the
    // list.
    const model::HeroGmId gmId = drop.hero->gmId;
    if (drop.to >= 1 && drop.from >= 1) {
        play_buzhenyidong();
        return ChangePos(drop.from, drop.to);
    }
    if (drop.to == kit::kLineupList && drop.from >= 1) {
        play_buzhenluoxia();
        return OutBattle(gmId);
    }
    if (drop.to < 1 || drop.from != kit::kLineupList) return;
    auto& lineups = store();
    // The list includes heroes already fielded. Dropping one on another cell moves him and needs
    // no free capacity; dropping him on his own cell does nothing.
    if (const int at = lineups.getIndexByRole(fightType_, gmId); at != 0) {
        if (at == drop.to) return;
        play_buzhenyidong();
        return ChangePos(at, drop.to);
    }
    // Only an empty cell needs room, so a full line-up still accepts a drop on an occupied one. If
    // the type allows 5 and the main line-up 8, the plain message appears; with equal capacities,
    // as in the tabbed editor, it is the one naming the maximum.
    if (lineups.getFightList(fightType_).at(drop.to) == 0 && !lineups.canAddFightRole(fightType_)) {
        // A capacity of the type's own (the ladder's grade, the grid trial) does not grow with the team level.
        if (capacity() != lineups.getMaxNum())
            toastMessage(data::text("common_function_number_out"));
        else
            toastFullLineup(lineups.getMaxNum());
        return;
    }
    const int target = drop.to;
    if (the<assist::AssistFightManager>().isInAssist(fightType_, gmId)) {
        the<connection::CommonManager>().showOperateSureLayer(
            [this, gmId, target](const std::any&) {
                // Taken off the assist line-up before he is fielded, so that the two requests go
                // out in that order. Declining closes the dialog and changes neither line-up.
                the<assist::AssistFightManager>().updateRoleOff(fightType_, gmId);
                OnBattle(gmId, target);
                play_buzhenyidong();
            },
            [](const std::any&) { the<AlertManager>().close(); },
            {.title = data::text("common_tips"), .msg = data::text("common_tips_zhuzhan")});
        return;
    }
    OnBattle(gmId, target);
    play_buzhenyidong();
}

void ArmyNewLayer::OnBattle(model::HeroGmId gmId, int position) {
    // The hero already stands there, so no request is sent.
    if (store().getFightList(fightType_).at(position) == gmId) return;
    store().OnBattle(fightType_, gmId, position, sentIndex());
}

void ArmyNewLayer::OutBattle(model::HeroGmId gmId) { store().OutBattle(fightType_, gmId, sentIndex()); }

void ArmyNewLayer::ChangePos(int from, int to) {
    // A move to the same cell would change nothing and is not sent.
    if (from == to) return;
    store().ChangePos(fightType_, from, to, sentIndex());
}

}  // namespace nf::lineup

/*
 * Lets the player arrange the team for fightType by dragging heroes, on top of the shared
 * LineupEditor. initUI gives the editor lambdas that read the line-up from ZhengbaManager, while
 * drop() changes it through EmployManager. UPDATEFORMATIONSUCESS then triggers refreshUI, which
 * redraws cells, count, power and hero table from the store. The screen keeps no line-up of its
 * own, which is why close() can still ask about the team after the layer is closed.
 */
#include "game/features/mercenaries/EmployTeamArmyLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/OperateSure.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/NamedChild.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployTeamArmyLayer> employTeamArmyLayerRegistration{std::string(EmployTeamArmyLayer::kPath)};

lineup::ZhengbaManager& teamStore() { return the<lineup::ZhengbaManager>(); }

}  // namespace

EmployTeamArmyLayer::EmployTeamArmyLayer() : BaseLayer(std::string(kLayout)) { setClassName("EmployTeamArmyLayer"); }

// The screen is built directly and added as an object instead of by its path. freshRoleList() has
// an empty body, so the list gets its content from refreshUI() when the screen is shown.
void EmployManager::openArmyLayer() {
    auto screen = makeLayer<EmployTeamArmyLayer>();
    screen->freshRoleList();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(screen);
    alerts.show();
}

void EmployTeamArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // Takes over the sort order the hero manager holds. Without a manager or a chosen order the
    // list is sorted by quality.
    const int sort = heroes && heroes->getSortType() ? *heroes->getSortType() : lineup::ZhengbaManager::sortByQuality;
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [](int p) { return teamStore().getRoleByIndex(fightType, p); },
         .roleList = [](int sortType) { return teamStore().getSortStrategy(fightType, sortType); },
         .drop = [this](const kit::LineupDrop& d) { drop(d); },
         .decorate =
             [](QKWidget& entry, const model::CardRole& hero) {
                 // Sets four marks on each list entry. getIndexByRole gives 0 for a hero outside
                 // the line-up, so any other index shows img_zhan; img_zhu shows for a hero in
                 // this type's assists. The two xuetiao widgets are hidden whatever the hero. A
                 // layout lacking one of these children is tolerated.
                 for (const auto& [name, on] :
                      {std::pair{"img_zhan", teamStore().getIndexByRole(fightType, hero.gmId) != 0},
                       std::pair{"img_zhu", the<assist::AssistFightManager>().isInAssist(fightType, hero.gmId)},
                       std::pair{"bar_xuetiao", false}, std::pair{"img_xuetiao", false}})
                     if (auto* mark = kit::namedChild(entry, name)) mark->setVisible(on);
                 if (auto* level = dynamic_cast<QKImage*>(kit::namedChild(entry, "img_wuxuelevel")))
                     level->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
             }},
        {.entryLayout = "lineup/BloodybattleArmyRoleItem", .entrySize = {140, LIST_ITEM_HEIGHT}, .sortType = sort});
    // The title takes the place of the main line-up's attack mark, which the count beside it leaves room for.
    auto* title = find<QKImage>("img_title");
    // The old picture's size has to be read before setTexture, since afterwards getAutoSize()
    // reports the new one.
    const engine::Size mark = title->getAutoSize();
    title->setTexture("ui_new/array/js_buzhen_title.png");
    const engine::Size picture = title->getAutoSize();
    // Shrinks the title to fit the old mark's box and never enlarges it. A 200 x 50 title over a
    // 100 x 40 mark gives min(1, 0.5, 0.8) = 0.5. The test keeps a picture without a size from
    // causing a division by zero.
    if (picture.width > 0 && picture.height > 0)
        title->setScale(std::min({1.0f, mark.width / picture.width, mark.height / picture.height}));
    for (const char* hidden : {"btn_yijianshangzhen", "btn_xiala", "btn_skill"}) find(hidden)->setVisible(false);
    the<connection::CommonManager>().addAssistFightView(*this, fightType);
}

void EmployTeamArmyLayer::registerEvents() {
    lineup::registerEditorFrame(*this, fightType, editor_, [this] { close(); });
    listen(EmployManager::UPDATEFORMATIONSUCESS, [this] { refreshUI(); });
}

void EmployTeamArmyLayer::removeEvents() {
    lineup::removeEditorFrame(*this, editor_);
    BaseLayer::removeEvents();
}

void EmployTeamArmyLayer::removeUI() {
    // Replacing the editor drops its lambdas, one of which holds this, before the base class
    // removes the widgets.
    editor_ = {};
    BaseLayer::removeUI();
}

void EmployTeamArmyLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    if (auto* cards = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*cards, fightType);
}

void EmployTeamArmyLayer::refreshUI() {
    // A formation notice that arrives while the screen isn't showing is skipped. Nothing is lost,
    // as onShow() calls refreshUI() again and reads the current line-up.
    if (!isShow) return;
    editor_.refreshCells();
    find<QKLabel>("txt_shangzhenrenshu")
        ->setText(std::to_string(teamStore().getFightRoleNum(fightType)) + "/" +
                  std::to_string(teamStore().getMaxNum()));
    find<QKLabel>("txt_zhanlizhi_word")->setText(std::to_string(teamStore().getPower(fightType)));
    editor_.refreshTable();
}

void EmployTeamArmyLayer::close() {
    the<AlertManager>().closeLayer(*this);
    // An empty team leaves nothing to dispatch, so no question follows. From here on the code uses
    // the store and managers, not this layer, and the two answer lambdas capture nothing.
    if (teamStore().getFightList(fightType).empty()) return;
    // The question opens after the editor has gone.
    OperateSure::open([](const std::any&) { the<EmployManager>().sendTeamInfo(); },
                      [](const std::any&) {
                          // Declining throws the edited team away, so the arrangement isn't kept
                          // for the next opening.
                          the<EmployManager>().clearTeamInfo();
                          the<AlertManager>().close();
                      },
                      {.title = data::text("common_tips"),
                       .msg = data::text("common_tips_team_text1"),
                       .showtype = LayerMode::BlockAndGray});
}

void EmployTeamArmyLayer::drop(const kit::LineupDrop& d) {
    // applyTrialDrop decides what the drop means and calls back for the result: move between
    // places, takeOff, place, or full for the toast with the maximum. The changes go through
    // EmployManager, while the questions about the present line-up go to ZhengbaManager. Of these
    // callbacks only place plays the moving sound.
    lineup::applyTrialDrop(d, {.positionOf = [](HeroGmId id) { return teamStore().getIndexByRole(fightType, id); },
                               .standing = [](int p) { return teamStore().getFightList(fightType).at(p); },
                               .canAdd = [] { return teamStore().canAddFightRole(fightType); },
                               .full = [] { lineup::toastFullLineup(teamStore().getMaxNum()); },
                               .move = [](int from, int to) { the<EmployManager>().ChangePos(from, to); },
                               .takeOff = [](HeroGmId id) { the<EmployManager>().OutBattle(id); },
                               .place =
                                   [](HeroGmId id, int p) {
                                       the<EmployManager>().OnBattle(id, p);
                                       play_buzhenyidong();
                                   },
                               .assistType = fightType,
                               .onlyOwnAssist = false});
}

}  // namespace nf::mercenaries

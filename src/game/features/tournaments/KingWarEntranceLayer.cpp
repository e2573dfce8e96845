// The team contest's page in the Wulin hall (KingWarEntranceLayer): the reigning champion team, its titles in a row,
// the stage marks and the way into the contest.
#include "engine/Armature.h"
#include "game/common/AutoTestManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/login/SaveManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/fight/view/GameResourceManager.h"
#include "widgets/QKPanel.h"

namespace nf::tournaments {

namespace {
// Builds the page in steps: the constructor asks for the champion history, initUI sets a blank
// look, and draw fills it in when UpdateLastHistoryMsg is raised. Stage, title count and team are
// read from the contest manager at each draw, so the page holds no copy of them. What it does hold
// are the drawn figures and their role ids, two lists that releaseFigures empties before a new
// team is drawn and again at teardown.
hubs::PaneRegistration<KingWarEntranceLayer> kingWarEntranceLayerRegistration{std::string(KingWarEntranceLayer::kPath)};

}  // namespace

KingWarEntranceLayer::KingWarEntranceLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarEntranceLayer");
    contest().requestContestHistory();
}

void KingWarEntranceLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enter_ = find("btn_baoming");
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(*enter_, "btn_go");
    kit::setLabelText(find("txt_lianleinum"), data::stringUtils::format(data::text("KingWarLianLei"), 0).value_or(""));
    kit::setLabelText(find("txt_tips"), data::text("KingWarFightEndTips"));
    find("icon_battletime1")->setVisible(false);
    find("icon_battletime2")->setVisible(false);
    for (int i = 1; i <= 3; ++i) find("panel_kaiqi.panel_role" + std::to_string(i) + ".img_role")->setVisible(false);
}

void KingWarEntranceLayer::registerEvents() {
    // A second call without removeEvents in between would add the listener again and draw would
    // run twice per message; removeEvents clears the flag so that the page can register afresh.
    if (registered_) return;
    registered_ = true;
    onClick(*enter_, [] { contest().openMainLayer(); });
    listen(KingOfWarManager::UpdateLastHistoryMsg, [this] { draw(); });
}

void KingWarEntranceLayer::removeEvents() {
    BaseLayer::removeEvents();
    releaseFigures();
    registered_ = false;
}

void KingWarEntranceLayer::removeUI() {
    releaseFigures();
    BaseLayer::removeUI();
}

// Both lists end up empty, so removeEvents and removeUI can each call it in either order. When the
// game object is already gone the cache is left alone and the ids are just forgotten.
void KingWarEntranceLayer::releaseFigures() {
    for (auto& node : figureNodes_)
        if (node) node->removeFromParent();
    figureNodes_.clear();
    if (auto* cache = Game::exists() ? Game::current().find<fight::GameResourceManager>() : nullptr)
        for (const int id : figures_) cache->deleRoleAniById(id);
    figures_.clear();
}

// Returns three entries, an empty ContestChampionMember standing for a free place. With leader 7
// the list 5, 7, 9 becomes 7, 5, 9. With no leader in the list 5, 6, 8, member 8 lands in slots[3]
// and moves to the front: 8, 5, 6.
std::vector<ContestChampionMember> KingWarEntranceLayer::bySlot(const ContestChampion& team) {
    // The leader in slot 1, the others after him in list order; with no leader among them the fourth place moves up.
    std::vector<ContestChampionMember> slots(4);
    std::vector<bool> taken(4, false);
    int next = 1;
    for (const auto& m : team.member) {
        if (m.playerId == team.leaderId && !taken[0]) {
            slots[0] = m, taken[0] = true;
        } else if (next < 4) {
            // Once next reaches 4 further members are dropped; one left in slots[3] beside a
            // leader is not returned either.
            slots[static_cast<std::size_t>(next)] = m, taken[static_cast<std::size_t>(next)] = true;
            ++next;
        }
    }
    if (!taken[0] && taken[3]) slots[0] = slots[3], taken[0] = true, taken[3] = false;
    std::vector<ContestChampionMember> out;
    for (std::size_t i = 0; i < 3; ++i) out.push_back(taken[i] ? slots[i] : ContestChampionMember{});
    return out;
}

void KingWarEntranceLayer::draw() {
    const int state = contest().getActivityState();
    find("icon_battletime1")
        ->setVisible(state == KingOfWarManager::ActivityState_SignUp || state == KingOfWarManager::ActivityState_Score);
    find("icon_battletime2")
        ->setVisible(state == KingOfWarManager::ActivityState_Betting ||
                     state == KingOfWarManager::ActivityState_Final);
    // The foot's word that the contest is over holds only while no stage runs: beside a stage's mark it said the
    // contest had ended while its score fights were on.
    find("txt_tips")
        ->setVisible(state < KingOfWarManager::ActivityState_SignUp || state > KingOfWarManager::ActivityState_Final);
    const auto& info = contest().getLastHistoryInfo();
    // In stage 0 the champion and the enter button stay hidden even when a history is held.
    const bool open = state != KingOfWarManager::ActivityState_unOpen;
    const bool champion = open && info && info->leizhu;
    find("panel_weikaiqi")->setVisible(!champion);
    find("panel_kaiqi")->setVisible(champion);
    enter_->setVisible(open);
    if (!champion) return;
    const auto& team = *info->leizhu;
    kit::setLabelText(find("txt_lianleinum"),
                      data::stringUtils::format(data::text("KingWarLianLei"), info->leizhuCount).value_or(""));
    kit::setLabelText(find("panel_kaiqi.txt_teamname"), team.name);
    auto* save = Game::current().find<login::SaveManager>();
    const auto* server = save ? save->getServerInfo(team.serverId) : nullptr;
    kit::setLabelText(find("panel_kaiqi.txt_fwqname"), server ? server->name : "");
    // The history message can come more than once; without this the new figures would stack on the
    // old ones in the same slots.
    releaseFigures();
    const auto slots = bySlot(team);
    auto& cache = the<fight::GameResourceManager>();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& m = slots[i];
        // Player id 0 marks a place bySlot could not fill.
        if (m.playerId == 0) continue;
        auto* slot = find("panel_kaiqi.panel_role" + std::to_string(i + 1));
        kit::setLabelText(kit::part(*slot, "txt_name"), m.name);
        kit::setLabelText(kit::part(*slot, "txt_redpack"),
                          data::stringUtils::format(data::text("KingWarSendRedPack"), m.redPacket).value_or(""));
        auto figure = cache.getRoleAniById(m.roleId);
        // Noted before the null check, so the role id goes back to the cache even when no figure
        // came of it.
        figures_.push_back(m.roleId);
        if (!figure) continue;
        figure->play("stand", 1);
        auto* name = kit::part(*slot, "bg_name");
        figure->setPosition(name->getPosition());
        if (auto foot = engine::Armature::load("effect/main_role2.xml", "main_role2_anim")) {
            foot->playByIndex(0, 1);
            foot->setPosition({0, -20});
            // As a child of the figure the foot effect leaves with it and needs no entry in
            // figureNodes_.
            figure->addChild(foot, -1);
        }
        slot->addChild(figure, -1);
        figureNodes_.push_back(figure);
        if (m.suitNum) kit::OtherPlayEffectOnRole(*slot, {{*m.suitNum, 5}}, name->getPosition());
    }
}

}  // namespace nf::tournaments

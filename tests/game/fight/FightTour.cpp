// The fight's screens in the tour: the loading screen over a fight that is being prepared (with a famous player's
// card too), and the skill strategy screens of a level-40 player with four heroes on the main line-up and a
// strategy that names one who left it.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/Tour.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

TOUR_ENTRY_WITH("logic.fight.FightLoadingLayer", {.start = JourneyOptions::Start::Game}) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(fight::FightLoadingLayer::kPath);
    alerts.show();
}

// A famous player's card at the fourth or fifth place, whose title stands on a plaque of its own: the cards come by
// chance, so the loading screen is opened until one of them shows.
TOUR_ENTRY_WITH("logic.fight.FightLoadingLayer#fame", {.start = JourneyOptions::Start::Game}) {
    if (!player.loginAs("fame")) return;
    player.waitFor([] { return the<arena::StarHeroManager>().getRankSize() > 0; }, "the star-hero ranking", 300);
    auto& alerts = the<AlertManager>();
    for (int tries = 0; tries < 400; ++tries) {
        auto& loading = alerts.addLayerByFile<fight::FightLoadingLayer>(fight::FightLoadingLayer::kPath);
        alerts.show();
        if (loading.find("Panel_Loading_n")->isVisible() &&
            loading.find<QKImage>("Panel_Loading_n.img_paihang")->getTexture().find("fame/") != std::string::npos)
            return;
        alerts.closeLayer(loading);
        player.frame();
    }
}

// Heroes 2, 4, 7 and 11 stand on the main line-up; hero 12 is owned but not on it.
constexpr int kStrategyHeroes[] = {2, 4, 7, 11, 12};

void strategyPlayer() {
    s2c::GET_ROLE list;
    list.rolelist.emplace();
    for (std::size_t i = 0; i < std::size(kStrategyHeroes); ++i) {
        s2c::HeroRecord r;
        r.id = kStrategyHeroes[i];
        r.userid = 7001 + std::int64_t(i);
        r.level = 30 + int(i);
        r.curexp = 0;
        r.starlevel = int(i % 3);
        list.rolelist->push_back(r);
    }
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(list);
    the<connection::CommonManager>().setLoginCompleteState(true);
    protocol.dispatch(
        s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{7001, 1}, {7002, 4}, {7003, 5}, {7004, 7}}});
    the<model::MainPlayer>().setLevel(40, 0);
    c2s::CustomSkillRecord stored{
        1, true, std::vector<int>{4, 2, 12},
        std::vector<c2s::SpecialOrderRecord>{{7, true, 1, 30}, {11, std::nullopt, 2, 50}, {12, std::nullopt, 0, 50}}};
    protocol.dispatch(s2c::CUSTOM_SKILL_STRATEGY_INFO{std::vector<c2s::CustomSkillRecord>{stored}});
}

TOUR_ENTRY("logic.fight.customSkillAi.CustomSkillAiLayer") {
    strategyPlayer();
    the<fight::CustomSkillAiManage>().openCustomSkillAiLayer(fight::StrategyType_PVE);
}

TOUR_ENTRY("logic.fight.customSkillAi.CustomRoleSelect") {
    strategyPlayer();
    the<fight::CustomSkillAiManage>().openCustomSkillAiLayer(fight::StrategyType_PVE);
    player.tap("Panel_RoleHead.img_head4");
}

TOUR_ENTRY("logic.fight.customSkillAi.CustomRoleSelect#slot") {
    strategyPlayer();
    the<fight::CustomSkillAiManage>().openRoleSelectLayer(QKArray<int>{2, 4, 7, 11}, 2, nullptr);
}

TOUR_ENTRY("logic.fight.customSkillAi.CustomSkillCondition") {
    the<fight::CustomSkillAiManage>().openCustomSkillConditionLayer(nullptr);
}

TOUR_ENTRY("logic.fight.customSkillAi.CustomBloodChoseLayer") {
    the<fight::CustomSkillAiManage>().openBloodChoseLayer(data::textAt("CustomSkillCondition", 1), 35, nullptr);
}

// Over the editor, which stays dim beneath it without its back button.
TOUR_ENTRY("logic.fight.customSkillAi.CustomBloodChoseLayer#editor") {
    strategyPlayer();
    the<fight::CustomSkillAiManage>().openCustomSkillAiLayer(fight::StrategyType_PVE);
    player.waitFor("CustomSkillAiLayer");
    player.settle();
    the<fight::CustomSkillAiManage>().openBloodChoseLayer(data::textAt("CustomSkillCondition", 1), 35, nullptr);
}

}  // namespace
}  // namespace nf::test

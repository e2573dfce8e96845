#include "support/JourneySupport.h"

#include <cstdint>

#include "Server.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/fight/FightManager.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKWidget.h"

namespace nf::test {

void addCharacter(server::Server& server, const std::string& account, int level, const std::string& name) {
    auto& db = server.db();
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES (?, 1)", {account});
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    db.exec("INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, ?, 1, 77, ?, 0)",
            {id, name, std::int64_t{level}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300), (?, 5, 100)",
            {id, id, id});
}

bool enterTownAs(JourneyPlayer& player, std::string_view account) {
    constexpr int kNetBudget = 3000;  // frames: the stand-in's answers come over real sockets
    if (!player.loginAs(account)) return false;
    auto& connection = player.game().get<connection::CommonManager>();
    const bool complete =
        player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete", kNetBudget);
    player.settle();
    return complete;
}

void giveBagItems(server::Server& server, const std::string& account, const std::vector<std::pair<int, int>>& goods) {
    auto& db = server.db();
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    db.exec(
        "CREATE TABLE IF NOT EXISTS bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT "
        "NULL, PRIMARY KEY (account, item))");
    for (const auto& [item, count] : goods)
        db.exec("INSERT INTO bag_items VALUES (?, ?, ?)", {id, std::int64_t{item}, std::int64_t{count}});
}

bool scrollToTappable(JourneyPlayer& player, QKWidget& list, QKWidget& widget) {
    constexpr int kSteps = 16;
    const auto middleOf = [](const QKWidget& w) {
        return w.convertToWorldSpace({w.getSize().width / 2, w.getSize().height / 2});
    };
    const engine::Vec2 middle = middleOf(list);
    const float step = list.getSize().height / 3;
    for (int i = 0; i < kSteps && player.whyNotTappable(widget); ++i) {
        // A widget below the list's middle comes up as the content is dragged up; one above it, down.
        const bool below = middleOf(widget).y < middle.y;
        player.drag(middle, {middle.x, middle.y + (below ? step : -step)});
        player.settle();
    }
    return !player.whyNotTappable(widget);
}

bool skipFightToResult(JourneyPlayer& player, std::string_view resultScreen) {
    constexpr int kNet = 3000, kFight = 30 * 240;
    auto& fm = player.game().get<fight::FightManager>();
    if (!player.waitFor([&] { return fm.isFighting; }, "the fight", kNet)) return false;
    if (SceneManager::hasScene(SceneType::FIGHT)) {
        // The fight's scene plays it; skipping (its button shows only in some fight types) ends it at once.
        if (!player.waitFor("FightUiLayer", kNet)) return false;
        fm.setTiaoGuo();
    } else {
        player.game().get<LoadingService>().hideAllLoading();
        the<SceneManager>().changeScene(engine::ScenePtr(std::make_shared<BaseScene>()), {},
                                        QKSceneChangeType_PushBack);
        player.frames(2);
        fm.setTiaoGuo();
        fm.OnEnterFightScene();
    }
    if (!player.waitFor(resultScreen, kFight)) return false;
    const auto leave = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
    return player.waitFor(leave, "the result's buttons", kNet);
}

bool toastSays(const JourneyPlayer& player, std::string_view text) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return false;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* toast = dynamic_cast<ToastMessage*>(layer.get()))
            if (auto* label = toast->findOptional<QKLabel>("text"); label && label->getText() == text) return true;
    return false;
}

int sentCount(const JourneyPlayer& player, std::string_view name) {
    const std::string word = " " + std::string(name) + " (";
    int n = 0;
    for (const auto& line : player.lastMessages())
        if (line.find(" -> ") != std::string::npos && line.find(word) != std::string::npos) ++n;
    return n;
}

void grantTourHeroes() {
    constexpr int kTourHeroes[] = {4, 2, 7, 11, 12, 19, 20, 27, 28, 33, 34, 13};
    s2c::GET_ROLE list;
    list.rolelist.emplace();
    model::HeroGmId gmId = 9001;
    for (const int templateId : kTourHeroes) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId++;
        r.level = 20 + templateId % 7;
        r.curexp = 0;
        r.starlevel = templateId % 3;
        list.rolelist->push_back(r);
    }
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(list);
    auto& heroes = the<heroes::CardRoleManager>();
    the<connection::CommonManager>().setLoginCompleteState(true);
    heroes.unlockRefresh();
    heroes.refreshAllRolePower();
    protocol.dispatch(
        s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{9001, 4}, {9002, 1}, {9003, 3}, {9004, 7}}});
}

}  // namespace nf::test

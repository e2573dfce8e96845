/*
 * Stages the end of a server-computed battle. The scene's constructor lays down the battlefield,
 * and its first entry quiets the music, calls the manager's backInitSpeed and puts the result
 * layer on top. That layer fills two numbered panels once, in initUI, from what FightManager
 * holds, and its buttons hand control straight back to the same manager.
 */
#include "game/features/fight/BattleResultScene.h"

#include "engine/AudioPlayer.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/features/fight/FightResultScene.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleScene.h"
#include "game/fight/view/MapLayer.h"
#include "messages/fight.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::fight {

namespace {

ScreenRegistration<BattleResultLayer> battleResultLayerRegistration{std::string(BattleResultLayer::kPath)};

// The constant exists for its initializer: running the lambda during static initialization enters
// the factory under SceneType::BATTLERESULT, and the scene itself is built only when that factory
// is called.
const bool registered = [] {
    SceneManager::registerScene(std::string(SceneType::BATTLERESULT), [](const SceneData& data) {
        return engine::ScenePtr(std::make_shared<BattleResultScene>(data));
    });
    return true;
}();

}  // namespace

BattleResultScene::BattleResultScene(std::any data) : BaseScene(std::move(data)) {
    setClassName(std::string(kClassName));
    const FightManager& fights = the<FightManager>();
    addLayer(battlefieldLayer(BattleScene::GetMapID(fights.description(), &fights.modes)));
}

void BattleResultScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    // A later entry still runs the base handling but stops here, so a second result layer is never
    // stacked on the first.
    if (shown_) return;
    shown_ = true;
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    the<FightManager>().backInitSpeed();
    addLayer(makeLayer<BattleResultLayer>());
}

BattleResultLayer::BattleResultLayer() : BaseLayer(std::string(kLayout)) { setClassName("BattleResultLayer"); }

std::pair<BattleResultLayer::Player, BattleResultLayer::Player> BattleResultLayer::order(bool attackerWon,
                                                                                         Player attacker,
                                                                                         Player defender) {
    // With attackerWon false, attacker A and defender B come back as {B, A}.
    if (attackerWon) return {std::move(attacker), std::move(defender)};
    return {std::move(defender), std::move(attacker)};
}

std::optional<int> BattleResultLayer::faceOf(const Player& player) {
    // An icon of 0 or less counts as none: icon 0 with profession 5 gives 5. With neither value
    // the answer is empty and initUI leaves the head's picture alone.
    if (player.iconId && *player.iconId > 0) return player.iconId;
    return player.profession;
}

void BattleResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const FightManager& fights = the<FightManager>();
    const std::optional<FightResultInfo>& result = fights.fightResultInfo;
    // The sound follows fightResultInfo, while the order of the panels follows battleResult's win
    // flag. Only a recorded result of 0 plays the failure sound; an absent one plays the winning
    // sound.
    if (auto* audio = engine::AudioPlayer::current())
        audio->playEffect(result && result->result == 0 ? "sound/effect/fight_fail.mp3" : "sound/effect/fight_win.mp3");
    // An empty message stands in when no battle result is held, so the fields below can be read
    // without further checks. It must live as long as r, which may refer to it.
    const s2c::BATTLE_RESULT none;
    const s2c::BATTLE_RESULT& r = fights.battleResult ? *fights.battleResult : none;
    Player atk{r.atkName.value_or(""), r.atkHurt, r.atkHeadPicFrame, r.atkProfession, r.atkIcon};
    Player def{r.defName.value_or(""), r.defHurt, r.defHeadPicFrame, r.defProfession, r.defIcon};
    const auto [first, second] = order(r.win.value_or(false), std::move(atk), std::move(def));
    int i = 1;
    for (const Player* p : {&first, &second}) {
        // Panel names count from 1, so Panel_role1 takes the winner and Panel_role2 the other
        // player.
        QKWidget* panel = find("Panel_role" + std::to_string(i));
        auto* head = childByPath<QKImage>(*panel, "img_head");
        if (i == 2 && head) head->setFlipX(false);
        if (auto* name = childByPath<QKLabel>(*panel, "txt_name")) name->setText(p->name);
        if (auto* hurt = childByPath<QKLabel>(*panel, "txt_shanghai"))
            hurt->setText(p->hurt ? std::to_string(*p->hurt) : std::string());
        // A face without a row in the role table keeps the picture the layout gave the head.
        if (const auto face = faceOf(*p); face && head)
            if (const data::RoleRow* row = data::RoleData().objectByID(*face)) head->setTexture(row->getIconPath());
        if (head) kit::addFrameImg(*head, p->headPicFrame);
        ++i;
    }
}

void BattleResultLayer::registerEvents() {
    onClick("btn_fanhui", [this] { relayClickHandle(); });
    onClick("btn_jixu", [this] { leaveBtnHandle(); });
    onClick("btn_shtj", [this] { hurtCountClickHandle(); });
    ADD_KEYBOARD_CLOSE_LISTENER(*this, *ui());
}

void BattleResultLayer::relayClickHandle() { the<FightManager>().ReplayBattle(); }

void BattleResultLayer::leaveBtnHandle() { the<FightManager>().LeaveFight(); }

void BattleResultLayer::hurtCountClickHandle() { the<FightManager>().openBattleHurtCount(); }

}  // namespace nf::fight

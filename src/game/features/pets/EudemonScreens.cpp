// The openers of the pet screens and of the two pickers they use.
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/features/heroes/SkillDetailLayer.h"
#include "game/features/pets/EudemonExchangeLayer.h"
#include "game/features/pets/EudemonFreeListLayer.h"
#include "game/features/pets/EudemonListLayer.h"
#include "game/features/pets/EudemonMainLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/EudemonPanelLayer.h"
#include "game/features/pets/EudemonPreviewLayer.h"
#include "game/features/pets/PracticeEudemonSelect2.h"
#include "game/features/pets/RoleEudemonInfoLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"

namespace nf::pets {

namespace {

// A game without a player yet counts as switched off, so callers need no check of their own.
bool petsSwitchedOn() {
    const auto* player = Game::current().find<model::MainPlayer>();
    return player && player->getServerSwitchStatue(data::ServerSwitchType::Eudemon);
}

/// Where no level is configured for the line-up's pet, it opens with the pets themselves.
constexpr int kLineupPetLevelDefault = 0;

}  // namespace

// Returns null when pets are switched off, so a caller must test the result before using the
// screen. The screen is cached by its path and may carry values from an earlier opening, which is
// why setData runs on each call, before show.
BaseLayer* EudemonManager::OpemEudemonMainLayer(std::optional<std::int64_t> petId, std::optional<int> lineupType,
                                                bool display, std::optional<int> goodsId) {
    if (!petsSwitchedOn()) return nullptr;
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<EudemonMainLayer>(EudemonMainLayer::kPath,
                                                                          LayerMode::BlockAndGray, LayerTween::Tween1);
    screen.setData(petId, lineupType, display, goodsId);
    alerts.show();
    return &screen;
}

// The panel is a cached screen too: loadData replaces the pet, tab and line-up type of the
// previous opening before it is shown.
void EudemonManager::OpemEudemonTrainingLayer(std::int64_t petId, int tab, int lineupType) {
    auto& alerts = the<AlertManager>();
    auto& panel = alerts.addLayerToQueueAndCacheByFile<EudemonPanelLayer>(EudemonPanelLayer::kPath,
                                                                          LayerMode::BlockAndGray, LayerTween::Tween1);
    panel.loadData(petId, tab, lineupType);
    alerts.show();
}

// Shares the training panel; the tab argument alone decides which page comes up.
void EudemonManager::OpemEudemonXunHuaLayer(std::int64_t petId, int tab, int lineupType) {
    OpemEudemonTrainingLayer(petId, tab, lineupType);
}

void EudemonManager::openSkillInfo(int skillId) {
    // The skill buttons pass 0 when their id can't be read as a number, so 0 and ids without a
    // table row end here quietly, before a popup is queued.
    if (skillId == 0 || !data::db().GetSkillBaseInfo(skillId)) return;
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerToQueueAndCacheByFile<heroes::SkillDetailLayer>(
        heroes::SkillDetailLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    popup.loadData(0, skillId, 1);
    alerts.show();
}

// Built anew on each call rather than cached, because template and quality are constructor
// arguments and the layer draws itself just once.
void EudemonManager::openPreviewLayer(int templateId, int quality) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<EudemonPreviewLayer>(templateId, quality), LayerMode::BlockAndGrayClose,
                    LayerTween::Tween1);
    alerts.show();
}

// Two gates, each with its own message: the player's level first, then the server switch. A player
// who fails both sees the level message.
void EudemonManager::openRoleEudemonInfoLayer(int lineupType) {
    const int level = data::FunctionOpenConfigure().getOpenLevel(kLineupPetFunction).value_or(kLineupPetLevelDefault);
    const auto* player = Game::current().find<model::MainPlayer>();
    // With no level configured the bound is 0, so the level gate then stops just a missing player
    // or a negative level. With a bound of 30, level 29 is refused and level 30 passes.
    if (!player || player->getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_level_unlock"), level).value_or(""));
        return;
    }
    if (!petsSwitchedOn()) {
        toastMessage(data::text("Eudemon_tips_6"));
        return;
    }
    auto& alerts = the<AlertManager>();
    auto& list = alerts.addLayerToQueueAndCacheByFile<RoleEudemonInfoLayer>(RoleEudemonInfoLayer::kPath,
                                                                            LayerMode::BlockAndGray, LayerTween::None);
    list.setData(lineupType);
    alerts.show();
}

// A switched-off feature is ignored without a message here, unlike in openRoleEudemonInfoLayer.
void EudemonManager::openEudemonListLayer() {
    if (!petsSwitchedOn()) return;
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(EudemonListLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void EudemonManager::openEudemonFreeListLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(EudemonFreeListLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void EudemonManager::openEudemonExchangeLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(EudemonExchangeLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

// Offers the owned pets except otherId, the one the caller already holds, so the same pet can't be
// picked twice. The picked id goes to onPick, which may be empty.
void EudemonManager::openEudemonListExchangeLayer(std::int64_t otherId, int side,
                                                  std::function<void(std::int64_t)> onPick) {
    auto picker = makeLayer<PracticeEudemonSelect2>(side);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    // Sorting works on the manager's own list, so the copy built below starts in that order before
    // onDutyFirst arranges it.
    sortLevelList(eudemonList);
    PetList others;
    for (const PetPtr& pet : eudemonList)
        if (pet->getId() != otherId) others.push(pet);
    // The callback is handed to the picker itself; a strong pointer in it could make the picker
    // keep itself alive.
    const std::weak_ptr<PracticeEudemonSelect2> weak = picker;
    picker->initDate(onDutyFirst(others), data::text("Eudemon_tips_7"),
                     [weak, onPick = std::move(onPick)](std::int64_t id) {
                         // The caller hears of the choice before the picker leaves.
                         if (onPick) onPick(id);
                         if (auto p = weak.lock()) p->moveOut();
                     });
    alerts.show();
}

// Lists template ids of heroes who may train a pet: those outside the line-up, best first, with
// the current trainer in front. The line-up holds gm ids while the result holds template ids, so
// each hero is looked up to compare. Say heroes 3, 7 and 9 are owned, 7 trains and stands in the
// line-up, and 9 has a higher quality than 3: the filter leaves 3 and 9, the sort gives 9, 3, and
// the result is 7, 9, 3.
QKArray<int> EudemonManager::trainerCandidates(model::HeroGmId trainer, int lineupType) {
    auto& heroes = the<model::CardRoleManager>();
    const auto lineup = model::heroSources().lineup(lineupType);
    QKArray<int> ids;
    for (const int templateId : heroes.cardRoleList)
        if (const auto hero = heroes.getRoleById(templateId))
            if (std::find(lineup.begin(), lineup.end(), hero->gmId) == lineup.end()) ids.push(templateId);
    if (ids.length() > 1)
        ids.sort([&heroes](int a, int b) {
            // Both lookups find a hero, since an id was pushed above just when its lookup did.
            const auto x = heroes.getRoleById(a), y = heroes.getRoleById(b);
            if (x->quality != y->quality) return x->quality > y->quality;
            if (x->getpower() != y->getpower()) return x->getpower() > y->getpower();
            // Equal quality and power fall back to the higher template id, which keeps the order
            // the same from one opening to the next.
            return a > b;
        });
    // The current trainer comes first, also when he stands in the line-up.
    if (const auto current = trainer != 0 ? heroes.getRoleByGmid(trainer) : nullptr) {
        // Removed first so that a trainer outside the line-up, already in the list, doesn't appear
        // twice.
        ids.removeObject(current->id);
        ids.pushFront(current->id);
    }
    return ids;
}

// Picks a trainer for one pet and sends the choice to the server. Hero id 0 stands for no trainer.
void EudemonManager::openEudemonRoleSelectLayer(std::int64_t petId, model::HeroGmId trainer, int lineupType) {
    // The pet's trainer is the marked hero, 0 when it has none.
    auto picker = makeLayer<guild_practice::PracticeRoleSelect2>(0, trainer);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    const std::weak_ptr<guild_practice::PracticeRoleSelect2> weak = picker;
    picker->initDate(trainerCandidates(trainer, lineupType), data::text("Eudemon_tips"),
                     [weak, petId](const std::shared_ptr<model::CardRole>& hero) {
                         auto& pets = the<EudemonManager>();
                         // Looked up again at the moment of choosing, because the pet may have
                         // changed or gone since the picker opened.
                         const PetPtr pet = pets.getEudemonById(petId);
                         // With trainer 42, choosing 42 sends 0 and choosing 57 sends 57; a null
                         // hero sends 0 as well.
                         model::HeroGmId id = hero ? hero->gmId : 0;
                         // Choosing the pet's own trainer dismisses him.
                         if (pet && id == pet->getTrainingRoleId()) id = 0;
                         if (auto p = weak.lock()) p->moveOut();
                         pets.sendSetEudemonRole(petId, id);
                     });
    alerts.show();
}

}  // namespace nf::pets

// The openers of the heart-method, destiny, forging, potential-practice and swap screens: each builds its screen,
// hands it what it shows and shows it.
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/growth/BodyGrowthScreens.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/TianMingScreens.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/growth/XinFaMainLayer.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/growth/XinFaPanelLayer.h"
#include "game/features/growth/XinFaZhihuanLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKPanel.h"

namespace nf::growth {

namespace {

/// The template ids of heroes named by instance id (the hero screens page through template ids).
QKArray<int> templatesOf(const std::vector<model::HeroGmId>& gmIds) {
    // The order of the instance ids is kept, but an id that resolves to no hero is skipped, so the
    // result can be shorter than the input and positions in the two lists need not match. Three
    // ids with an unknown second one give two template ids.
    QKArray<int> list;
    auto& heroes = the<model::CardRoleManager>();
    for (const model::HeroGmId gm : gmIds)
        if (const auto hero = heroes.getRoleByGmid(gm)) list.push(hero->id);
    return list;
}

}  // namespace

// ---- heart methods -------------------------------------------------------------------------------------------------

void XinFaManager::openXinFaMainLayer(std::int64_t instanceId, int origin) {
    // addLayerByFile hands back the new screen, so it can take its data in the same expression.
    // show() comes last, when the screen already knows the instance and the origin.
    alerts()
        .addLayerByFile<XinFaMainLayer>(XinFaMainLayer::kPath, LayerMode::BlockAndGray, LayerTween::None)
        .loadData(instanceId, origin);
    alerts().show();
}

void XinFaManager::openForHero(model::HeroGmId gmId) {
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    // An id without a hero opens nothing and shows no message.
    if (!hero) return;
    const XinFaArray free = getAllUnEquippedXinFa();
    // Only a hero who wears none while no free one is left gets the message instead of the screen.
    // A hero who wears one can open it even with an empty free list.
    if (!hero->xinfa && free.empty()) {
        toastMessage(data::text("XinFa_none_to_wear"));
        return;
    }
    auto& layer =
        alerts().addLayerByFile<XinFaMainLayer>(XinFaMainLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    // The worn one is shown if there is one, otherwise an entry of the free list stands in. The
    // dereference relies on the return above: when hero->xinfa is null, free holds at least one
    // entry here, so that check must stay ahead of this line.
    layer.loadData(hero->xinfa ? hero->xinfa->instanceId : (*free.objectAt(1))->instanceId, PlayPanelLayer);
    layer.setHero(gmId);
    // The free ones are offered as a choice only to a hero who wears none; otherwise the screen
    // gets the worn instance and the hero.
    if (!hero->xinfa) layer.setChoice(free);
    alerts().show();
}

void XinFaManager::openEquipOperationLayer(std::int64_t instanceId, int selectType, int origin) {
    alerts()
        .addLayerByFile<XinFaPanelLayer>(XinFaPanelLayer::kPath, LayerMode::BlockAndGray, LayerTween::None)
        .loadData(instanceId, selectType, origin);
    alerts().show();
}

void XinFaManager::openXinFaZhiHuanLayer(std::optional<std::int64_t> selectId) {
    auto& layer =
        alerts().addLayerByFile<XinFaZhihuanLayer>(XinFaZhihuanLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts().show();
    // The selection is applied after show(), unlike the data of the other screens. The optional
    // itself is tested, not the number, so a given id of 0 would still be passed on.
    if (selectId) layer.setSelectId(*selectId);
}

// ---- destiny stones ------------------------------------------------------------------------------------------------

void TianMingManager::openTianMingListSelectLayer(int shape, int slot, model::HeroGmId hero) {
    const StoneArray candidates = freeStonesOfShape(shape);
    // The panel works as a toggle per slot, and the cast gives null when none is open. With the
    // panel open for slot 2, another call for slot 2 closes it and sets pos back to 0, while a
    // call for slot 3 replaces it and sets pos to 3. A pos left from earlier does no harm without
    // a panel, since both conditions must hold.
    auto* open = dynamic_cast<TianMingSelect*>(alerts().getLayerByName(TianMingSelect::kPath));
    if (open && pos == slot) {
        pos = 0;
        open->moveOut();
        return;
    }
    // The old panel goes before its successor is added under the same path, which is also the name
    // the lookup above uses.
    if (open) alerts().closeLayer(*open);
    pos = slot;
    auto& layer = alerts().addLayerByFile<TianMingSelect>(TianMingSelect::kPath, LayerMode::Block);
    layer.initDate(candidates, slot, hero);
    alerts().show();
    // The destiny screen below stays usable while the panel is open.
    if (auto* block = layer.blockUI()) block->setTouchEnabled(false);
}

void TianMingManager::openTianMingLayer(model::HeroGmId hero, const std::vector<model::HeroGmId>& heroList,
                                        int lineupType) {
    auto& layer = alerts().addLayerByFile<RoleTianMingLayer>(RoleTianMingLayer::kPath);
    // The paging list is turned into template ids, while the hero shown stays an instance id in
    // loadData. The two kinds of number must not be mixed up.
    layer.setRoleList(templatesOf(heroList));
    layer.loadData(hero, lineupType);
    alerts().show();
}

void TianMingManager::openTianMingBagLayer() {
    alerts().addLayerByFile<TianMingBag>(TianMingBag::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts().show();
}

void TianMingManager::openTianMingShengJiLayer(std::int64_t stone) {
    alerts()
        .addLayerByFile<TianMingShengJiLayer>(TianMingShengJiLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1)
        .loadData(stone);
    alerts().show();
}

void TianMingManager::openTianMingJiaChengLayer(model::HeroGmId hero) {
    alerts()
        .addLayerByFile<TianMingShuXingLayer>(TianMingShuXingLayer::kPath, LayerMode::BlockAndGrayClose,
                                              LayerTween::Tween1)
        .loadData(hero);
    alerts().show();
}

// ---- forging, potential practice, the swap -------------------------------------------------------------------------

void LianTiManager::openLianTiLayer(model::HeroGmId hero) {
    alerts().addLayerByFile<RoleLianTiLayer>(RoleLianTiLayer::kPath, LayerMode::BlockAndGray).loadData(hero);
    alerts().show();
}

void LianTiManager::openEquipChangeLayer() {
    // This opener passes no hero, line-up type or role list; the one of XiaKeExchangeManager gives
    // the same screen the last two.
    alerts().addLayerByFile<RoleEquipChangeLayer>(RoleEquipChangeLayer::kPath, LayerMode::BlockAndGray,
                                                  LayerTween::Tween1);
    alerts().show();
}

void QianXiuManager::openQianXiuLayer(model::HeroGmId hero, const QKArray<model::HeroGmId>& roleList, int fightType) {
    auto& layer = alerts().addLayerToQueueAndCacheByFile<RoleQianXiuLayer>(RoleQianXiuLayer::kPath);
    // Data and role list are set again on every opening, so nothing here depends on what a screen
    // kept in the cache still holds.
    layer.loadData(hero, fightType);
    // templatesOf takes a std::vector, hence the copy out of the QKArray.
    std::vector<model::HeroGmId> list;
    for (const model::HeroGmId gm : roleList) list.push_back(gm);
    layer.setRoleList(templatesOf(list));
    alerts().show();
}

void XiaKeExchangeManager::openEquipChangeLayer(int lineupType, const QKArray<int>& roleList) {
    auto& layer = alerts().addLayerByFile<RoleEquipChangeLayer>(RoleEquipChangeLayer::kPath, LayerMode::BlockAndGray,
                                                                LayerTween::Tween1);
    // No single hero is named, so 0 goes in as the hero id. The role list is passed on without
    // templatesOf and must therefore already hold template ids.
    layer.loadData(0, lineupType);
    layer.setRoleList(roleList);
    alerts().show();
}

}  // namespace nf::growth

// The hero manager's screen openers, kept beside the screens they open: each builds or fetches its screen, hands it
// what it shows and shows it.
#include "game/common/AlertManager.h"
#include "game/features/heroes/FateDetail.h"
#include "game/features/heroes/MainPlayerRoleShuxing.h"
#include "game/features/heroes/MainRoleStarUp.h"
#include "game/features/heroes/MainSkillListLayer.h"
#include "game/features/heroes/MeridianLayer.h"
#include "game/features/heroes/RoleAttributeDetail.h"
#include "game/features/heroes/RoleBreakResultLayer.h"
#include "game/features/heroes/RoleBreakResultNewLayer.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/features/heroes/RoleReNameLayer.h"
#include "game/features/heroes/RoleSimpleInfoLayer.h"
#include "game/features/heroes/RoleSkillListLayer.h"
#include "game/features/heroes/RoleStarUpPreviewLayer.h"
#include "game/features/heroes/RoleTransferLayer.h"
#include "game/features/heroes/SkillDetailLayer.h"
#include "game/features/heroes/TrainLayerBreakLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::model {

namespace {

constexpr int kMainFightType = 1;

AlertManager& alerts() { return the<AlertManager>(); }

// The common way to open a screen: the caller fills the returned layer with its data and only then
// calls show(). Leaving the tween out gives Tween1, whereas passing std::nullopt hands an empty
// value on, as the meridian and transfer screens do.
template <class T>
T& queued(std::string_view path, LayerMode mode, std::optional<LayerTween> tween = LayerTween::Tween1) {
    return alerts().addLayerToQueueAndCacheByFile<T>(path, mode, tween);
}

}  // namespace

// Opens the hero among the main line-up's pages. No sort type is given, so the list keeps the
// current one.
void CardRoleManager::openRoleInfo(HeroGmId gmId, const std::function<void()>& callback) {
    openRoleInfoByFightType(gmId, kMainFightType, callback);
}

// An unknown instance id returns before the callback, so the callback runs only when the screen is
// going to open.
void CardRoleManager::openRoleInfoByFightType(HeroGmId gmId, int fightType, const std::function<void()>& callback,
                                              std::optional<int> sortType) {
    const HeroPtr hero = getRoleByGmid(gmId);
    if (!hero) return;
    // Runs before the list is built, so a change it makes to the heroes or their sorting is
    // already reflected in the pages.
    if (callback) callback();
    QKArray<int> list = getSortStrategy(fightType, sortType);
    // The list holds template ids, so the hero is searched by id and not by gmId. The place means
    // something only together with this very list, which is why both are passed on.
    const int place = list.indexOf(hero->id);
    queued<heroes::RoleInfoLayer>(heroes::RoleInfoLayer::kPath, LayerMode::BlockAndGray)
        .loadSelfData(place, fightType, list);
    alerts().show();
}

// The place must refer to the list built here from the main line-up and the current sort type. The
// callback runs first, even when the list turns out empty and nothing opens.
void CardRoleManager::openRoleInfoByIndex(int place, const std::function<void()>& callback) {
    if (callback) callback();
    QKArray<int> list = getSortStrategy(kMainFightType);
    if (list.empty()) return;
    queued<heroes::RoleInfoLayer>(heroes::RoleInfoLayer::kPath, LayerMode::BlockAndGray)
        .loadSelfData(place, std::nullopt, list);
    alerts().show();
}

// Shows a hero the player need not own, using a level 1 copy built from the template and never
// filed in the manager. A star level of 0 or less leaves the copy's own star level alone.
void CardRoleManager::openCodexRole(int templateId, int starLevel) {
    auto copy = std::make_shared<CardRole>(templateId);
    copy->setLevel(1);
    if (starLevel > 0) copy->setStarlevel(starLevel);
    // Totals are computed after level and star are set, so that they include both.
    copy->updateTotalAttr();
    auto& layer = queued<heroes::RoleInfoLayer>(heroes::RoleInfoLayer::kPath, LayerMode::BlockAndGray);
    layer.loadOtherData(copy);
    // Set after loading and before show(), so the layer has the flag when it is displayed.
    layer.bShowTuPu = true;
    alerts().show();
}

// A null hero opens nothing. The hero, the owner's name and the pages are moved into the call, so
// this method keeps no share of them.
void CardRoleManager::openOtherRoleInfo(std::shared_ptr<CardRole> copy, std::string ownerName,
                                        std::vector<std::shared_ptr<CardRole>> pages) {
    if (!copy) return;
    queued<heroes::RoleInfoLayer>(heroes::RoleInfoLayer::kPath, LayerMode::BlockAndGray)
        .loadOtherData(std::move(copy), std::move(ownerName), std::move(pages));
    alerts().show();
}

// Adds the layer without calling show() and returns it, leaving the rest to the caller. The power
// from before the upgrade has to be supplied, since by now the hero may already hold the new
// value.
LayerPtr CardRoleManager::openRoleUpLayer(int kind, HeroGmId gmId, long long powerBefore) {
    auto layer = makeLayer<heroes::RoleBreakResultNewLayer>(kind, gmId, powerBefore);
    alerts().addLayer(layer, LayerMode::Block, LayerTween::None);
    return layer;
}

void CardRoleManager::openRoleSimpleInfo(int templateId) {
    queued<heroes::RoleSimpleInfoLayer>(heroes::RoleSimpleInfoLayer::kPath, LayerMode::BlockAndGrayClose)
        .loadData(templateId);
    alerts().show();
}

// An absent level is passed on as absent; choosing one is left to the detail layer.
void CardRoleManager::openSkillInfo(int heroId, int skillId, std::optional<int> level) {
    queued<heroes::SkillDetailLayer>(heroes::SkillDetailLayer::kPath, LayerMode::BlockAndGrayClose)
        .loadData(heroId, skillId, level);
    alerts().show();
}

// Made anew at each opening instead of going through queued, because the flag is a constructor
// argument and depends on this hero's quality.
void CardRoleManager::openRoleSkillListLayer(HeroGmId gmId) {
    auto layer = makeLayer<heroes::RoleSkillListLayer>(skillListFlag(gmId));
    layer->loadData(gmId);
    alerts().addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts().show();
}

// Same steps as openRoleSkillListLayer, with the flag again taken from the hero being shown.
void CardRoleManager::openMainSkillListLayer(HeroGmId gmId) {
    auto layer = makeLayer<heroes::MainSkillListLayer>(skillListFlag(gmId));
    layer->loadData(gmId);
    alerts().addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts().show();
}

void CardRoleManager::openFateDetail(HeroGmId gmId) {
    queued<heroes::FateDetail>(heroes::FateDetail::kPath, LayerMode::BlockAndGrayClose).loadData(gmId);
    alerts().show();
}

void CardRoleManager::openMoreAttr(HeroGmId gmId) {
    queued<heroes::RoleAttributeDetail>(heroes::RoleAttributeDetail::kPath, LayerMode::BlockAndGrayClose)
        .loadData(gmId);
    alerts().show();
}

void CardRoleManager::openRoleReName(HeroGmId gmId) {
    queued<heroes::RoleReNameLayer>(heroes::RoleReNameLayer::kPath, LayerMode::BlockAndGray).loadData(gmId);
    alerts().show();
}

void CardRoleManager::openTrainLayer(HeroGmId gmId) {
    queued<heroes::MeridianLayer>(heroes::MeridianLayer::kPath, LayerMode::BlockAndGray, std::nullopt).loadData(gmId);
    alerts().show();
}

// Unlike openTrainLayer, this hands over the fight type and the caller's own list of template ids.
void CardRoleManager::openTrainLayerNew(HeroGmId gmId, const QKArray<int>& list, int fightType) {
    auto& layer = queued<heroes::MeridianLayer>(heroes::MeridianLayer::kPath, LayerMode::BlockAndGray, std::nullopt);
    layer.loadData(gmId, fightType);
    layer.setRoleList(list);
    alerts().show();
}

void CardRoleManager::openRoleBreakResultLayer(HeroGmId gmId) {
    queued<heroes::RoleBreakResultLayer>(heroes::RoleBreakResultLayer::kPath, LayerMode::BlockAndGray).loadData(gmId);
    alerts().show();
}

// With no list from the caller, the screen gets the manager's whole display order.
void CardRoleManager::openRoleTransferLayer(HeroGmId gmId) {
    auto& layer =
        queued<heroes::RoleTransferLayer>(heroes::RoleTransferLayer::kPath, LayerMode::BlockAndGray, std::nullopt);
    layer.loadData(gmId);
    layer.setRoleList(cardRoleList);
    alerts().show();
}

// The variant for a caller with its own list, for example one line-up's order, which replaces
// cardRoleList here.
void CardRoleManager::openRoleTransferLayerNew(HeroGmId gmId, const QKArray<int>& list, int fightType) {
    auto& layer =
        queued<heroes::RoleTransferLayer>(heroes::RoleTransferLayer::kPath, LayerMode::BlockAndGray, std::nullopt);
    layer.loadData(gmId, fightType);
    layer.setRoleList(list);
    alerts().show();
}

// The data is loaded before the layer is added, so it is never queued empty.
void CardRoleManager::openTrainLayerBreakLayer(HeroGmId gmId) {
    auto layer = makeLayer<heroes::TrainLayerBreakLayer>();
    layer->loadData(gmId);
    alerts().addLayer(layer, LayerMode::BlockAndGray);
    alerts().show();
}

// Takes the hero object itself rather than an instance id, so no lookup is made and the caller
// must already hold the hero.
void CardRoleManager::openMainPlayerShuxingLayer(const HeroPtr& hero) {
    auto layer = makeLayer<heroes::MainPlayerRoleShuxing>();
    layer->setCardRole(hero);
    alerts().addLayer(layer, LayerMode::BlockAndGray);
    alerts().show();
}

// Nothing is handed over: this opener has no hero to pass and the layer is built without
// arguments.
void CardRoleManager::openMainRoleStarUpLayer() {
    alerts().addLayer(makeLayer<heroes::MainRoleStarUp>(), LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts().show();
}

void CardRoleManager::openRoleStarUpPreview(HeroGmId gmId) {
    queued<heroes::RoleStarUpPreviewLayer>(heroes::RoleStarUpPreviewLayer::kPath, LayerMode::BlockAndGray)
        .SetData(gmId);
    alerts().show();
}

}  // namespace nf::model

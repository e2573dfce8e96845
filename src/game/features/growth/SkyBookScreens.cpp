// The sky-book manager's screen openers: each builds its screen, hands it what it shows and shows it.
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/growth/BibleExchangeLayer.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianShuBaoShiLayer.h"
#include "game/features/growth/TianShuCanWuLayer.h"
#include "game/features/growth/TianZhuJieLayer.h"
#include "game/features/growth/TianshuChongzhuLayer.h"
#include "game/features/growth/TianshuMainLayer.h"
#include "game/features/growth/TianshuTupoLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::growth {

namespace {

// Adds the layer and gives it its book, but leaves alerts().show() to the caller, which can still
// set a tab, a hero or a book list on the returned layer before it is shown. T needs a loadData
// that takes the instance id alone.
template <class T>
T& opened(std::string_view path, std::int64_t instanceId) {
    // Blocking: over the hero's screen, the bag or the book it stands on the stacked veil and goes out of sight under
    // what opens over it, where the screen beneath showed undimmed and two frames stood together.
    auto& layer = alerts().addLayerByFile<T>(path, LayerMode::Block);
    layer.loadData(instanceId);
    return layer;
}

}  // namespace

void SkyBookManager::openTianshuMainLayer(std::int64_t instanceId, int tab) {
    opened<TianshuMainLayer>(TianshuMainLayer::kPath, instanceId).setTag(tab);
    alerts().show();
}

// Ends in one of three ways: the hero's own book, a choice among other books when the hero wears
// none, or a toast when there is no book to offer. An unknown hero opens nothing.
void SkyBookManager::openForHero(model::HeroGmId gmId) {
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    if (!hero) return;
    if (hero->bible) {
        auto& layer = opened<TianshuMainLayer>(TianshuMainLayer::kPath, hero->bible->instanceId);
        layer.setHero(gmId);
        alerts().show();
        return;
    }
    // Kind 0 applies no filter by kind. Worn books are in the list too, ahead of the unworn ones,
    // so the book shown first may belong to another hero.
    const BookList choice = GetAllEquipInWarSideFirst(0);
    if (choice.empty()) {
        toastMessage(data::text("SkyBook_none_to_wear"));
        return;
    }
    // The empty check above has to come first, because the entry is dereferenced here without a
    // test of its own.
    auto& layer = opened<TianshuMainLayer>(TianshuMainLayer::kPath, (*choice.objectAt(1))->instanceId);
    layer.setHero(gmId);
    layer.setBookChoice(choice);
    alerts().show();
}

void SkyBookManager::openTupoLayer(std::int64_t instanceId) {
    opened<TianshuTupoLayer>(TianshuTupoLayer::kPath, instanceId);
    alerts().show();
}

void SkyBookManager::openCanWuLayer(std::int64_t instanceId) {
    opened<TianShuCanWuLayer>(TianShuCanWuLayer::kPath, instanceId);
    alerts().show();
}

void SkyBookManager::OpenZhuJieLayer(std::int64_t instanceId) {
    opened<TianZhuJieLayer>(TianZhuJieLayer::kPath, instanceId);
    alerts().show();
}

void SkyBookManager::openChongzhuLayer(std::int64_t instanceId) {
    opened<TianshuChongzhuLayer>(TianshuChongzhuLayer::kPath, instanceId);
    alerts().show();
}

// Does not go through opened(): this layer is added by the queue-and-cache call, and its loadData
// also needs the hole.
void SkyBookManager::openGemLayer(std::int64_t instanceId, int hole) {
    alerts().addLayerToQueueAndCacheByFile<TianShuBaoShiLayer>(TianShuBaoShiLayer::kPath).loadData(instanceId, hole);
    alerts().show();
}

void SkyBookManager::openExchange(std::optional<std::int64_t> selectId) {
    auto& layer = alerts().addLayerByFile<BibleExchangeLayer>(BibleExchangeLayer::kPath, LayerMode::BlockAndGray,
                                                              LayerTween::Tween1);
    // Without an id the layer keeps its own initial selection.
    if (selectId) layer.setSelectId(*selectId);
    alerts().show();
}

}  // namespace nf::growth

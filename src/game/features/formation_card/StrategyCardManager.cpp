/*
 * Keeps the player's formation cards and the record of which card each line-up type wears, sends
 * the change requests and applies the replies. A dressing is held twice, as an instance id in
 * strategyInfo and as a flag on the card itself, and the reply handlers must keep both in step,
 * because some queries read one and some the other. The cards have to arrive before the dressings
 * that name them. Events go out after the state has changed, so a listener can simply read the
 * manager again.
 */
#include "game/features/formation_card/StrategyCardManager.h"

#include <algorithm>
#include <cstdlib>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/bag/BagPieceMergeResult.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/formation_card.h"

namespace nf::formation_card {

namespace {

// These two types are partners: dressing a card on one takes the same card off the other, as
// onDressing does.
constexpr int kDoubleTeam1 = 10, kDoubleTeam2 = 11;

// Gives 11 for 10 and 10 for 11; any other type has no partner, and the caller then skips the
// partner step.
std::optional<int> partnerOf(int type) {
    if (type == kDoubleTeam1) return kDoubleTeam2;
    if (type == kDoubleTeam2) return kDoubleTeam1;
    return std::nullopt;
}

}  // namespace

StrategyCardManager::StrategyCardManager() {
    addProto(&StrategyCardManager::onCards);
    addProto(&StrategyCardManager::onDressings);
    addProto(&StrategyCardManager::onCardUpdate);
    addProto(&StrategyCardManager::onDressing);
    addProto(&StrategyCardManager::onSale);
    addProto(&StrategyCardManager::onExchange);
}

void StrategyCardManager::restart() {
    // Cards are disposed while the array still holds them. strategyInfo is emptied along with
    // them, since its ids would otherwise name cards that are gone.
    for (const CardPtr& card : cards_) card->dispose();
    cards_ = {};
    strategyInfo.clear();
}

// --- requests ---------------------------------------------------------------------------------------------------

void StrategyCardManager::sendIntensifyMsg(std::int64_t instanceId, int itemId) {
    showLoading();
    send(c2s::BATTLE_ARRAY_INTENSIFY_REQUEST{instanceId, itemId});
}

void StrategyCardManager::sendStarUpMsg(std::int64_t instanceId) {
    showLoading();
    send(c2s::BATTLE_ARRAY_STAR_UP_REQUEST{instanceId});
}

void StrategyCardManager::sendChangePositionMsg(std::int64_t instanceId, std::vector<int> cells) {
    showLoading();
    send(c2s::CHANGE_POSITION_REQUEST{instanceId, std::move(cells)});
}

void StrategyCardManager::sendRemixingMsg(int pieceItemId) {
    const double pieces = data::BattleArrayData().getComposeNumByPieceId(pieceItemId);
    // Stops before the veil goes up: with no request sent there would be no reply to lift it. A
    // compose number of zero or less skips the bag check and leaves the answer to the server.
    if (pieces > 0 && the<model::BagManager>().tellShort(pieceItemId, static_cast<std::int64_t>(pieces))) return;
    showLoading();
    send(c2s::COMPOSE_REQUEST{pieceItemId});
}

void StrategyCardManager::sendDeduceMsg(std::int64_t instanceId, int slot, int itemId, int count) {
    showLoading();
    send(c2s::BATTLE_ARRAY_DEDUCE{instanceId, slot, itemId, count});
}

void StrategyCardManager::sendDressHandleMsg(std::int64_t instanceId, int strategyType) {
    showLoading();
    send(c2s::EQUIP_BATTLE_ARRAY_REQUEST{instanceId, strategyType});
}

void StrategyCardManager::sendUnDressHandleMsg(int strategyType) {
    showLoading();
    send(c2s::UN_EQUIP_BATTLE_ARRAY_REQUEST{strategyType});
}

void StrategyCardManager::sendShenYanMsg(std::int64_t instanceId, int slot) {
    showLoading();
    send(c2s::BATTLE_ARRAY_RESEARCH{instanceId, slot});
}

void StrategyCardManager::sendSaleBattleArrayMsg(std::int64_t instanceId) {
    showLoading();
    send(c2s::SALE_BATTLE_ARRAY_REQUEST{instanceId});
}

void StrategyCardManager::requestZhihuan(std::int64_t instanceId, int targetId, int price) {
    showLoading();
    send(c2s::BATTLE_ARRAY_EXCHANGE_REQUEST{instanceId, targetId, price});
}

// --- the server's word --------------------------------------------------------------------------------------------

CardPtr StrategyCardManager::addCard(const s2c::BattleArrayInfo& info) {
    // Appending keeps arrival order, which the places used by getCardIndexByGmid and
    // getCardByIndex rest on.
    auto card = model::cardFromRecord(info);
    cards_.push(card);
    return card;
}

void StrategyCardManager::onCards(const s2c::BATTLE_ARRAY_REPONSE& message) {
    hideLoading();
    // Adds to what is there and does not empty it first; clearing is left to restart. A reply
    // without a list adds nothing.
    for (const auto& info : message.info.value_or(std::vector<s2c::BattleArrayInfo>{})) addCard(info);
}

void StrategyCardManager::onDressings(const s2c::BATTLE_ARRAY_DATA_REPONSE& message) {
    for (const auto& d : message.data.value_or(std::vector<s2c::BattleArrayDress>{})) {
        const int type = d.type.value_or(0);
        const CardPtr card = getStrategyCardByGmid(d.instanceId.value_or(0));
        // The id must already belong to a card from onCards. An entry for an unknown card or a
        // type of zero or less is dropped, not kept for later.
        if (!card || type <= 0) continue;
        // Both records are written together: strategyInfo answers which card a type wears, the
        // card's flag answers which types wear it.
        strategyInfo[type] = card->getGmId();
        card->dressCard(type);
    }
}

void StrategyCardManager::onCardUpdate(const s2c::SINGLE_BATTLE_ARRAY_REPONSE& message) {
    // Lifted before the checks below, so that a reply without usable content does not leave the
    // veil up.
    hideLoading();
    if (!message.info) return;
    const auto& info = *message.info;
    const int operation = message.type.value_or(0);
    // Only an add creates a card. The other operations change the existing object in place, so
    // screens holding the same CardPtr see the new values without fetching it again.
    if (operation == handleAdd) {
        addCard(info);
        bag::BagPieceMergeResult::open(info.itemId.value_or(0));
    } else {
        const CardPtr card = getStrategyCardByGmid(info.instanceId.value_or(0));
        if (!card) return;
        switch (operation) {
            case handleIntensify:
                // Each operation hands applyCardRecord its own set of letters; a new operation
                // needs a case here or its record is not applied.
                model::applyCardRecord(*card, info, {'L'});
                break;
            case handleStarUp:
                model::applyCardRecord(*card, info, {'S', 'P', 'Z', 'R'});
                break;
            case handleChangePos:
                model::applyCardRecord(*card, info, {'P', 'F'});
                break;
            case handDeduce:
                model::applyCardRecord(*card, info, {'D'});
                break;
            case handleExchange:
                model::applyCardRecord(*card, info, {'L', 'S', 'P', 'D', 'R', 'E', 'Z'});
                break;
            case handleShenyan:
                model::applyCardRecord(*card, info, {'S', 'R', 'E', 'Z'});
                break;
            default:
                break;
        }
    }
    // Sent last so that listeners read the updated card. An unlisted operation on a known card
    // still gets here, while a reply without a record or for an unknown card has returned earlier
    // without an event.
    dispatch(UpdateStrategyCardMessage, operation, info.itemId.value_or(0));
}

// Moves a type from the card it held to the card the reply names, in both the flags and
// strategyInfo. For example, if type 1 wears card 7 and a dress reply names card 9, card 7 loses
// its flag, card 9 gains it and strategyInfo[1] becomes 9.
void StrategyCardManager::onDressing(const s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE& message) {
    hideLoading();
    const int operation = message.type.value_or(0);
    const int type = message.data ? message.data->type.value_or(0) : 0;
    const std::int64_t id = message.data ? message.data->instanceId.value_or(0) : 0;
    if (type <= 0) return;
    // Has to be read before strategyInfo is written, as that entry is the only way here to the
    // card worn until now.
    const CardPtr held = getStrategyCardByStrategyType(type);
    const CardPtr card = getStrategyCardByGmid(id);
    const auto dressOn = [&] {
        if (!card) return;
        card->dressCard(type);
        // A card cannot stay on both partner types. If it is on 10 and gets dressed on 11, it
        // gains 11, loses 10, and strategyInfo[10] becomes 0, which the lookup reads as nothing
        // worn.
        if (const auto partner = partnerOf(type); partner && card->checkInStrategyByType(*partner)) {
            card->unDressCard(*partner);
            strategyInfo[*partner] = 0;
        }
    };
    std::int64_t stored = id;
    if (operation == handleDress) {
        // The card worn before leaves the type: left flagged, it would stay hidden from the bag.
        if (held && held != card) held->unDressCard(type);
        dressOn();
    } else if (operation == handleUnDress) {
        if (held) held->unDressCard(type);
        stored = 0;  // no card stays on the type, whatever id the reply names
    } else if (operation == handleDressChange) {
        // A change takes the old card off even when the reply names the same one; dressOn then
        // sets its flag again.
        if (held) held->unDressCard(type);
        strategyInfo[type] = 0;
        dressOn();
    }
    strategyInfo[type] = stored;
    dispatch(UpdateStrategyMessage, operation);
}

void StrategyCardManager::onSale(const s2c::SALE_BATTLE_ARRAY_REPONSE& message) {
    hideLoading();
    // This copy of the pointer keeps the card alive after it leaves cards_, so its id can still be
    // compared below.
    const CardPtr card = message.instanceId ? getStrategyCardByGmid(*message.instanceId) : nullptr;
    if (!card) return;
    cards_.removeObject(card);
    // Entries are set to 0 instead of erased; getStrategyCardByStrategyType treats 0 and a missing
    // entry alike. Without this step a type would go on naming the sold card.
    for (auto& [type, id] : strategyInfo)
        if (id == card->getGmId()) id = 0;
    // Disposed only after its id has served the loop above, and before listeners are told to
    // redraw.
    card->dispose();
    dispatch(SaleStrategyMessage);
}

void StrategyCardManager::onExchange(const s2c::BATTLE_ARRAY_EXCHANGE_REPONSE& message) {
    hideLoading();
    // Only passes the result and rewards on; the card itself changes in onCardUpdate under
    // handleExchange. Missing reward fields become 0.
    std::vector<ExchangeReward> rewards;
    for (const auto& r : message.info.value_or(std::vector<s2c::ExchangeReward>{}))
        rewards.push_back({r.type.value_or(0), r.number.value_or(0), r.id.value_or(0)});
    dispatch(BATTLE_ARRAY_EXCHANGE_REPONSE, message.result.value_or(0), rewards);
}

// --- queries ------------------------------------------------------------------------------------------------------

CardPtr StrategyCardManager::getStrategyCardByGmid(std::int64_t instanceId) const {
    for (const CardPtr& card : cards_)
        if (card->getGmId() == instanceId) return card;
    return nullptr;
}

// Null has three causes: the type has no entry, its entry is 0, or the id is not among the cards.
CardPtr StrategyCardManager::getStrategyCardByStrategyType(int strategyType) const {
    const auto it = strategyInfo.find(strategyType);
    if (it == strategyInfo.end() || it->second == 0) return nullptr;
    return getStrategyCardByGmid(it->second);
}

// Places start at 1, so 0 can mean not found; getCardByIndex turns that 0 into null.
int StrategyCardManager::getCardIndexByGmid(std::int64_t instanceId) const {
    for (int i = 1; i <= cards_.length(); ++i)
        if ((*cards_.objectAt(i))->getGmId() == instanceId) return i;
    return 0;
}

CardPtr StrategyCardManager::getCardByIndex(int place) const {
    return place >= 1 && place <= cards_.length() ? *cards_.objectAt(place) : nullptr;
}

// Higher level goes first, then higher star, then higher quality, and last the lower id. At level
// 12, a card with 5 stars precedes one with 3, whatever their qualities. Cards equal in all four
// give false both ways, as a sort comparison requires.
bool StrategyCardManager::intensifyBefore(const CardStrategy& a, const CardStrategy& b) {
    if (a.getLevel() != b.getLevel()) return a.getLevel() > b.getLevel();
    if (a.getStarLevel() != b.getStarLevel()) return a.getStarLevel() > b.getStarLevel();
    if (a.getQuality() != b.getQuality()) return a.getQuality() > b.getQuality();
    return a.id < b.id;
}

// Same keys as intensifyBefore with star ahead of level: 5 stars at level 1 precede 3 stars at
// level 12.
bool StrategyCardManager::starBefore(const CardStrategy& a, const CardStrategy& b) {
    if (a.getStarLevel() != b.getStarLevel()) return a.getStarLevel() > b.getStarLevel();
    if (a.getLevel() != b.getLevel()) return a.getLevel() > b.getLevel();
    if (a.getQuality() != b.getQuality()) return a.getQuality() > b.getQuality();
    return a.id < b.id;
}

QKArray<CardPtr> StrategyCardManager::getCardList(int sortMode, int strategyType) const {
    // The worn card is left out of the sort and put in front afterwards, so it leads the list even
    // when it is the weakest. With nothing worn, the list is simply all cards in order.
    const CardPtr dressed = getStrategyCardByStrategyType(strategyType);
    QKArray<CardPtr> others;
    for (const CardPtr& card : cards_)
        if (card != dressed) others.push(card);
    others.sort([sortMode](const CardPtr& a, const CardPtr& b) {
        // Any mode other than sortByIntensify falls to star order here, while
        // getAllCardEquippedFirst falls to intensify order.
        return sortMode == sortByIntensify ? intensifyBefore(*a, *b) : starBefore(*a, *b);
    });
    if (dressed) others.pushFront(dressed);
    return others;
}

QKArray<CardPtr> StrategyCardManager::getAllCardEquippedFirst(int sortMode) const {
    QKArray<CardPtr> dressed, loose;
    // Goes by the card's own flags, so a card worn by any type counts as dressed. Both groups are
    // sorted apart and then joined, which keeps a strong loose card behind a weak dressed one.
    for (const CardPtr& card : cards_) (card->checkInStrategy() ? dressed : loose).push(card);
    const auto order = [sortMode](const CardPtr& a, const CardPtr& b) {
        return sortMode == sortByStarLevel ? starBefore(*a, *b) : intensifyBefore(*a, *b);
    };
    dressed.sort(order);
    loose.sort(order);
    for (const CardPtr& card : loose) dressed.push(card);
    return dressed;
}

std::vector<BagCardEntry> StrategyCardManager::getListForBag() const {
    QKArray<CardPtr> loose;
    // Worn cards are hidden from the bag, which is why the reply handlers must clear a card's flag
    // when it leaves a type.
    for (const CardPtr& card : cards_)
        if (!card->checkInStrategy()) loose.push(card);
    // The bag has its own order, with quality first; the intensify level plays no part.
    loose.sort([](const CardPtr& a, const CardPtr& b) {
        if (a->getQuality() != b->getQuality()) return a->getQuality() > b->getQuality();
        if (a->getStarLevel() != b->getStarLevel()) return a->getStarLevel() > b->getStarLevel();
        return a->id < b->id;
    });
    std::vector<BagCardEntry> entries;
    for (const CardPtr& card : loose) entries.push_back({card, nullptr, false});
    // Asks whether a bag manager exists, and without one returns the cards alone. Pieces follow
    // after the last card and are not sorted in among them.
    if (auto* bag = Game::current().find<model::BagManager>()) {
        auto pieces = bag->getItemByType(int(data::EnumGameItemType::StrategyPiece));
        pieces.sort([](const model::ItemPtr& a, const model::ItemPtr& b) {
            if (a->getQuality() != b->getQuality()) return a->getQuality() > b->getQuality();
            return a->id < b->id;
        });
        for (const auto& piece : pieces) entries.push_back({nullptr, piece, true});
    }
    return entries;
}

std::vector<int> StrategyCardManager::getDeduceConsumesData() const {
    std::vector<int> goods;
    for (const DeduceConsumesRow& row : DeduceConsumesData()) goods.push_back(row.goods_id);
    return goods;
}

std::map<int, const DeduceExpRow*> StrategyCardManager::getByQualityDeduceList(int quality) const {
    std::map<int, const DeduceExpRow*> rows;
    for (const DeduceExpRow& row : DeduceExpData())
        if (row.quality == quality) rows[row.level] = &row;
    return rows;
}

int StrategyCardManager::getByPosAddIntensifyLevel(std::int64_t instanceId, int quality) const {
    const CardPtr card = getStrategyCardByGmid(instanceId);
    std::vector<int> levels;
    // Turns the deduce experience of slots 1 to 3 into levels, then looks up the bonus those
    // levels earn together. An unknown card passes an empty level list on to the same lookup.
    if (card)
        for (const std::optional<int> exp : {card->getDeduceExp(1), card->getDeduceExp(2), card->getDeduceExp(3)})
            levels.push_back(data::getByExpLevel(exp, quality).first);
    return data::getAddDeduceConditionValue(quality, levels).first;
}

// Builds the text in type order, growing it at both ends. A positive number is appended with a
// plus sign, anything else is put in front of all the text so far. From prefix X, a shown number 5
// gives X+5, and a shown text 3% after it gives 3%X+5.
std::string StrategyCardManager::zhenWeiSpecialAddStr(const std::string& prefix, const std::map<int, double>& special) {
    std::string text = prefix;
    for (const auto& [type, value] : special) {
        const auto shown = data::covertToDisplayValue(type, value, true);
        if (const double* n = std::get_if<double>(&shown); n && *n > 0)
            text += "+" + data::shortNumber(*n);
        else
            text = (n ? data::shortNumber(*n) : std::get<std::string>(shown)) + text;
    }
    return text;
}

int StrategyCardManager::openLevel() const {
    // Falls back to kDefaultOpenLevel when the table gives no level for this function.
    return data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(kDefaultOpenLevel);
}

bool StrategyCardManager::checkIsOpen() const {
    auto* player = Game::current().find<model::MainPlayer>();
    // Without a player the feature counts as closed. With the default of 57, level 56 is refused
    // and level 57 is let in.
    return player && player->getLevel() >= openLevel();
}

std::optional<std::string> StrategyCardManager::getEquippedCardIcon(int strategyType) const {
    const CardPtr card = getStrategyCardByStrategyType(strategyType);
    if (!card) return std::nullopt;
    return card->getPath();
}

// --- screens ------------------------------------------------------------------------------------------------------

void StrategyCardManager::openCardDressLayerByType(int strategyType) {
    // Below the open level the player gets a toast naming the level needed, and no layer is
    // created.
    if (!checkIsOpen()) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), openLevel()).value_or(""));
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<EquipZhenFaLayer>(strategyType), LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void StrategyCardManager::openZhenFaMainLayer(std::int64_t instanceId) {
    auto& alerts = the<AlertManager>();
    // An id of 0, the default, leaves the choice to the layer, which selects its first card.
    alerts.addLayer(makeLayer<ZhenFaMainLayer>(instanceId), LayerMode::BlockAndGrayClose, LayerTween::None);
    alerts.show();
}

void StrategyCardManager::openEquipOperationLayer(std::int64_t instanceId, int operation) {
    auto& alerts = the<AlertManager>();
    auto& screen =
        alerts.addLayerByFile<ZhenFaPanelLayer>(ZhenFaPanelLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    // The panel gets its card, list and operation before show(), so it has them by the time it is
    // displayed.
    screen.loadData(instanceId, getAllStrategyCard(), operation);
    alerts.show();
}

void StrategyCardManager::openZhihuanLayer(std::optional<std::int64_t> selectedId) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<ZhenfaZhihuanLayer>(ZhenfaZhihuanLayer::kPath,
                                                                            LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    // Set after show(), unlike the panel above. Without an id the call is left out and the
    // screen's own selection stands.
    if (selectedId) screen.setSelectId(*selectedId);
}

}  // namespace nf::formation_card

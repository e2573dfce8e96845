// The smithy's growth operations on a piece: the requests, the replies applied to the pieces, the consumables, the
// function gates and red points, the screens it opens, and the small computations the screens read.
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameItem.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "game/model/RedPointManager.h"
#include "game/model/RunningGame.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/smithy.h"
#include "widgets/QKWidget.h"

namespace nf::model {

namespace {
constexpr int kAttributeKinds = 33;
constexpr int kGemMergeMinCount = 3;  // a build takes more than this many
constexpr int kGemMergeTopLevel = 15;
constexpr int kDefaultEquipOpenLevel = 5;
constexpr int kRecastBonusType = 3;
constexpr int kLineupSlots = 10;

// Null while no game exists, so every caller has to test the pointer first.
BagManager* bagManager() { return Game::exists() ? Game::current().find<BagManager>() : nullptr; }
RedPointManager* redPoints() { return Game::exists() ? Game::current().find<RedPointManager>() : nullptr; }
int playerLevel() {
    auto* p = player();
    return p ? p->getLevel() : 0;
}

// Copies the values out, so the result still holds the old numbers after the piece recomputes its
// attributes. Only kinds 1 to 33 are taken, and a kind without an entry stays out instead of
// becoming 0.
std::map<int, double> valuesOf(const GameAttributeData& v) {
    std::map<int, double> out;
    for (int k = 1; k <= kAttributeKinds; ++k)
        if (const auto it = v.attribute.find(k); it != v.attribute.end()) out[k] = it->second;
    return out;
}

// Walks the new values only: a kind that is new counts from 0, and a kind that has gone is not
// reported. Before {1: 100, 2: 50} and after {1: 130, 3: 20} give {1: 30, 3: 20}.
std::map<int, double> gainOf(const std::map<int, double>& before, const GameAttributeData& after) {
    std::map<int, double> change;
    for (const auto& [k, v] : valuesOf(after)) {
        const auto old = before.find(k);
        change[k] = v - (old == before.end() ? 0 : old->second);
    }
    return change;
}

void logMissing(std::int64_t id) { logInfo("没有找到该装备 userid == " + std::to_string(id)); }
}  // namespace

// ---- requests ------------------------------------------------------------------------------------------------------

void EquipmentManager::EquipmentIntensify(std::int64_t id) {
    // Nothing changes on the piece here. The new level is applied in onIntensified, once the
    // server has answered.
    showLoading();
    send(c2s::EQUIPMENT_INTENSIFY{id});
}

void EquipmentManager::EquipmentIntensifyToTop(std::int64_t id) {
    showLoading();
    send(c2s::EQUIPMENT_INTENSIFY_TO_TOP{id});
}

void EquipmentManager::EquipmentSell(const std::vector<std::int64_t>& pieces) {
    showLoading();
    send(c2s::EQUIPMENT_SELL{pieces});
}

void EquipmentManager::EquipmentExplode(const std::vector<std::int64_t>& pieces) {
    showLoading();
    send(c2s::EQUIPMENT_EXPLODE{pieces});
}

void EquipmentManager::GemMosaic(std::int64_t id, int hole, int gemId) {
    // Must stay ahead of showLoading: on this early return nothing is sent, so no reply would come
    // to take the loading display down.
    if (the<BagManager>().tellShort(gemId, 1)) return;
    showLoading();
    send(c2s::GEM_MOSAIC{id, hole, gemId});
}

void EquipmentManager::GemUnMosaic(std::int64_t id, int hole) {
    showLoading();
    send(c2s::GEM_UN_MOSAIC{id, hole});
}

void EquipmentManager::UnlockEquipmentHole(std::int64_t id) {
    showLoading();
    send(c2s::UNLOCK_EQUIPMENT_HOLE{id});
}

void EquipmentManager::EquipmentRefining(std::int64_t id, int times, bool oneKey) {
    showLoading();
    // Both messages carry the same piece and count; the flag only selects which request the server
    // gets.
    if (oneKey)
        send(c2s::ONE_KEY_EQUIP_REFINE{id, times});
    else
        send(c2s::EQUIPMENT_REFINING{id, times});
}

void EquipmentManager::EquipPractice(std::int64_t id, int kind) {
    showLoading();
    send(c2s::EQUIP_PRACTICE{id, kind});
}

void EquipmentManager::EquipmentTupo(std::int64_t id) {
    showLoading();
    send(c2s::REQUEST_REFINE_BREACH{id});
}

void EquipmentManager::EquipmentStarUp(std::int64_t id, int useGold, const std::vector<std::int64_t>& materials) {
    showLoading();
    send(c2s::EQUIPMENT_STAR_UP{id, useGold, materials});
}

void EquipmentManager::EquipSmriti(std::int64_t from, std::int64_t to) {
    showLoading();
    send(c2s::EQUIPMENT_TRANSLATE_REQUEST{from, to});
}

void EquipmentManager::requestRecastEquip(std::int64_t id, const std::vector<int>& locked) {
    logDebug("EQUIPMENT_RECAST " + std::to_string(id));
    showLoading();
    // Counted per piece, because a second request may go out before the first is answered.
    // onPieceRecord takes one off for each record that arrives.
    ++awaitingRecord_[id];
    send(c2s::EQUIPMENT_RECAST{id, locked});
}

void EquipmentManager::equipIncreaseExp(std::int64_t id, const std::map<int, int>& materials) {
    std::vector<c2s::StepsMaterialRecord> list;
    // The map holds a key once, so the list has one entry per material, in ascending key order.
    for (const auto& [key, value] : materials) list.push_back({key, value});
    showLoading();
    ++awaitingRecord_[id];
    send(c2s::INCREASE_STEPS_EXP{list, id});
}

void EquipmentManager::equipStepsThrough(std::int64_t id) {
    showLoading();
    ++awaitingRecord_[id];
    send(c2s::STEPS_THROUGH{id});
}

void EquipmentManager::onPieceRecord(std::int64_t id) {
    // Recast and order requests have no reply of their own: the piece's next record ends them.
    const auto it = awaitingRecord_.find(id);
    // Records also arrive for pieces with no pending request. Those must not hide a loading
    // display that another request has put up.
    if (it == awaitingRecord_.end()) return;
    // With two requests pending the count is 2: the first record lowers it to 1 and the second
    // erases the entry. hideLoading runs both times, once for each showLoading.
    if (--it->second <= 0) awaitingRecord_.erase(it);
    hideLoading();
}

// ---- replies -------------------------------------------------------------------------------------------------------

void EquipmentManager::onIntensified(const s2c::EQUIPMENT_INTENSIFY_RESULT& reply) {
    // Comes before any check, so a refused or incomplete reply still ends the wait. The other
    // reply handlers keep the same order.
    hideLoading();
    // A missing result code counts as -1, that is, as a failure; only an explicit 0 goes on.
    if (reply.result.value_or(-1) != 0 || !reply.levelChanged) return;
    const std::int64_t id = reply.levelChanged->userid.value_or(0);
    const auto piece = getEquipByGmid(id);
    if (!piece) return logMissing(id);
    // Has to be taken before setLevel, since the reported gain is the difference between this copy
    // and the base attributes afterwards.
    const auto before = valuesOf(piece->getBaseAttribute());
    const int gained = reply.levelChanged->levelUp.value_or(0);
    // The reply carries the levels gained, not the level reached: a piece at 12 with a levelUp of
    // 3 goes to 15.
    piece->setLevel(piece->level + gained);
    dispatch(EQUIPMENT_INTENSIFY_RESULT, IntensifyGain{id, gained, gainOf(before, piece->getBaseAttribute())});
    dispatch(EQUIP_OPERATION, EquipOperation{0, piece->equip.templateId, piece, nullptr});
}

void EquipmentManager::onSold(const s2c::EQUIPMENT_SELL_RESULT& reply) {
    hideLoading();
    if (reply.result.value_or(-1) != 0 || !reply.ids) return;
    for (const auto id : *reply.ids) {
        // The piece is removed before its event goes out, and each sold id gets an event of its
        // own.
        DelEquipmentByGmid(id);
        dispatch(EQUIPMENT_SELL_RESULT, std::int64_t{id});
    }
}

void EquipmentManager::onExploded(const s2c::EQUIPMENT_EXPLODE_RESULT& reply) {
    hideLoading();
    if (reply.result.value_or(-1) != 0) return;
    const std::int64_t id = reply.userid.value_or(0);
    DelEquipmentByGmid(id);
    dispatch(EQUIPMENT_EXPLODE_RESULT, id);
}

void EquipmentManager::onGemSet(const s2c::GEM_MOSAIC_RESULT& reply) {
    hideLoading();
    if (reply.result.value_or(-1) != 0 || !reply.gemchanged) return;
    const std::int64_t id = reply.gemchanged->userid.value_or(0);
    const auto piece = getEquipByGmid(id);
    if (!piece) return logMissing(id);
    const auto& gem = reply.gemchanged->gem;
    const int pos = gem ? gem->pos.value_or(0) : 0;
    const std::optional<int> gemId = gem ? gem->id : std::nullopt;
    piece->setGemPos(pos, gemId);
    // The attributes are brought up to date after the gem is in its hole and before the event, so
    // listeners read totals that include it.
    piece->UpdateAttr();
    dispatch(GEM_MOSAIC_RESULT, GemChange{id, pos, gemId});
}

void EquipmentManager::onGemTaken(const s2c::GEM_UN_MOSAIC_RESULT& reply) {
    hideLoading();
    if (reply.result.value_or(-1) != 0 || !reply.equipId || !reply.pos) return;
    const auto piece = getEquipByGmid(*reply.equipId);
    if (!piece) return logMissing(*reply.equipId);
    // Read before the hole is emptied, because the event reports which gem came out.
    const auto gem = piece->getGemPos(*reply.pos);
    piece->setGemPos(*reply.pos, std::nullopt);
    piece->UpdateAttr();
    dispatch(GEM_UN_MOSAIC_RESULT, GemUnMosaicInfo{gem, *reply.equipId});
}

void EquipmentManager::onHoleOpened(const s2c::UNLOCK_EQUIPMENT_HOLE_RESULT& reply) {
    hideLoading();
    if (reply.result.value_or(-1) != 0 || !reply.gemStatus) return;
    const std::int64_t id = reply.gemStatus->userid.value_or(0);
    const auto piece = getEquipByGmid(id);
    if (!piece) return logMissing(id);
    // The reply gives the new number of open holes, not an increase; without it the old number
    // stays. getGemMinLevel looks at holes 1 to maxGem only, so this also widens its search.
    piece->maxGem = reply.gemStatus->holeNum.value_or(piece->maxGem);
    dispatch(UNLOCK_EQUIPMENT_HOLE_RESULT, piece->maxGem);
}

// Shared by refining and practice, which differ only in the event they send. The result is empty
// when the piece is not held, and the callers then dispatch nothing.
std::optional<RefineChange> EquipmentManager::applyExtra(std::int64_t id, const std::string& extra) {
    const auto piece = getEquipByGmid(id);
    if (!piece) {
        logInfo("该装备不存在");
        return std::nullopt;
    }
    // Copied before the new text is set, as the old lines can't be read afterwards. A line that
    // the new text drops does not appear in the change.
    const auto before = valuesOf(piece->getExtraAttribute());
    piece->setExtraAttribute(extra);  // the reply's attributes replace the old ones whole
    piece->UpdateAttr();
    return RefineChange{id, gainOf(before, piece->getExtraAttribute())};
}

void EquipmentManager::onRefined(const s2c::EQUIPMENT_REFINING_RESULT& reply) {
    hideLoading();
    if (auto change = applyExtra(reply.equipment.value_or(0), reply.extra_attr.value_or("")))
        dispatch(EQUIPMENT_REFINING_RESULT, *change);
}

void EquipmentManager::onPractised(const s2c::EQUIP_PRACTICE_RESULT& reply) {
    hideLoading();
    if (auto change = applyExtra(reply.equipment.value_or(0), reply.extra_attr.value_or("")))
        dispatch(EQUIPMENT_PRACTICE_RESULT, *change);
}

void EquipmentManager::onBreached(const s2c::REFINE_BREACH_RESULT& reply) {
    hideLoading();
    const std::int64_t id = reply.instanceId.value_or(0);
    const auto piece = getEquipByGmid(id);
    if (!piece) return logMissing(id);
    // Unlike intensifying, the reply names the level reached, so it is assigned and not added.
    // checkIsJinglian picks the base and top of each extra line by this level.
    piece->refineLevel = reply.refineLevel.value_or(piece->refineLevel);
    dispatch(EQUIPMENT_TUPO_RESULT, BreachOutcome{id, piece->refineLevel});
}

void EquipmentManager::onStarUp(const s2c::EQUIPMENT_STAR_UP_RESULT& reply) {
    hideLoading();
    // The outcome is told by which part of the reply is present, not by a result code. Success is
    // looked at first; with neither part, only the loading display is taken down.
    if (reply.success) {
        const std::int64_t id = reply.success->equipment.value_or(0);
        const auto piece = getEquipByGmid(id);
        if (!piece) return logMissing(id);
        piece->setStar(reply.success->star.value_or(piece->star));
        // An absent growth value is handed on as absent, while an absent star keeps the piece's
        // current one.
        piece->setGrow(reply.success->grow ? std::optional<double>(*reply.success->grow) : std::nullopt);
        piece->UpdatePower();
        // A success starts the failure percentage again from 0; the failure branch below sets it
        // from the reply.
        piece->failPercent = 0;
        // A new star can lift the wearer's star set, and so the percent of all five pieces.
        if (const auto wearer = wearerOf(*piece)) wearer->updateAllEquipAttr();
        dispatch(EQUIPMENT_STAR_UP_RESULT, StarUpOutcome{true, id});
        return;
    }
    if (reply.fail) {
        const std::int64_t id = reply.fail->equipment.value_or(0);
        const auto piece = getEquipByGmid(id);
        if (!piece) return logMissing(id);
        // The server's figure replaces the stored percentage, so nothing is added up on this side.
        piece->failPercent = reply.fail->fail.value_or(0) / kFailUnit;
        dispatch(EQUIPMENT_STAR_UP_RESULT, StarUpOutcome{false, id});
    }
}

void EquipmentManager::onTranslated(const s2c::EQUIPMENT_TRANSLATE_SUCCESS& /*reply*/) {
    // Ends the wait and tells the listeners; neither piece is changed here.
    hideLoading();
    dispatch(EQUIP_SMIRITI);
}

// ---- consumables ---------------------------------------------------------------------------------------------------

const data::ItemRow* EquipmentManager::constantGoods(const char* key, const data::ItemRow*& cache) {
    // A row that was found is returned without looking at the key again, so each key needs a cache
    // of its own. A failed lookup leaves the cache null and is tried again on the next call.
    if (!cache) {
        const int goods = data::ConstantData().getResID(key);
        cache = goods ? data::ItemData().objectByID(goods) : nullptr;
    }
    return cache;
}

const data::ItemRow* EquipmentManager::getRefinStone() {
    return constantGoods("Equip.Refining.Consume.Goods", refinStone_);
}
const data::ItemRow* EquipmentManager::getPracticeStone() {
    return constantGoods("Equip.Remake.Extra.Consume.Goods", practiceStone_);
}
const data::ItemRow* EquipmentManager::getTupoStone() { return constantGoods("Equip.Tupo.Consume.Goods", tupoStone_); }

namespace {
std::shared_ptr<GameItem> held(const data::ItemRow* row) {
    auto* bag = bagManager();
    return row && bag ? bag->getItemById(row->id) : nullptr;
}
}  // namespace

// Reads the cached row without looking it up. getRefinStone fills that cache, so it has to run
// first or this gives null; the same holds for the practice and breakthrough stones and their
// getters.
std::shared_ptr<GameItem> EquipmentManager::getHoldRefinStone() const { return held(refinStone_); }
std::shared_ptr<GameItem> EquipmentManager::getHoldPracticeStone() const { return held(practiceStone_); }
std::shared_ptr<GameItem> EquipmentManager::getHoldTupoStone() const { return held(tupoStone_); }

// ---- gates and red points ------------------------------------------------------------------------------------------

bool EquipmentManager::isFunctionOpen(int functionId) {
    // A function without an open level counts as open. With an open level of 20, a player at 19 is
    // refused and one at 20 passes; without a player the level is 0.
    const auto level = data::FunctionOpenConfigure().getOpenLevel(functionId);
    return !level || *level <= playerLevel();
}

bool EquipmentManager::isHaveNewRefinStone() {
    auto* points = redPoints();
    // The lit red point alone is enough for true. Otherwise the mark set by the bag events
    // decides, and it also lights the point, so asking can change the red point state.
    if (points && points->isRedPointEnabled(newRefinStoneRPM)) return true;
    if (newRefinStoneMark && points) points->setRedPointEnabled(newRefinStoneRPM, true);
    return newRefinStoneMark;
}

void EquipmentManager::onIntoRefinLayer() {
    // Mark and red point must be cleared together: a mark left standing would light the point
    // again on the next isHaveNewRefinStone.
    newRefinStoneMark = false;
    if (auto* points = redPoints()) points->setRedPointEnabled(newRefinStoneRPM, false);
}

bool EquipmentManager::isHaveNewGem() {
    // Works as isHaveNewRefinStone does, with the gem mark; onIntoGemLayer clears both parts.
    auto* points = redPoints();
    if (points && points->isRedPointEnabled(newGemRPM)) return true;
    if (newGemMark && points) points->setRedPointEnabled(newGemRPM, true);
    return newGemMark;
}

void EquipmentManager::onIntoGemLayer() {
    newGemMark = false;
    if (auto* points = redPoints()) points->setRedPointEnabled(newGemRPM, false);
}

bool EquipmentManager::isGemEnough(int templateId) const {
    auto* bag = bagManager();
    const auto item = bag ? bag->getItemById(templateId) : nullptr;
    // A stack of 4 gems at level 14 passes; a stack of 3, or a gem at level 15, does not. The
    // item's type is not tested, so the caller has to pass a gem's id.
    return isGemMergeEnable() && item && item->num > kGemMergeMinCount && item->level < kGemMergeTopLevel;
}

bool EquipmentManager::isHaveGemEnough() const {
    auto* bag = bagManager();
    if (!isGemMergeEnable() || !bag) return false;
    // Unlike isGemEnough this goes through the whole bag, hence the type test; the first stack
    // that qualifies ends the search.
    for (const auto& item : bag->bag())
        if (item->type == static_cast<int>(data::EnumGameItemType::Gem) && item->num > kGemMergeMinCount &&
            item->level < kGemMergeTopLevel)
            return true;
    return false;
}

void EquipmentManager::listenToBag() {
    auto& events = the<Director>().events();
    const int gem = static_cast<int>(data::EnumGameItemType::Gem);
    // Captured by value in the listeners below, because this local is gone by the time they run.
    // `this` is held as a pointer, and the listeners are registered under the manager's scope.
    auto marks = [this, gem](const GameItem& item) {
        if (!item.getData()) return;
        const auto* stone = getRefinStone();
        if (stone && item.id == stone->id)
            newRefinStoneMark = true;
        else if (item.type == gem)
            newGemMark = true;
    };
    events.listen(scope(), BagManager::ItemAdd, [marks](const ItemPtr& item) {
        if (item) marks(*item);
    });
    events.listen(scope(), BagManager::ItemChange, [marks](const ItemChangeInfo& change) {
        // Only a growing stack is news: 5 to 8 sets the mark, 8 to 5 leaves it alone.
        if (change.item && change.oldNum < change.item->num) marks(*change.item);
    });
    events.listen(scope(), BagManager::ItemDel, [this](const ItemPtr& item) {
        const auto* stone = getRefinStone();
        if (item && item->getData() && stone && item->id == stone->id) newRefinStoneMark = newGemMark = false;
    });
}

bool EquipmentManager::checkPVEStrategyEquip() const {
    // The power examination's gem advice is worked out afresh for this check.
    auto* exam = Game::current().find<examination::KaojiaoManager>();
    if (exam) exam->checkEquipXiangqianByEquipId(std::nullopt, true);
    auto* heroes = Game::current().find<CardRoleManager>();
    auto* p = player();
    if (!heroes || !p) return false;
    const auto ids = heroSources().lineup(HeroSources::kMainLineup);
    // Takes the first ten lineup entries at most, even when the lineup is longer. An id of 0 is an
    // empty place and is skipped, as is a hero that can't be found.
    for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(kLineupSlots); ++i) {
        if (ids[i] == 0) continue;
        const auto hero = heroes->getRoleByGmid(ids[i]);
        if (!hero) continue;
        for (int slot = 1; slot <= kSlots; ++slot) {
            const auto piece = hero->getEquipmentByIndex(slot);
            if (!piece) continue;
            if (isIntensifyEnable()) {
                const auto cost = data::IntensifyData().getConsumeByIntensifyLevel(piece->level + 1, piece->quality);
                if (!cost) return false;
                // One piece below the level cap whose next level the player can pay for is enough,
                // and the remaining pieces and heroes are not looked at.
                if (p->isEnoughCoin(*cost, false) && piece->level < p->getMaxIntensifyLevel()) return true;
            }
            if (exam && exam->checkEquipXiangqianByEquipId(piece->gmId, false).first) return true;
        }
    }
    return false;
}

// Tests the level cap and that a cost exists for the next level: a piece at 9 needs a cost for 10.
// Whether the player has the coins is not asked here, in contrast to checkPVEStrategyEquip.
bool EquipmentManager::canIntensify(const CardEquipment& piece) {
    const auto* p = player();
    return p && piece.level < p->getMaxIntensifyLevel() &&
           data::IntensifyData().getConsumeByIntensifyLevel(piece.level + 1, piece.quality).has_value();
}

EquipPtr EquipmentManager::pieceToStrengthen(std::span<const int> lineUp) const {
    // The hero manager is needed only to recognise the main role. Without it the search still
    // works and gives the first suitable piece.
    const auto* heroes = Game::exists() ? Game::current().find<CardRoleManager>() : nullptr;
    EquipPtr found;
    for (const auto& piece : GetEquipByUsed(true)) {
        if (!piece || !piece->equip || !canIntensify(*piece)) continue;
        // The line-up is matched by the wearer's template id, so it must hold template ids and not
        // hero instance ids.
        if (std::find(lineUp.begin(), lineUp.end(), piece->equip.templateId) == lineUp.end()) continue;
        const auto hero = heroes ? heroes->getRoleById(piece->equip.templateId) : nullptr;
        // A piece worn by the main role wins at once, wherever it stands in the list. Any other
        // match is kept as a fallback, and only the first of them; with no match the result is
        // null.
        if (hero && hero->isMainRole()) return piece;
        if (!found) found = piece;
    }
    return found;
}

// ---- opening the smithy --------------------------------------------------------------------------------------------

int EquipmentManager::getEquipOpenLevel() {
    // Falls back to level 5 when the table has no entry, whereas isFunctionOpen takes a missing
    // entry as open.
    return data::FunctionOpenConfigure().getOpenLevel(Function_Intensify).value_or(kDefaultEquipOpenLevel);
}

bool EquipmentManager::levelGate() const {
    const int need = getEquipOpenLevel();
    // Passes silently; only a refusal shows a toast, so this is meant for a player's action and
    // not for polling.
    if (playerLevel() >= need) return true;
    toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), need).value_or(""));
    return false;
}

// Slot functions are numbered on from a common base: slot 3 asks for Function_EquipSlot + 3.
bool EquipmentManager::isSlotOpen(int slot) { return isFunctionOpen(Function_EquipSlot + slot); }

bool EquipmentManager::slotGate(int slot) {
    if (isSlotOpen(slot)) return true;
    // Reached only for a closed slot, and isFunctionOpen reports closed only when a level exists,
    // so the fallback of 0 does not show up in the text.
    const auto need = data::FunctionOpenConfigure().getOpenLevel(Function_EquipSlot + slot);
    toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), need.value_or(0)).value_or(""));
    return false;
}

// ---- computations --------------------------------------------------------------------------------------------------

double EquipmentManager::getExtraPercentByRecast(const std::vector<RecastRecord>& recastInfo) {
    // Each slot counts for its own quality and for every lower one. Qualities 4, 4 and 2 give 3
    // for qualities 1 and 2, and 2 for qualities 3 and 4.
    std::map<int, int> count;
    for (const auto& r : recastInfo)
        for (int q = 1; q <= r.quality; ++q) ++count[q];
    double result = 0;
    for (const auto& row : data::EquipmentRecastSubAddData()) {
        if (row.sub_type != kRecastBonusType) continue;
        const auto it = count.find(row.quality);
        // The highest value among the satisfied rows is taken, not their sum. With the counts 3,
        // 3, 2, 2 a row for quality 3 that needs 2 slots is satisfied and one that needs 3 is not;
        // with none satisfied the result is 0.
        if (row.sub_count <= (it == count.end() ? 0 : it->second) && row.tppe_value > result) result = row.tppe_value;
    }
    return result;
}

// Finds the extra line that is nearest to its top value and tells how many refining steps it lies
// above its starting value. The result is 0 for no piece, no template, a quality below 2 or no
// usable line.
int EquipmentManager::checkIsJinglian(const CardEquipment* piece) {
    if (!piece) return 0;
    const auto* row = data::EquipmentTemplateData().objectByID(piece->id);
    if (!row) {
        logInfo("checkIsJinglian: no template " + std::to_string(piece->id));
        return 0;
    }
    if (piece->quality < 2) return 0;
    const auto extra = row->getExtraAttribute(piece->refineLevel);
    const data::AttrMap steps = data::GetAttrByString(row->refining_good);
    double best = 0;
    int answer = 0;
    for (const int kind : piece->getExtraAttribute().getIndexTable()) {
        const auto base = extra.base.find(kind);
        const auto top = extra.top.find(kind);
        // The top value is the divisor of the ratio below, so a line whose top is 0 or less is
        // passed over, as is one without a base or top.
        if (base == extra.base.end() || top == extra.top.end() || top->second <= 0) continue;
        const double value = piece->getExtraAttribute().value(kind);
        const double ratio = value / top->second;
        // Strictly greater is required, so of two lines with the same ratio the earlier one in the
        // index table stays.
        if (ratio <= best) continue;
        best = ratio;
        // Without a step for the kind nothing can be counted in steps.
        const auto step = steps.find(kind);
        // Rounded up, so a started step counts as a whole one: value 170, base 100, init_min 20
        // and step 15 give 50 / 15 = 3.33, hence 4. A better line without a step sets the answer
        // back to 0 and does not keep the previous line's count.
        answer = step == steps.end() || step->second <= 0
                     ? 0
                     : static_cast<int>(std::ceil((value - (base->second + row->init_min)) / step->second));
    }
    return answer;
}

int EquipmentManager::getGemMinLevel(const data::ItemRow* gem) const {
    // The result 0 stands for "nothing to compare with": no gem was given, or no gem of its kind
    // is set in any piece.
    if (!gem || gem->type != static_cast<int>(data::EnumGameItemType::Gem)) return 0;
    std::optional<int> lowest;
    for (const auto& piece : list_)
        for (int hole = 1; hole <= piece->maxGem; ++hole) {
            const auto id = piece->getGemPos(hole);
            const auto* row = id ? data::ItemData().objectByID(*id) : nullptr;
            // The first matching gem supplies the starting value, so no artificial maximum is
            // needed: levels 5, 3 and 7 give 3.
            if (row && row->kind == gem->kind) lowest = std::min(lowest.value_or(row->level), row->level);
        }
    return lowest.value_or(0);
}

void EquipmentManager::BindEffectOnEquip(QKWidget* widget, const CardEquipment* piece) const {
    if (!widget || !piece) return;
    // Only the best recast slot decides the effect. A piece without recast slots still reaches
    // addRecastEffect, with quality 0.
    int quality = 0;
    for (const auto& r : piece->recastInfo) quality = std::max(quality, r.quality);
    kit::addRecastEffect(*widget, quality);
}

}  // namespace nf::model

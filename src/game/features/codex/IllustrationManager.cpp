/*
 * Builds the owned collections from the server's reply and turns the static tables into the
 * quality-grouped lists with ownership marked. RequestIllustration shows the loading sign and
 * sends the query; onReceiveIllustration takes the sign away, merges the reply into the sets, adds
 * the heroes held now, and then announces IllustrationUpdate. The list builders scan their tables
 * afresh at each call and look ids up in those sets, so a list taken before the reply has its
 * entries marked as not owned. CountNumInList then condenses such a list into totals per quality.
 */
#include "game/features/codex/IllustrationManager.h"

#include <cstdlib>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/CodexTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/codex.h"

namespace nf::codex {
namespace {

constexpr int kEquipment = 1, kSkyBook = 12, kStrategyCard = 19, kBibleKey = 25, kXinFa = 35;
constexpr int kQualityMax = 7;  // qualities run from 1 to kQualityMax - 1
constexpr int kLateHeroes[] = {252, 278};

/// The decimal ids of a "," list; pieces that are no whole number are skipped.
std::vector<int> idsOf(const std::optional<std::string>& text) {
    std::vector<int> out;
    if (!text) return out;
    for (const std::string& piece : data::splitAll(*text, ",")) {
        if (piece.empty()) continue;
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        if (end && *end == '\0') out.push_back(static_cast<int>(value));
    }
    return out;
}

// Fills the first four fields of CodexEntry; kind, usable and typeId stay 0 unless the caller sets
// them, as getXinFaList does.
CodexEntry entryOf(const data::ItemRow& row, const std::set<int>& owned) {
    return {row.id, row.quality, owned.count(row.id) > 0, row.show_weight};
}

// Include decides which item rows belong; owned only sets the isOwn mark, so items the player
// lacks are listed too. A quality without a match gets no key in the map.
template <class Include>
QualityList itemList(const std::set<int>& owned, Include include) {
    QualityList out;
    for (const data::ItemRow& row : data::ItemData())
        if (include(row)) out[row.quality].push_back(entryOf(row, owned));
    return out;
}

}  // namespace

IllustrationManager::IllustrationManager() {
    addProto(&IllustrationManager::onReceiveIllustration);
    addProto(&IllustrationManager::onHeroPuWatchs);
    addProto(&IllustrationManager::onRedPointSaved);
}

// The reply handler only adds to these collections, so they must be emptied here or the entries of
// one session would carry over into the next.
void IllustrationManager::restart() {
    RoleList.clear();
    EquipList.clear();
    SkyBookList.clear();
    XinFaList.clear();
    StrategyCardList.clear();
    BibleKeyList.clear();
    ZhuanJiListByType.clear();
    ZhuanJiListByRoleId.clear();
    typeList.clear();
    heroListForRedPoint.clear();
    isInitedHeroPu_ = false;
    isGetRedPointInfo = false;
    isOpenTuJian = false;
}

void IllustrationManager::openIllustrationLayer() {
    RequestIllustration();
    the<AlertManager>().addLayerByFile(kIllustrationLayer);
    the<AlertManager>().show();
}

void IllustrationManager::RequestIllustration() {
    showLoading();
    send(c2s::QUERY_TUPU_LIST{});
}

// The order matters at the end: the biographies are set up once RoleList is complete, the power
// refresh comes after them, and listeners hear of the update last, when everything they may read
// is in place.
void IllustrationManager::onReceiveIllustration(const s2c::TUPU& reply) {
    hideLoading();
    // A hero listed again keeps the star it was seen at: codex stars only rise within a login.
    for (int id : idsOf(reply.roleStr)) RoleList.try_emplace(id, CodexRole{id, 0});
    for (int id : idsOf(reply.equipStr)) EquipList.insert(id);
    for (int id : idsOf(reply.bibleStr)) SkyBookList.insert(id);
    for (int id : idsOf(reply.xinfaStr)) XinFaList.insert(id);
    for (int id : idsOf(reply.battleArrayStr)) StrategyCardList.insert(id);
    for (int id : idsOf(reply.bibleKeyStr)) BibleKeyList.insert(id);
    // The heroes held now are recorded at their own stars, so entries and milestones survive a new login.
    if (auto* heroes = Game::current().find<model::CardRoleManager>())
        for (const auto& [templateId, hero] : heroes->cardRoleDataList) {
            if (!hero) continue;
            auto& record = RoleList.try_emplace(templateId, CodexRole{templateId, 0}).first->second;
            // Raises the star and never lowers it: a record at 5 stays 5 when the hero held has
            // star 3, while a record newly made at 0 becomes 3.
            if (hero->starlevel > record.star) record.star = hero->starlevel;
        }
    initHeroListData();
    refreshLineupPower();
    dispatch(IllustrationUpdate);
}

int IllustrationManager::getRoleStarById(int roleId) const {
    const auto it = RoleList.find(roleId);
    return it == RoleList.end() ? 0 : it->second.star;
}

// An outline of 0 means no filter. The table keeps the outline as text, hence the comparison with
// a string. A hero also needs a handbook row with on_show 1 and must pass roleDisplayCondition.
QualityList IllustrationManager::FilterRoleList(int outline) const {
    QualityList out;
    const std::string wanted = std::to_string(outline);
    for (const data::RoleRow& row : data::RoleData()) {
        const data::HandbookRoleRow* shown = data::HandbookRoleData().objectByID(row.id);
        if (!shown || shown->on_show != 1 || !roleDisplayCondition(row.id)) continue;
        if (outline != 0 && row.outline != wanted) continue;
        out[row.quality].push_back({row.id, row.quality, checkRoleIsPossess(row.id), shown->show_weight});
    }
    return out;
}

QualityList IllustrationManager::FilterEquipList(int kind) const {
    return itemList(EquipList, [kind](const data::ItemRow& row) {
        return row.show_weight != 0 && row.type == kEquipment && (kind == 0 || row.kind == kind);
    });
}

QualityList IllustrationManager::FilterMiYaoList(int kind) const {
    return itemList(BibleKeyList, [kind](const data::ItemRow& row) {
        return row.show_weight != 0 && row.type == kBibleKey && (kind == 0 || row.kind == kind);
    });
}

QualityList IllustrationManager::getSkyBookList() const {
    return itemList(SkyBookList, [](const data::ItemRow& row) { return row.type == kSkyBook; });
}

// Written out rather than built with itemList because these entries also carry kind and usable. No
// show_weight test is made, so rows of weight 0 are listed as well.
QualityList IllustrationManager::getXinFaList() const {
    QualityList out;
    for (const data::ItemRow& row : data::ItemData())
        if (row.type == kXinFa) {
            CodexEntry entry = entryOf(row, XinFaList);
            entry.kind = row.kind;
            entry.usable = row.usable;
            out[row.quality].push_back(entry);
        }
    return out;
}

QualityList IllustrationManager::getZhenfaList() const {
    return itemList(StrategyCardList, [](const data::ItemRow& row) {
        if (row.type != kStrategyCard) return false;
        const auto* card = data::BattleArrayData().objectByID(row.id);
        return card && card->on_show == 1;
    });
}

// An absent list stays absent, while a list without entries gives an empty vector. Inserting at
// the front turns the ascending scan into highest quality first: with entries at qualities 2 and
// 5, the result is 5, then 2. Qualities outside 1 to 6 are left out.
std::optional<std::vector<QualityCount>> IllustrationManager::CountNumInList(const std::optional<QualityList>& list) {
    if (!list) return std::nullopt;
    std::vector<QualityCount> out;
    for (int q = 1; q < kQualityMax; ++q) {
        const auto it = list->find(q);
        if (it == list->end() || it->second.empty()) continue;
        QualityCount count{q, static_cast<int>(it->second.size()), 0};
        for (const CodexEntry& entry : it->second) count.curNum += entry.isOwn ? 1 : 0;
        out.insert(out.begin(), count);
    }
    return out;
}

// Only the heroes in kLateHeroes depend on the time. Without a player there is no clock to ask, so
// they stay hidden.
bool IllustrationManager::roleDisplayCondition(int roleId) const {
    for (int late : kLateHeroes)
        if (roleId == late) {
            auto* player = Game::current().find<model::MainPlayer>();
            return player && player->getNowtime() >= kLateHeroesTime;
        }
    return true;
}

void IllustrationManager::refreshLineupPower() {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // Nothing is recomputed while the refresh is locked, and this call is not repeated later from
    // here.
    if (heroes && !heroes->isRefreshLocked()) heroes->refreshAllRolePower();
}

}  // namespace nf::codex

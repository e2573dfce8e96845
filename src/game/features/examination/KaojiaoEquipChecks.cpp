// The worn-equipment checks: better and bond pieces to wear, strengthening, stars, refine breakthrough, refining,
// recasting, gems and rank; and the single-piece gem check behind the equipment red point.
#include <algorithm>
#include <cmath>

#include "game/data/ConstantTable.h"
#include "game/data/DropRecord.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"

namespace nf::examination {
namespace {

using model::CardEquipment;
using Piece = std::shared_ptr<CardEquipment>;

// Slots are numbered from 1, so the loops run from 1 to kSlots inclusive and a vector indexed by
// slot needs kSlots + 1 entries.
constexpr int kSlots = 5;
constexpr int kTopQuality = 5;
// One step above kTopQuality. It is passed only when checkGenghuanZhuangbei fills an empty slot;
// the other searches stop at kTopQuality.
constexpr int kAnyQuality = 6;
constexpr int kTopStar = 10;
constexpr int kStarMaterials = 5;
constexpr int kGemHoles = 2;
constexpr int kTopGemLevel = 20;
constexpr int kGemFunction = 104;
constexpr int kRecastPositions = 5;
// The item that gates recasting a piece of quality 4 and of quality 5 respectively.
// checkEquipChongzhu gives pieces of other qualities no stone, so they never become candidates.
constexpr int kRecastStone4 = 30076, kRecastStone5 = 30077;

model::EquipmentManager& smithy() { return the<model::EquipmentManager>(); }

/// The pieces the hero wears, by slot 1 to 5 (null for an empty slot).
std::vector<Piece> worn(HeroGmId gmId) {
    // Entry 0 stays null and unused. An unknown hero leaves all the entries null, so a check built
    // on this vector sees five empty slots and a sum of 0.
    std::vector<Piece> pieces(kSlots + 1);
    if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId))
        for (int slot = 1; slot <= kSlots; ++slot) pieces[slot] = hero->getEquipmentByIndex(slot);
    return pieces;
}

/// The best unworn piece of a slot whose quality lies in [from, to], or null.
Piece bestLoose(int slot, int from, const std::function<bool(const CardEquipment&)>& accept = {},
                int to = kTopQuality) {
    // The map is keyed by quality, then by slot. Both lookups use find() because operator[] would
    // insert empty entries into the manager's own map during a mere check.
    auto& map = smithy().qualityMap;
    // Quality outranks power: the walk goes downwards and the first quality with an acceptable
    // piece wins. With from = 4 and to = 5, a weak piece of quality 5 is returned before a strong
    // one of quality 4.
    for (int q = to; q >= std::max(from, 1); --q) {
        const auto bySlot = map.find(q);
        if (bySlot == map.end()) continue;
        const auto list = bySlot->second.find(slot);
        if (list == bySlot->second.end()) continue;
        Piece best;
        // Power decides only within one quality, and the strict comparison keeps the earlier piece
        // on a tie. An empty accept takes every piece; it has to be tested before the call, since
        // calling an empty std::function throws.
        for (const Piece& piece : list->second)
            if ((!accept || accept(*piece)) && (!best || piece->getpower() > best->getpower())) best = piece;
        if (best) return best;
    }
    return nullptr;
}

// Fills both progress pairs with the same values. Checks that show a different second target
// overwrite max1 afterwards, so that assignment has to follow this call.
Progress record(double cur, double max) {
    Progress p;
    p.cur = cur;
    p.max = max;
    p.cur1 = cur;
    p.max1 = max;
    return p;
}

/// Candidates sorted by their key, largest first; ties keep their slot order.
struct Candidate {
    std::int64_t gmId = 0;
    double key = 0;
};
// Reorders the caller's vector in place and returns the gmId with the largest key, or 0 when there
// are no candidates.
std::int64_t firstOf(std::vector<Candidate>& candidates) {
    // Candidates are pushed in slot order and the sort is stable, so on equal keys the lower slot
    // wins. Keys 3, 7, 7 for slots 1, 2, 3 give the piece in slot 2.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.key > b.key; });
    return candidates.empty() ? 0 : candidates.front().gmId;
}

/// The gem kinds a hole of a slot type accepts; empty without a row.
std::vector<int> acceptedKinds(int slotType, int hole) {
    std::vector<int> kinds;
    if (const auto* row = data::GemPosData().getConfigByTypeAndPos(slotType, hole))
        for (const auto& kind : row->getGemKind())
            if (!kind.empty()) kinds.push_back(static_cast<int>(numberOf(kind)));
    return kinds;
}

std::vector<std::shared_ptr<model::GameItem>> bagGems() {
    std::vector<std::shared_ptr<model::GameItem>> gems;
    for (const auto& item : the<model::BagManager>().getItemByType(static_cast<int>(data::EnumGameItemType::Gem)))
        gems.push_back(item);
    return gems;
}

bool accepts(const std::vector<int>& kinds, int kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

// Adds up the worn qualities and lists at most one replacement per slot. A worn piece is
// challenged only by strictly higher qualities: one of quality 3 looks for 5, then 4, and a
// stronger piece of its own quality is ignored.
CheckResult KaojiaoManager::checkGenghuanZhuangbei(HeroGmId gmId) {
    const auto pieces = worn(gmId);
    double sum = 0;
    std::vector<OneKeyEntry> listed;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece) {
            // An empty slot takes a loose piece of any quality, once the slot has opened.
            if (model::EquipmentManager::isSlotOpen(slot) && !smithy().isQualityMapEmpty(slot))
                if (const Piece better = bestLoose(slot, 1, {}, kAnyQuality)) listed.push_back({slot, better->gmId});
            continue;
        }
        sum += piece->quality;
        if (piece->quality < kTopQuality)
            if (const Piece better = bestLoose(slot, piece->quality + 1)) listed.push_back({slot, better->gmId});
    }
    // The target 25 is kSlots times kTopQuality. The same number decides the last argument of
    // checked() below, so the two have to change together.
    Progress p = record(sum, 25);
    p.funcData = {gmId};
    // For these entries type holds the slot number. The second funcData value is therefore the
    // lowest slot with a replacement, and it is absent when nothing was listed.
    if (!listed.empty()) p.funcData.push_back(listed.front().type);
    p.info = listed;
    return checked(!listed.empty(), p, sum < 25);
}

// Stops at the first slot that a loose piece with an equipment bond could improve. A worn piece
// that already has the bond is left alone, and so is one of kTopQuality, even without a bond.
CheckResult KaojiaoManager::checkGenghuanYuanfenZhuangbei(HeroGmId gmId) {
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    if (!hero) return {};
    constexpr int kEquipmentBond = 2;
    const auto pieces = worn(gmId);
    // Passed to bestLoose as its filter, so pieces without the bond are dropped before quality and
    // power are compared.
    const auto bond = [&](const CardEquipment& piece) { return hero->hasFate(kEquipmentBond, piece.id); };
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        bool found = false;
        if (piece && !bond(*piece) && piece->quality < kTopQuality)
            found = bestLoose(slot, piece->quality + 1, bond) != nullptr;
        else if (!piece && model::EquipmentManager::isSlotOpen(slot))
            found = bestLoose(slot, 1, bond) != nullptr;
        if (!found) continue;
        Progress p;
        p.cur = 1;
        p.max = 1;
        p.funcData = {gmId, slot};
        return checked(true, p, true);
    }
    // No progress is attached when no slot qualifies, so a reader of the result has to allow for
    // an absent record.
    return checked(false, std::nullopt, true);
}

// Sums the strengthening levels and lists the pieces whose next level has a known cost that the
// player's coins cover. A cap of 80 gives a target of 5 * 80 = 400.
CheckResult KaojiaoManager::checkEquipQianghua(HeroGmId gmId) {
    const int cap = me().getMaxIntensifyLevel();
    double sum = 0;
    int full = 0;
    std::vector<OneKeyEntry> listed;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece) continue;
        sum += piece->level;
        if (piece->level >= cap) {
            ++full;
            continue;
        }
        // The cost is looked up for the level to be reached, not the present one. If the table has
        // no cost for it, the piece is not listed, though its level is already in the sum.
        const auto cost = data::IntensifyData().getConsumeByIntensifyLevel(piece->level + 1, piece->quality);
        if (cost && me().isEnoughCoin(*cost, false)) listed.push_back({slot, piece->gmId});
    }
    Progress p = record(sum, 5.0 * cap);
    // The first value is 0 when nothing can be strengthened, but the smithy page is still given.
    p.funcData = {listed.empty() ? 0 : listed.front().gmId, model::EquipmentManager::SmithyBase_Intensify};
    p.info = listed;
    // Empty slots never add to full, so a hero with a bare slot still passes true here even if
    // every worn piece is at the cap.
    return checked(!listed.empty(), p, full < kSlots);
}

// Picks the worn piece closest to kTopStar but still below it. The materials decide only the first
// argument of checked().
CheckResult KaojiaoManager::checkEquipShengxing(HeroGmId gmId) {
    int materials = 0;
    for (const auto& item :
         the<model::BagManager>().getItemByKind(static_cast<int>(data::EnumGameItemType::Stuff), std::string("1")))
        materials += item->num;
    double sum = 0;
    int full = 0;
    std::vector<Candidate> candidates;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece) continue;
        sum += piece->star;
        if (piece->star < kTopStar)
            candidates.push_back({piece->gmId, double(piece->star)});
        else
            ++full;
    }
    // Integer division gives one expected star per slot for every 12 player levels, up to 10.
    // Level 65 gives 65 / 12 = 5 and a target of 25; from level 120 it is 50.
    Progress p = record(sum, std::min(10, me().getLevel() / 12) * 5.0);
    p.max1 = 50;
    bool improve = false;
    if (!candidates.empty()) {
        // The target piece is set even when the materials fall short.
        p.funcData = {firstOf(candidates), model::EquipmentManager::SmithyBase_StarUp};
        improve = materials >= kStarMaterials;
    }
    return checked(improve, p, full < kSlots);
}

// Considers pieces of quality 3 and up. A candidate needs a breach row for its next refine level,
// a strengthening level that meets that row, and enough of the item the row consumes. The highest
// refine level goes first.
CheckResult KaojiaoManager::checkEquipTupo(HeroGmId gmId) {
    const double top = data::ConstantData().getValue("Recycle.Equip.Meridian.Breach.Level");
    double sum = 0;
    std::vector<Candidate> candidates;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece || piece->quality < 3) continue;
        const int r = piece->refineLevel;
        sum += r;
        if (r + 1 >= top) continue;
        const auto* breach = data::EquipRefineBreachData().objectByID(r + 1);
        if (!breach || breach->level > piece->level) continue;
        // The consume text has three parts joined by underscores; the second is the item id and
        // the third the amount. A shorter text drops the piece, as the indexes below would run
        // past the end.
        const auto parts = data::splitAll(breach->consume, "_");
        if (parts.size() < 3) continue;
        if (held(static_cast<int>(numberOf(parts[1]))) >= numberOf(parts[2]))
            candidates.push_back({piece->gmId, double(r)});
    }
    Progress p = record(sum, 90);
    if (!candidates.empty()) p.funcData = {firstOf(candidates), model::EquipmentManager::SmithyBase_Refining};
    return checked(!candidates.empty(), p, sum < 90);
}

// Measures refining in steps: each extra attribute's gain over its base value is turned into an
// index by the piece's template, and the indexes are summed. Pieces below quality 3 or without a
// template add nothing.
CheckResult KaojiaoManager::checkEquipJinglian(HeroGmId gmId) {
    // The stone gates only whether a piece can be refined now: the progress is summed whatever is held.
    smithy().getRefinStone();
    const auto stone = smithy().getHoldRefinStone();
    const int stones = stone ? stone->num : 0;
    double sum = 0;
    std::vector<Candidate> candidates;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece || piece->quality < 3) continue;
        const auto* tmpl = data::EquipmentTemplateData().objectByID(piece->id);
        if (!tmpl) continue;
        // The bounds belong to the present refine level, so a breakthrough changes the base and
        // cap that the same attribute value is measured against.
        const auto bounds = tmpl->getExtraAttribute(piece->refineLevel);
        const auto& types = piece->getExtraAttribute().getIndexTable();
        bool full = true;
        double steps = 0;
        for (const int type : types) {
            const double value = piece->getExtraAttribute().value(type);
            const auto base = bounds.base.find(type);
            const auto cap = bounds.top.find(type);
            // One attribute below its cap, or one with no cap listed, is enough to keep the piece
            // refinable.
            if (cap == bounds.top.end() || value < cap->second) full = false;
            const double from = base == bounds.base.end() ? 0 : base->second;
            steps += tmpl->getExtraAttributeIndex(type, value - from).first;
        }
        sum += steps;
        // The key is the average number of steps per attribute, so pieces with many attributes
        // gain no edge: 10 and 14 steps over two attributes give 12. The test for empty types also
        // keeps this division from dividing by zero.
        if (!full && stones >= 1 && !types.empty()) candidates.push_back({piece->gmId, steps / double(types.size())});
    }
    Progress p = record(sum, 380);
    if (!candidates.empty()) p.funcData = {firstOf(candidates), model::EquipmentManager::SmithyBase_Refining};
    return checked(!candidates.empty(), p, sum < 380);
}

// Sums the recast ratios of the touchable positions on pieces of quality 4 and up, and favours the
// piece with the highest total that can still rise.
CheckResult KaojiaoManager::checkEquipChongzhu(HeroGmId gmId) {
    double sum = 0;
    std::vector<Candidate> candidates;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece || piece->quality < 4) continue;
        double total = 0;
        int atTop = 0;
        for (int pos = 1; pos <= kRecastPositions; ++pos) {
            if (!piece->isCanTouchByPos(pos)) continue;
            const model::RecastRecord* entry = piece->getRecastInfoByIdx(pos);
            if (!entry) continue;
            // Ratios are stored in hundredths: an entry of 4550 adds 45.5.
            total += entry->ratio / 100.0;
            const auto* row = data::EquipmentRecastData().getInfoByquality(entry->quality);
            // The limit comes from the quality of the recast entry, not of the piece, so positions
            // on one piece can have different limits.
            if (row && entry->ratio >= row->getMaxPercent()) ++atTop;
        }
        sum += total;
        const int stone = piece->quality == 4 ? kRecastStone4 : piece->quality == 5 ? kRecastStone5 : 0;
        // A piece drops out only when all five positions are at their limit. Dividing by 5 turns
        // the total into an average and leaves the order unchanged.
        if (stone && held(stone) > 0 && atTop < kRecastPositions) candidates.push_back({piece->gmId, total / 5});
    }
    // The target grows with the player's level and never falls below 25. At level 78, 18 * 10 / 9
    // = 20 gives 500; level 150 gives 100 * 25 = 2500, the fixed second target.
    Progress p = record(sum, std::max(1.0, std::floor((me().getLevel() - 60) * 10.0 / 9)) * 25);
    p.max1 = 2500;
    if (!candidates.empty()) p.funcData = {firstOf(candidates), model::EquipmentManager::SmithyBase_Recast};
    return checked(!candidates.empty(), p, sum < 2500);
}

// Sums the levels of the set gems and lists the pieces that a gem in the bag could improve. The
// bag is read once, before the loops.
CheckResult KaojiaoManager::checkEquipXiangqian(HeroGmId gmId) {
    const auto gems = bagGems();
    double sum = 0;
    std::vector<std::int64_t> listed;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece) continue;
        bool improvable = false;
        for (int hole = 1; hole <= kGemHoles; ++hole) {
            const auto kinds = acceptedKinds(piece->equipType, hole);
            if (kinds.empty()) continue;
            if (const auto gemId = piece->getGemPos(hole); gemId && *gemId > 0) {
                const auto* gem = data::ItemData().objectByID(*gemId);
                if (!gem) continue;
                sum += gem->level;
                for (const auto& item : gems)
                    if (accepts(kinds, item->kind) && item->kind == gem->kind && item->level > gem->level)
                        improvable = true;
            } else if (hole == 1 && piece->getTotalGemNum() <= 1) {
                for (const auto& item : gems)
                    if (accepts(kinds, item->kind)) improvable = true;
            }
        }
        if (improvable) listed.push_back(piece->gmId);
    }
    const int level = me().getLevel();
    Progress p = record(sum, level);
    // The two outcomes are scored against different targets.
    p.max1 = listed.empty() ? 120 : 150;
    if (!listed.empty()) p.funcData = {listed.front(), model::EquipmentManager::SmithyBase_Gem};
    return checked(!listed.empty(), p, sum < level);
}

// Sums order and breach levels for pieces of quality 4 and up, and lists those ready for the next
// step. That step is a breach when the order level is a positive multiple of 10, and otherwise a
// gain of order experience.
CheckResult KaojiaoManager::checkEquipShengjie(HeroGmId gmId) {
    double sum = 0;
    std::vector<std::int64_t> listed;
    const auto pieces = worn(gmId);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Piece& piece = pieces[slot];
        if (!piece || piece->quality < 4) continue;
        const int o = piece->getOrderLevel(), b = piece->getorderBreachLevel();
        sum += o + b;
        bool ready = false;
        // The breach is due while its level differs from the tens of the order level: at order 20
        // with breach 1, 20 / 10 = 2, so the row for breach 2 is consulted.
        if (piece->star != kTopStar && o > 0 && o % 10 == 0 && o / 10 != b) {
            const auto& special = data::EquipmentSpecialAttribData();
            const auto* row = special.getDetailsByQualityLevel(piece->equipType, piece->quality, b + 1);
            const bool starOk = !row || piece->star >= row->equip_star_limit;
            const data::DropRecord need = special.getConsumesByQualityLevel(piece->equipType, piece->quality, b + 1);
            ready = starOk && held(need.itemId.value_or(0)) >= need.number.value_or(0);
        }
        if (!ready && o % 10 != 0) {
            const auto& exp = data::EquipmentThroughExpData();
            // Experience already gathered towards the next order level is deducted, so only the
            // remainder has to come from tools.
            const long long need = exp.getExpByQualityLevel(piece->quality, o + 1) - piece->getCurrExp();
            long long gathered = 0;
            int tools = 0;
            for (const auto& id : exp.getToolListByQualityLevel(piece->quality, o + 1)) {
                // Only the first three listed tools count. The counter rises before the item
                // lookup, so an id without an item row still uses up one of the three.
                if (++tools > 3 || ready) break;
                const auto* tool = data::ItemData().objectByID(static_cast<int>(numberOf(id)));
                if (!tool) continue;
                // The cast comes before the multiplication so that a large stack of strong tools
                // is not multiplied in a narrower type.
                gathered += static_cast<long long>(tool->provide_exp) * held(tool->id);
                ready = gathered >= need;
            }
        }
        if (ready) listed.push_back(piece->gmId);
    }
    Progress p = record(sum, 550);
    if (!listed.empty()) p.funcData = {listed.front(), model::EquipmentManager::SmithyBase_Upgrade};
    return checked(!listed.empty(), p, sum < 550);
}

// Built on first use and then kept, so it goes stale when the bag's gems change. It stays until
// checkEquipXiangqianByEquipId is called with reset.
std::map<int, std::map<int, int>>& KaojiaoManager::gemCache() {
    if (!gemExtInfo) {
        gemExtInfo.emplace();
        // Adds one per bag entry, whatever its stack size; the reader only asks whether the count
        // is above zero.
        for (const auto& gem : bagGems()) ++(*gemExtInfo)[gem->kind][gem->level];
    }
    return *gemExtInfo;
}

// Returns whether any hole can be improved, and one flag per hole with hole 1 at index 0. There
// are at least two flags, even on the early returns.
std::pair<bool, std::vector<bool>> KaojiaoManager::checkEquipXiangqianByEquipId(std::optional<std::int64_t> gmId,
                                                                                bool reset) {
    // This runs before every early return, so a call without a gmId can be used just to drop the
    // cache.
    if (reset) gemExtInfo.reset();
    std::vector<bool> flags{false, false};
    if (!gmId) return {false, flags};
    if (const auto level = data::FunctionOpenConfigure().getOpenLevel(kGemFunction); level && me().getLevel() < *level)
        return {false, flags};
    const Piece piece = smithy().getEquipByGmid(*gmId);
    if (!piece) return {false, flags};
    bool any = false;
    for (int hole = 1; hole <= piece->getTotalGemNum(); ++hole) {
        const auto kinds = acceptedKinds(piece->equipType, hole);
        // The first hole without accepted kinds ends the scan; the later flags keep their initial
        // false.
        if (kinds.empty()) break;
        bool improvable = false;
        if (const auto gemId = piece->getGemPos(hole); gemId && *gemId > 0) {
            const auto* gem = data::ItemData().objectByID(*gemId);
            if (gem) {
                const auto& byLevel = gemCache()[gem->kind];
                // Looks for any higher level up to kTopGemLevel: a set gem of level 18 is
                // improvable when the bag has level 19 or 20 of the same kind.
                for (int level = gem->level + 1; level <= kTopGemLevel && !improvable; ++level)
                    improvable = byLevel.count(level) && byLevel.at(level) > 0;
            }
        } else {
            // An empty hole reads the bag directly rather than the cache, so this answer is
            // current even without a reset.
            for (const auto& item : bagGems()) improvable = improvable || accepts(kinds, item->kind);
        }
        // The vector starts with two entries; holes beyond the second are appended, which keeps
        // index hole - 1 valid because holes are visited in order.
        if (hole <= static_cast<int>(flags.size()))
            flags[std::size_t(hole - 1)] = improvable;
        else
            flags.push_back(improvable);
        any = any || improvable;
    }
    return {any, flags};
}

}  // namespace nf::examination

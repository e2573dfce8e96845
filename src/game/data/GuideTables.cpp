// The finders of the guide, menu-button and fight-tip tables.
#include "game/data/BaseDataManager.h"
#include "game/data/FightGuideTables.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<PlayerGuideTable, PlayerGuideStepTable, MenuBtnOpenTable, FightFailGuideTable, FightLoadingGuideTable>
    guideStartTables;

// Type 0 is the value parse writes for "every type"; 1 to 6 are kept as they stand.
constexpr int kEveryEquipType = 0, kLastEquipType = 6;

// A pointer to an optional member of GuideConditions. It lets the key lists below tie a text key
// to the field it fills, so parse needs no branch for each key.
template <class T>
using Field = std::optional<T> GuideConditions::*;

struct IntKey {
    std::string_view name;
    Field<int> field;
};
struct BoolKey {
    std::string_view name;
    Field<bool> field;
};

// A new numeric condition needs its field in GuideConditions and a line here; parse then accepts
// it. Names are compared exactly, including case.
constexpr IntKey kIntKeys[] = {
    {"level", &GuideConditions::level},
    {"minLevel", &GuideConditions::minLevel},
    {"maxLevel", &GuideConditions::maxLevel},
    {"step", &GuideConditions::step},
    {"maxStep", &GuideConditions::maxStep},
    {"maxArmyRole", &GuideConditions::maxArmyRole},
    {"minArmyRole", &GuideConditions::minArmyRole},
    {"curMission", &GuideConditions::curMission},
    {"closeMission", &GuideConditions::closeMission},
    {"passMission", &GuideConditions::passMission},
    {"maxRoleNum", &GuideConditions::maxRoleNum},
    {"minRoleNum", &GuideConditions::minRoleNum},
    {"roleNum", &GuideConditions::roleNum},
    {"armyIndexHas", &GuideConditions::armyIndexHas},
    {"armyIndexNo", &GuideConditions::armyIndexNo},
    {"tiliMax", &GuideConditions::tiliMax},
    {"tiliMin", &GuideConditions::tiliMin},
    {"notUseEquip", &GuideConditions::notUseEquip},
    {"useEquip", &GuideConditions::useEquip},
    {"hasEquip", &GuideConditions::hasEquip},
};
constexpr BoolKey kBoolKeys[] = {{"martial", &GuideConditions::martial},
                                 {"cycle", &GuideConditions::cycle},
                                 {"special", &GuideConditions::special},
                                 {"sevenDay", &GuideConditions::sevenDay},
                                 {"intensify", &GuideConditions::intensify}};

// "12,30" gives {12, 30} and "12,x" gives {12, 0}. Fewer than two pieces mean no pair at all, and
// pieces after the second are ignored.
std::optional<GuidePair> pairOf(const std::string& text) {
    const auto pieces = split(text, ",");
    if (pieces.size() < 2) return std::nullopt;
    return GuidePair{toNumber(pieces[0]).value_or(0), toNumber(pieces[1]).value_or(0)};
}

}  // namespace

// Reads text such as "minLevel=10;cycle=true" into the matching fields. Conditions that are not
// named stay absent, which differs from 0 or false. A bad piece does not stop the parse, and a key
// given twice keeps its last readable value.
GuideConditions GuideConditions::parse(std::string_view text, std::string* fault) {
    GuideConditions out;
    const auto fail = [&](std::string reason) {
        // Only the first reason is kept, and only if the caller passed an empty string; later
        // faults do not overwrite it.
        if (fault && fault->empty()) *fault = std::move(reason);
    };
    for (const std::string& piece : split(text, ";")) {
        if (piece.empty()) continue;
        // A piece without "=" becomes a key with an empty value, since substr up to npos takes the
        // whole piece.
        const auto eq = piece.find('=');
        const std::string key = piece.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
        bool known = false;
        for (const IntKey& k : kIntKeys)
            if (k.name == key) {
                known = true;
                // The number is cut to a whole one, so 3.7 is stored as 3. A value that is no
                // number leaves the field as it was.
                if (const auto n = toNumber(value))
                    out.*k.field = static_cast<int>(*n);
                else
                    fail("condition " + key + " needs a number");
            }
        for (const BoolKey& k : kBoolKeys)
            if (k.name == key) {
                known = true;
                if (value == "true" || value == "1")
                    out.*k.field = true;
                else if (value == "false" || value == "0")
                    out.*k.field = false;
                else
                    fail("condition " + key + " needs true or false");
            }
        // Reached when neither key list holds the name; known is set even for a bad value, so one
        // piece never reports both faults.
        if (!known) fail("unknown condition " + key);
    }
    // An equipment type outside 1 to 6 stands for every type.
    for (Field<int> f : {&GuideConditions::notUseEquip, &GuideConditions::useEquip, &GuideConditions::hasEquip})
        if (out.*f && (*(out.*f) < kEveryEquipType || *(out.*f) > kLastEquipType)) out.*f = kEveryEquipType;
    return out;
}

// No fault string is passed, so a condition that cannot be read simply stays unset while the
// others still apply.
void PlayerGuideRow::finish() { cond = GuideConditions::parse(conditions); }

void PlayerGuideStepRow::finish() {
    // Anything but "0" and "false" forces the step, so an empty text does too.
    forced = !(force == "0" || force == "false");
    if (const auto r = split(widget_rect, ","); r.size() >= 4)
        rect = std::array<double, 4>{toNumber(r[0]).value_or(0), toNumber(r[1]).value_or(0), toNumber(r[2]).value_or(0),
                                     toNumber(r[3]).value_or(0)};
    // Unlike the rectangle, which needs four pieces to be set at all, the offset may be partial:
    // one piece sets only shift[0]. The second bound keeps surplus pieces from running past the
    // array.
    const auto o = split(offset, ",");
    for (std::size_t i = 0; i < o.size() && i < shift.size(); ++i) shift[i] = toNumber(o[i]).value_or(0);
    tipPos = pairOf(tip_pos);
    handPos = pairOf(hand_pos);
    effectPos = pairOf(effect_pos);
    bgSize = pairOf(bg_size);
    bgPos = pairOf(bg_pos);
    picPos = pairOf(pic_pos);
}

void PlayerGuideTable::bind(BaseDataManager&) {
    // The index stores pointers to this table's rows, so it is emptied and rebuilt on every bind.
    // Rows without a trigger layer stay out and are not found by layer name.
    layers_.clear();
    for (const PlayerGuideRow& row : *this)
        if (!row.trigger_layer.empty()) layers_[row.trigger_layer].push_back(&row);
}

// The list keeps the table's row order. Its address lies inside layers_, so it must not be held
// across another bind.
const std::vector<const PlayerGuideRow*>* PlayerGuideTable::getByLayerName(std::string_view layer) const {
    const auto it = layers_.find(layer);
    return it == layers_.end() ? nullptr : &it->second;
}

const std::string& FightLoadingGuideRow::tip(int n) const {
    static const std::string kNone;  // immutable
    // tip_num hides the texts beyond it: with tip_num 2, tip 3 reads as empty even if tip3 is
    // filled. The switch sets a second limit of four.
    if (n < 1 || n > tip_num) return kNone;
    switch (n) {
        case 1:
            return tip1;
        case 2:
            return tip2;
        case 3:
            return tip3;
        case 4:
            return tip4;
        default:
            return kNone;
    }
}

// Both ends count, so a row from 10 to 20 fits levels 10 and 20. Ranges may overlap, and then
// several rows are returned.
std::vector<const FightFailGuideRow*> FightFailGuideTable::getGuildeListByLevel(int level) const {
    return filter([&](const FightFailGuideRow& row) { return row.minLevel <= level && level <= row.maxLevel; });
}

std::map<int, std::vector<const FightLoadingGuideRow*>> FightLoadingGuideTable::getGuildeListByLevel(int level) const {
    // Groups the fitting rows by tip_type in table order. A kind with no fitting row has no key,
    // so look it up with find or at rather than expecting an empty list.
    std::map<int, std::vector<const FightLoadingGuideRow*>> byKind;
    for (const FightLoadingGuideRow& row : *this)
        if (row.minLevel <= level && level <= row.maxLevel) byKind[row.tip_type].push_back(&row);
    return byKind;
}

const MenuBtnOpenTable& MenuBtnOpenData() { return db().table<MenuBtnOpenTable>(); }
const PlayerGuideTable& PlayerGuideData() { return db().table<PlayerGuideTable>(); }
const PlayerGuideStepTable& PlayerGuideStepData() { return db().table<PlayerGuideStepTable>(); }
const FightFailGuideTable& FightFailGuide() { return db().table<FightFailGuideTable>(); }
const FightLoadingGuideTable& FightLoadingGuide() { return db().table<FightLoadingGuideTable>(); }

}  // namespace nf::data

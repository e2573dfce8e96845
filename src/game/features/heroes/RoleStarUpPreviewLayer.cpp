/*
 * Puts up to three kinds of growth on one page, each with its costs, its gain in power and a
 * button. content() writes the ordinary star first, then lets addSkillStar and addGradeUp add
 * their parts if the hero qualifies. The skill star needs the highest star, so its button never
 * stands beside the ordinary star's. Prices come as packed strings that the helpers split into
 * coins and goods, because coins are handed to the button as a cost while missing goods or level
 * close it. After a breakthrough the page redraws before the result screen opens.
 */
#include "game/features/heroes/RoleStarUpPreviewLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleStarUpPreviewLayer> roleStarUpPreviewLayerRegistration{
    std::string(RoleStarUpPreviewLayer::kPath)};

using data::text;

// Values of the first field of a price entry, which tells goods from coins.
constexpr int kGoodsDrop = 1, kCoinDrop = 3;
// Passed to roleStarUp to raise the skill star instead of the ordinary one.
constexpr int kSkillStarKind = 2;

/// The coins of a star step's price ("1_4001_10|3_0_5000"), 0 when it asks none.
long long coinsOf(const data::RoleTalentRow& row) {
    // For the price above, the goods entry is passed over and the second adds 5000. Several coin
    // entries add up, and an entry with too few fields or an unreadable number is ignored.
    long long coins = 0;
    for (const std::string& part : data::split(row.consume, "|")) {
        const auto fields = data::stringToNumberTable(part, "_");
        if (fields.size() >= 3 && fields[0] && *fields[0] == kCoinDrop && fields[2])
            coins += static_cast<long long>(*fields[2]);
    }
    return coins;
}

/// The goods of a step's price: the goods entries ("1_id_count") of its cost and its other goods ("id_count").
std::vector<std::pair<int, long long>> goodsOf(const data::RoleTalentRow& row) {
    std::vector<std::pair<int, long long>> goods;
    for (const std::string& part : data::split(row.consume, "|")) {
        const auto fields = data::stringToNumberTable(part, "_");
        if (fields.size() >= 3 && fields[0] && *fields[0] == kGoodsDrop && fields[1] && fields[2])
            goods.emplace_back(static_cast<int>(*fields[1]), static_cast<long long>(*fields[2]));
    }
    // This field holds a single pair with no kind in front, so the id is field 0 here and field 1
    // in the entries above.
    const auto other = data::stringToNumberTable(row.other_goods_id, "_");
    if (other.size() >= 2 && other[0] && other[1])
        goods.emplace_back(static_cast<int>(*other[0]), static_cast<long long>(*other[1]));
    return goods;
}

}  // namespace

kit::HeroFrame::Content RoleStarUpPreviewLayer::content() {
    Content c{.title = text("RoleStarUp_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    c.facts.push_back(phrase(text("RoleStarUp_star"), h->starlevel, h->maxStar));
    const auto rows = data::RoleTalentData().GetRoleStarInfoByRoleId(h->id);
    // The step to the next star: a hero at star 3 reads place 4. The result points at a stored
    // pointer, hence the double dereference below, and is null when there is no such step.
    const auto* next = rows.objectAt(h->starlevel + 1);
    const model::HeroGmId id = h->gmId;
    auto& heroes = the<model::CardRoleManager>();
    // Either limit ends the path: no further step in the table, or the hero's own highest star,
    // even if the table goes on.
    if (!next || h->starlevel >= h->maxStar) {
        c.facts.push_back(text("RoleInfo_star_top"));
    } else {
        const data::ItemRow* soul = data::ItemData().objectByID(h->soul_card_id);
        c.facts.push_back(phrase(text("RoleStarUp_souls"), soul ? soul->name : std::string(), h->getHaveSoulNum(),
                                 h->getUpstarNeedSoulNum()));
        // Coins and level are listed only when the step asks for them, so a free step shows no "0"
        // line.
        if (const long long coins = coinsOf(**next); coins > 0)
            c.facts.push_back(phrase(text("RoleStarUp_coins"), coins, the<model::MainPlayer>().getCoin()));
        if ((*next)->role_level > 0) c.facts.push_back(phrase(text("RoleStarUp_level"), (*next)->role_level));
        // Only a step of this type has its expression read as attributes; for other types the
        // power change alone stands for the gain.
        if ((*next)->type == data::RoleTalentRow::kAttributeStep)
            for (const std::string& line : attributeLines(data::GetAttrByString((*next)->expression()), 2))
                c.steps.push_back(phrase(text("RoleStarUp_gain"), line));
        c.steps.push_back(powerChange(h->getpower(), powerAfterStar(*h)));
        // The souls and the level grey the button; its coins, when short, open the coin-shortage dialog.
        c.actions.push_back({text("RoleStarUp_go"), [id] { the<model::CardRoleManager>().roleStarUp(id); },
                             heroes.checkRoleCanStarUp(h.get()), coinsOf(**next)});
    }
    // Both run whatever the branch above did, and each returns without adding anything when it
    // does not apply. The grade-up puts its button at the front of those already there.
    addSkillStar(c, *h);
    addGradeUp(c, *h);
    return c;
}

void RoleStarUpPreviewLayer::addSkillStar(Content& c, model::CardRole& h) {
    const auto steps = data::RoleTalentData().GetRoleSupperStarInfoByRoleId(h.id);
    if (h.starlevel < h.maxStar || steps.empty()) return;
    c.facts.push_back(phrase(text("RoleSkillStar_star"), h.skillStarLevel, static_cast<int>(steps.size())));
    // Returns after the progress fact, so a hero with all skill stars still shows the full count,
    // but no price or button.
    if (h.skillStarLevel >= static_cast<int>(steps.size())) return;
    // This list counts from 0, so the current level is already the index of the next step: at 2 of
    // 5, steps[2] is the third.
    const data::RoleTalentRow& next = *steps[static_cast<std::size_t>(h.skillStarLevel)];
    auto& me = the<model::MainPlayer>();
    // Starts with the level requirement and is then narrowed by each item: holding 12 of 10 and 3
    // of 5 makes it false. Coins are left out, as they go to the button as its cost.
    bool affordable = h.level >= next.role_level;
    std::string needs;
    for (const auto& [item, count] : goodsOf(next)) {
        const data::ItemRow* row = data::ItemData().objectByID(item);
        const int held = me.bagCount(item);
        affordable = affordable && held >= count;
        if (!needs.empty()) needs += "  ";
        needs += phrase(text("RoleStarUp_souls"), row ? row->name : std::string(), held, count);
    }
    if (!needs.empty()) c.facts.push_back(needs);
    if (next.role_level > 0) c.facts.push_back(phrase(text("RoleStarUp_level"), next.role_level));
    if (next.type == data::RoleTalentRow::kAttributeStep) {
        // Percentages read long: one to a line.
        c.steps.push_back(text("RoleSkillStar_gain"));
        // Attributes with a value of 0 get no line.
        for (const auto& [type, value] : data::GetAttrByString(next.expression()))
            if (value != 0) c.steps.push_back(kit::attributeText(type, value));
    }
    c.steps.push_back(powerChange(h.getpower(), powerAfterSkillStar(h)));
    const model::HeroGmId id = h.gmId;
    c.actions.push_back({text("RoleSkillStar_go"),
                         [id] { the<model::CardRoleManager>().roleStarUp(id, 0, kSkillStarKind); }, affordable,
                         coinsOf(next)});
}

void RoleStarUpPreviewLayer::addGradeUp(Content& c, model::CardRole& h) {
    auto& heroes = the<model::CardRoleManager>();
    // The row must match the hero's present quality as well as its id, so a hero with no row for
    // that quality has no breakthrough to show.
    const auto* row = data::QualityDevelopConfig().findFirst(
        [&](const data::QualityDevelopRow& r) { return r.id == h.id && r.quality == h.quality; });
    if (!row) return;
    // Either the whole info or just its level may be absent; both read as 0.
    const int qimen = heroes.getQimenInfo().value_or(model::QimenInfo{}).level.value_or(0);
    // Names the quality to be reached, then gives each requirement followed by what the player
    // has: qimen level, then star.
    c.facts.push_back(phrase(text("RoleGradeUp_needs"), data::qualityName(h.quality + 1), row->qimen, qimen,
                             row->star_level, h.starlevel));
    c.steps.push_back(phrase(text("Breach_power"), powerChange(h.getpower(), powerAfterQuality(h))));
    const model::HeroGmId id = h.gmId;
    // Before the star's button, which keeps its place at the right.
    c.actions.insert(c.actions.begin(),
                     Action{text("RoleGradeUp_go"), [id] { the<model::CardRoleManager>().roleBreakthrough(id); },
                            heroes.checkCanGradeUp(&h)});
}

void RoleStarUpPreviewLayer::registerEvents() {
    // Ahead of the frame's own redraw on this event: the first listener of an owner is the one kept.
    listen(model::CardRoleManager::ROLE_BREAKTHROUGH_RESULT, [this] {
        // This listener takes the place of the frame's redraw, so it has to refresh the page
        // itself, and does so before the result screen opens.
        refresh();
        if (const model::HeroPtr h = hero()) the<model::CardRoleManager>().openRoleBreakResultLayer(h->gmId);
    });
    HeroScreen::registerEvents();
}

}  // namespace nf::heroes

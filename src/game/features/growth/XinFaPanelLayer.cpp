/*
 * Builds what the panel shows: content() first settles a finished composition, then looks the
 * method up and hands it to one page function, which fills in facts, steps and buttons. The
 * practice, breakthrough, recast and hole pages share a pattern: read the cost from the tables,
 * preview the power by changing the live method and changing it back, and enable the button only
 * if the step exists and can be paid. The buttons send requests through XinFaManager, whose events
 * bring the redraw. composing_ and made_ carry a composition from the button press to the redraw
 * that shows its result.
 */
#include "game/features/growth/XinFaPanelLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/EquipTables.h"
#include "game/data/HeartMethodGemTables.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/GameItem.h"

namespace nf::growth {

namespace {

ScreenRegistration<XinFaPanelLayer> xinFaPanelLayerRegistration{std::string(XinFaPanelLayer::kPath)};

using data::text;

// The page turning relies on the five method pages having the select types 1 to 5 without a gap.
constexpr int kPages = 5;  // the method pages; composing is a fragment's only page
constexpr int kFiveTimes = 5;

// Flattens the cost texts into one list and drops entries whose type or number is zero. An empty
// result has a meaning of its own: practicePage takes it as the sign that no further level exists.
std::vector<data::DropRecord> costsOf(const std::vector<std::string>& texts) {
    std::vector<data::DropRecord> costs;
    for (const auto& t : texts)
        for (const auto& c : data::parseDropRecords(t))
            if (c.type && c.number) costs.push_back(c);
    return costs;
}

// An unworn method is sent with hero id 0.
model::HeroGmId wearerGm(const std::shared_ptr<model::CardRole>& hero) { return hero ? hero->gmId : 0; }

}  // namespace

void XinFaPanelLayer::registerEvents() {
    XinFaScreen::registerEvents();
    // The new object is announced before it joins the list; the redraw after the reply finds it there.
    listen(XinFaManager::HeartMethodMerge, [this](std::int64_t id) {
        // Merge events are ignored unless this panel asked for a composition, so one started
        // elsewhere does not turn the page.
        if (composing_) made_ = id;
    });
}

kit::HeroFrame::Content XinFaPanelLayer::content() {
    // The switch waits until the announced object is in the list and has the awaited item id;
    // until then both fields stay set and a later redraw tries again. Once it succeeds both are
    // cleared, so the player can leave the practice page without being pulled back.
    if (made_)
        if (const XinFaPtr made = the<XinFaManager>().getXinFaByGmId(*made_); made && made->itemId == composing_) {
            instanceId_ = made->instanceId;
            selectType_ = XinFaManager::select_type_xiulian;
            composing_.reset();
            made_.reset();
        }
    Content c{.title = text("XinFa_panel_title")};
    const XinFaPtr m = methodShown(c);
    if (!m) return c;
    // A fragment stack gets the composing page whatever selectType_ says, and without prev and
    // next.
    if (m->isFragment()) {
        composePage(c, *m);
        return c;
    }
    switch (selectType_) {
        case XinFaManager::select_type_tupo:
            breachPage(c, *m);
            break;
        case XinFaManager::select_type_mingxin:
            recastPage(c, *m);
            break;
        case XinFaManager::select_type_ninglian:
            holePage(c, *m);
            break;
        case XinFaManager::select_type_xiangqian:
            gemPage(c, *m);
            break;
        case XinFaManager::select_type_hecheng:
            composePage(c, *m);
            break;
        default:
            practicePage(c, *m);
            break;
    }
    // The pages of a method, in turn.
    const auto turn = [this](int by) {
        return [this, by] {
            // Pages count from 1, so the sum is done from 0 and shifted back; adding kPages keeps
            // it from going negative. From page 1 back: (1 - 1 - 1 + 5) % 5 + 1 = 5. From page 5
            // forward: (5 - 1 + 1 + 5) % 5 + 1 = 1.
            selectType_ = (selectType_ - 1 + by + kPages) % kPages + 1;
            refresh();
        };
    };
    c.prev = turn(-1);
    c.next = turn(1);
    return c;
}

// Shows the current level and prices the next one: the cost is looked up for level + 1, so a
// method at level 7 asks for the row of level 8.
void XinFaPanelLayer::practicePage(Content& c, CardXinFa& m) {
    auto& methods = the<XinFaManager>();
    c.facts.push_back(say("XinFa_page_practice", m.level, methods.MAX_LEVEL(), m.mulAttr));
    for (const auto& line : kit::attributeLines(m.getXiuLianAttribute().attribute, kAttributeLines))
        c.facts.push_back(line);
    const auto costs =
        costsOf(data::KongfuXiuLianData().GetCostByQualityAndLv(m.quality, m.level + 1, m.getGrowthType()));
    const bool top = costs.empty();
    // Copied before the preview because the step changes m.level itself; the undo needs the old
    // value to put back.
    const int level = m.level;
    c.steps.push_back(top ? text("XinFa_top") : say("XinFa_cost", costText(costs)));
    if (!top)
        c.steps.push_back(powerChangeOf(
            m, [level](CardXinFa& x) { x.setLevel(level + 1); }, [level](CardXinFa& x) { x.setLevel(level); }));
    // The buttons keep ids rather than the method, so a press does not depend on the object this
    // redraw used.
    const std::int64_t id = m.instanceId;
    const model::HeroGmId hero = wearerGm(wearer(m));
    const bool can = !top && canPay(costs);
    c.actions = {
        {text("XinFa_practice_one"), [id, hero] { the<XinFaManager>().sendHeartMethodXiuLian(id, 1, hero); }, can},
        {text("XinFa_practice_five"), [id, hero] { the<XinFaManager>().sendHeartMethodXiuLian(id, kFiveTimes, hero); },
         can}};
}

// Breakthrough moves the method to another table row: the row id for star + 1 is found by quality
// and growth type, and 0 means there is none. Reaching Maxstar ends it too, even if a further row
// exists.
void XinFaPanelLayer::breachPage(Content& c, CardXinFa& m) {
    c.facts.push_back(say("XinFa_page_breach", m.star, m.Maxstar));
    for (const auto& line : kit::attributeLines(m.getTupoAttribute().attribute, kAttributeLines))
        c.facts.push_back(line);
    const auto& tupo = data::KongfuTupoData();
    const int next = tupo.GetIdByQualityAndstar(m.quality, m.star + 1, m.getGrowthType());
    const auto costs = costsOf(tupo.GetCostByQualityAndLv(m.quality, m.star + 1, m.getGrowthType()));
    const bool top = next == 0 || m.star >= m.Maxstar;
    c.steps.push_back(top ? text("XinFa_top") : say("XinFa_cost", costText(costs)));
    // The preview swaps whole rows by starid, so the row in use now is kept for the undo.
    const int now = m.starid;
    if (!top)
        c.steps.push_back(powerChangeOf(
            m, [next](CardXinFa& x) { x.setstarid(next); }, [now](CardXinFa& x) { x.setstarid(now); }));
    const std::int64_t id = m.instanceId;
    const model::HeroGmId hero = wearerGm(wearer(m));
    c.actions = {{text("XinFa_breach"), [id, hero] { the<XinFaManager>().sendHeartMethodBreach(id, hero); },
                  !top && canPay(costs)}};
}

// Works on one slot at a time, the one with the lowest level. The comparison is strict, so the
// first slot wins a tie: levels 2, 1, 1 pick the second slot.
void XinFaPanelLayer::recastPage(Content& c, CardXinFa& m) {
    std::string line;
    const CardXinFa::RecastSlot* lowest = nullptr;
    for (const auto& slot : m.getChongzhuData()) {
        line += (line.empty() ? "" : " ") + say("XinFa_recast_line", slot.pos, slot.level);
        if (!lowest || slot.level < lowest->level) lowest = &slot;
    }
    c.facts.push_back(line);
    for (const auto& l : kit::attributeLines(m.MingXinAttribute.attribute, kAttributeLines)) c.facts.push_back(l);
    const auto& refine = data::KongfuRefineData();
    const int pos = lowest->pos, level = lowest->level;
    // The cost comes from the row of the current level, while the row of level + 1 only tells
    // whether a next step exists. At level 4 the cost is read from row 4 and row 5 must exist; at
    // level 0 the lookup is raised to 1, so both are row 1.
    const auto* row = refine.getItem(m.quality, pos, std::max(level, 1));
    const auto* next = refine.getItem(m.quality, pos, level + 1);
    const auto costs = row ? row->getConsume() : std::vector<data::DropRecord>{};
    const bool top = next == nullptr;
    c.steps.push_back(top ? text("XinFa_top") : say("XinFa_cost", costText(costs)));
    if (!top)
        c.steps.push_back(powerChangeOf(
            m, [pos, level](CardXinFa& x) { x.setChongzhuInfo(pos, level + 1); },
            [pos, level](CardXinFa& x) { x.setChongzhuInfo(pos, level); }));
    const std::int64_t id = m.instanceId;
    const bool open = the<XinFaManager>().IsMingXinOpen(id);
    c.actions = {{say("XinFa_recast", pos), [id, pos] { the<XinFaManager>().sendRequestHeArtRecast(id, pos); },
                  open && !top && canPay(costs)}};
    if (!open) c.steps.push_back(text("XinFa_closed"));
}

namespace {

// Holes are numbered from 1 while gemHole is indexed from 0. A closed hole returns early, so its
// level and gem are not shown.
std::string holeLine(const CardXinFa& m, int hole) {
    if (!m.IsGemPosOpen(hole).first) return say("XinFa_hole_closed", hole);
    const auto gem = m.getGemPos(hole);
    return say("XinFa_hole_line", hole, m.gemHole[std::size_t(hole - 1)],
               gem ? itemName(*gem) : text("XinFa_gem_none"));
}

}  // namespace

// Offers the open hole with the lowest level that is still below its maximum, the lower number
// winning a tie. With levels 3, 1, 1 in open holes 1 to 3, hole 1 is taken first, hole 2 replaces
// it, and hole 3 does not. No pick means nothing is left to refine, and the page ends without a
// button.
void XinFaPanelLayer::holePage(Content& c, CardXinFa& m) {
    int pick = 0;
    for (int hole = 1; hole <= CardXinFa::kHoles; ++hole) {
        c.facts.push_back(holeLine(m, hole));
        const int level = m.gemHole[std::size_t(hole - 1)];
        if (m.IsGemPosOpen(hole).first && level < m.getGemPosMaxLevel(hole) &&
            (pick == 0 || level < m.gemHole[std::size_t(pick - 1)]))
            pick = hole;
    }
    const std::int64_t id = m.instanceId;
    const bool open = the<XinFaManager>().IsNingLianOpen(id);
    if (pick == 0) {
        c.steps.push_back(text("XinFa_top"));
        return;
    }
    const int level = m.gemHole[std::size_t(pick - 1)];
    // The price is filed under the level the hole has now, not the one it will reach; a missing
    // row gives an empty cost list.
    const auto costs =
        costsOf(data::KongfuGemData().GetCostByLvAndQuality(level, m.quality).value_or(std::vector<std::string>{}));
    c.steps.push_back(say("XinFa_cost", costText(costs)));
    c.steps.push_back(powerChangeOf(
        m, [pick, level](CardXinFa& x) { x.setGemPosLevel(pick, level + 1); },
        [pick, level](CardXinFa& x) { x.setGemPosLevel(pick, level); }));
    if (!open) c.steps.push_back(text("XinFa_closed"));
    c.actions = {{say("XinFa_refine", pick), [id, pick] { the<XinFaManager>().sendHeartMethodNingLian(id, pick); },
                  open && canPay(costs)}};
}

// Setting works on the first open hole without a gem, taking out on the first open hole with one;
// 0 stands for no such hole and disables the button. Both depend on the same opening check as hole
// refining.
void XinFaPanelLayer::gemPage(Content& c, CardXinFa& m) {
    int empty = 0, filled = 0;
    for (int hole = 1; hole <= CardXinFa::kHoles; ++hole) {
        c.facts.push_back(holeLine(m, hole));
        if (!m.IsGemPosOpen(hole).first) continue;
        if (m.getGemPos(hole))
            filled = filled ? filled : hole;
        else
            empty = empty ? empty : hole;
    }
    // The best gem held that the empty hole takes.
    std::optional<int> gem;
    // Only gems up to the hole's level limit count, and a later one replaces the pick only if its
    // level is higher. With a limit of 4 and gems of level 3, 5 and 4, the choice goes to 3, skips
    // 5 and ends at 4.
    if (empty)
        for (const auto& item : the<model::BagManager>().getItemByType(kGemType))
            if (item->getData() && item->getData()->type == kGemType && item->level <= m.getGemPosMaxGemLevel(empty) &&
                (!gem || item->level > data::ItemData().objectByID(*gem)->level))
                gem = item->id;
    const std::int64_t id = m.instanceId;
    const bool open = the<XinFaManager>().IsNingLianOpen(id);
    if (empty) c.steps.push_back(gem ? say("XinFa_cost", itemName(*gem) + " 1") : text("XinFa_no_gem"));
    c.actions.push_back({text("XinFa_gem_set"),
                         [id, empty, gem] { the<XinFaManager>().sendHeartMethodGemMosaic(id, empty, gem.value_or(0)); },
                         open && empty && gem});
    c.actions.push_back({text("XinFa_gem_take"),
                         [id, filled] { the<XinFaManager>().sendHeartMethodGemUnMosaic(id, filled); }, open && filled});
    if (!open) c.steps.push_back(text("XinFa_closed"));
}

// Finds the recipe by either end, as one of its pieces or as its product, so the page works for a
// fragment stack and for a finished method. The scan does not stop at a match, so the last
// matching row is used.
void XinFaPanelLayer::composePage(Content& c, CardXinFa& m) {
    const data::KongfuComRow* recipe = nullptr;
    for (const auto& row : data::KongfuComData())
        for (const auto& piece : data::stringToTable(row.pieces_id, "|"))
            if (data::toNumber(piece).value_or(0) == m.itemId || row.goods_id == m.itemId) recipe = &row;
    if (!recipe) {
        c.steps.push_back(text("XinFa_top"));
        return;
    }
    auto& methods = the<XinFaManager>();
    // One of each listed piece is enough; a single missing piece disables the button.
    bool all = true;
    for (const auto& piece : data::stringToTable(recipe->pieces_id, "|")) {
        const int id = static_cast<int>(data::toNumber(piece).value_or(0));
        const int held = methods.getXinFaPieceNumById(id);
        all = all && held >= 1;
        c.facts.push_back(say("XinFa_fragment_need", itemName(id), held));
    }
    c.steps.push_back(say("XinFa_fragments", itemName(recipe->goods_id)));
    const int item = recipe->goods_id;
    c.actions = {{text("XinFa_compose"),
                  [this, item] {
                      // Set before the request goes out, because the merge listener drops ids
                      // while composing_ is empty. Clearing made_ forgets the result of an earlier
                      // attempt.
                      composing_ = item;
                      made_.reset();
                      the<XinFaManager>().sendHeartMethodMerge(item);
                  },
                  all}};
}

}  // namespace nf::growth

/*
 * Draws five screens from the stones held by TianMingManager and sends the player's choices back
 * through it. Each content() builds its description anew, and the buttons keep copied ids, so a
 * press works without the objects read during drawing. After a request the redraw comes from the
 * manager's events, while paging and slot changes refresh at once. The picker differs: it pages
 * through a candidate list handed to initDate and closes itself when a full stone list arrives.
 * Slot and page numbers count from 1.
 */
#include "game/features/growth/TianMingScreens.h"

#include "game/common/AlertManager.h"
#include "game/data/DestinyTables.h"
#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookScreen.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKPanel.h"

namespace nf::growth {

namespace {

ScreenRegistration<RoleTianMingLayer> roleRegistration{std::string(RoleTianMingLayer::kPath)};
ScreenRegistration<TianMingSelect> selectRegistration{std::string(TianMingSelect::kPath)};
ScreenRegistration<TianMingBag> bagRegistration{std::string(TianMingBag::kPath)};
ScreenRegistration<TianMingShengJiLayer> upgradeRegistration{std::string(TianMingShengJiLayer::kPath)};
ScreenRegistration<TianMingShuXingLayer> bonusRegistration{std::string(TianMingShuXingLayer::kPath)};

using data::text;

constexpr std::size_t kShortName = 2;

TianMingManager& stones() { return the<TianMingManager>(); }

// The default branch names the circle and also catches values that are no shape, such as the 0
// that shapeOfSlot gives for a slot out of range.
std::string shapeName(int shape) {
    switch (shape) {
        case CardTianMing::kSquare:
            return text("TianMing_shape_square");
        case CardTianMing::kTriangle:
            return text("TianMing_shape_triangle");
        default:
            return text("TianMing_shape_circle");
    }
}

/// A stone's shape and where it is set: the carrying hero's name, or that it is free.
std::string placeOf(const CardTianMing& s) {
    // A stone with no carrier and one whose carrier is not among the heroes both end up with null
    // here, and both read as free.
    const auto carrier = s.carrierGmId ? the<model::CardRoleManager>().getRoleByGmid(s.carrierGmId) : nullptr;
    return say("TianMing_stone_place", shapeName(s.getShape()),
               carrier ? say("TianMing_stone_worn", carrier->name) : text("TianMing_stone_free"));
}

// The star and power places of the portrait are filled with ready-made text for experience and
// power. A stone without a config row gets an empty picture path.
kit::HeroFrame::Portrait portraitOf(const CardTianMing& s) {
    return {.picture = s.config ? s.config->GetPath() : std::string(),
            .name = s.GetName(),
            .quality = s.quality,
            .level = say("TianMing_stone_level", s.level),
            .star = say("TianMing_stone_exp", s.exp),
            .power = say("TianMing_stone_power", s.getpower())};
}

/// A stone's effects, two to a line.
void addEffects(std::vector<std::string>& lines, const CardTianMing& s) {
    for (const auto& line : kit::attributeLines(s.totalAttribute.attribute, kAttributeLines)) lines.push_back(line);
}

/// The free stones lower than a stone that feeding would take.
std::vector<StonePtr> feedOf(const CardTianMing& target) {
    // Quality must be strictly lower: a target of quality 4 takes free stones of quality 3 and
    // below. The materials keep the order of the manager's list, which decides the stone that a
    // single feeding uses.
    std::vector<StonePtr> materials;
    for (const auto& s : stones().EmptyTianMingList())
        if (s->instanceId != target.instanceId && s->quality < target.quality) materials.push_back(s);
    return materials;
}

}  // namespace

// ---- a hero's nine slots -------------------------------------------------------------------------------------------

void RoleTianMingLayer::registerEvents() {
    HeroScreen::registerEvents();
    // The three events carry different payloads (nothing, a slot change, a stone id), so the
    // handler accepts whatever arguments come and ignores them.
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(TianMingManager::RefreshTianMingList, redraw);
    listen(TianMingManager::RefreshTianMingPos, redraw);
    listen(TianMingManager::REPONSE_BREACH_DESTINY, redraw);
}

kit::HeroFrame::Content RoleTianMingLayer::content() {
    Content c{.title = text("TianMing_title")};
    const auto h = hero();
    // Without a hero there are no slots to read, so only the title is shown.
    if (!h) return c;
    c.hero = h.get();
    for (int row = 0; row < 3; ++row) {
        std::string names;
        for (int col = 1; col <= 3; ++col) {
            // The slots lie row by row in an array counted from 0: row 1, col 2 gives index 4,
            // which is slot 5.
            const auto& slot = h->TianMing[std::size_t(row * 3 + col - 1)];
            // The hero's slot holds just an id. If the manager has no stone for it, the slot is
            // drawn as empty.
            const auto s = slot.id ? stones().getTianMingByGmId(slot.id) : nullptr;
            if (!names.empty()) names += "、";
            names += s ? say("TianMing_slot_short", kit::clipText(s->GetName(), kShortName), s->level)
                       : text("TianMing_empty_slot");
        }
        c.facts.push_back(say("TianMing_row", shapeName(CardTianMing::kSquare + row), names));
    }
    for (const auto& line : kit::attributeLines(h->TianMingAttribute.attribute, kAttributeLines))
        c.facts.push_back(line);
    const int shape = TianMingManager::shapeOfSlot(slot_);
    // slot_ counts from 1 and must stay within 1 to kSlots, since it indexes the array without a
    // check.
    const auto& slot = h->TianMing[std::size_t(slot_ - 1)];
    const auto inSlot = slot.id ? stones().getTianMingByGmId(slot.id) : nullptr;
    c.steps.push_back(
        say("TianMing_slot_now", slot_, shapeName(shape), inSlot ? inSlot->GetName() : text("TianMing_empty_slot")));
    c.steps.push_back(say("TianMing_free_counts", stones().SquareTianMingNum(), stones().TriangleTianMingNum(),
                          stones().CircularTianMingNum()));
    // A hero below this quality can still be looked at and stepped through, but the set and
    // take-out buttons are disabled and a line gives the reason.
    const bool can = h->quality >= TianMingManager::kDestinyQuality;
    if (!can) c.steps.push_back(text("TianMing_need_quality"));
    const model::HeroGmId gm = h->gmId;
    const int at = slot_;
    // 0 stands for no stone and disables the take-out button below.
    const std::int64_t stone = inSlot ? inSlot->instanceId : 0;
    bool anyCarried = false;
    for (const auto& s : h->TianMing) anyCarried = anyCarried || s.id != 0;
    // The set button is enabled by the same shape that it passes on, so it opens only when at
    // least one free stone fits the slot.
    c.actions = {{text("TianMing_set"), [gm, at, shape] { stones().openTianMingListSelectLayer(shape, at, gm); },
                  can && stones().freeStonesOfShape(shape).length() > 0},
                 {say("TianMing_take_out", at), [gm, stone, at] { stones().sendUpEquipDestiny(gm, stone, at); },
                  can && stone != 0},
                 {text("TianMing_take_all"), [gm] { stones().sendExLoadDestiny(gm); }, can && anyCarried},
                 {text("TianMing_next_slot"), [this] {
                      // Steps through the slots in a ring: 8 % 9 + 1 = 9, then 9 % 9 + 1 = 1.
                      slot_ = slot_ % CardTianMing::kSlots + 1;
                      refresh();
                  }}};
    c.sides = {{text("TianMing_open_bag"), [] { stones().openTianMingBagLayer(); }},
               {text("TianMing_open_bonus"), [gm] { stones().openTianMingJiaChengLayer(gm); }}};
    addPaging(c);
    return c;
}

// ---- the stone picker of a slot ------------------------------------------------------------------------------------

void TianMingSelect::registerEvents() {
    HeroFrame::registerEvents();
    listen(TianMingManager::RefreshTianMingList, [this] {
        // A full list rebuilds every stone: the picker's stones are gone with it.
        moveOut();
    });
}

// New candidates start again at the first stone. The refresh is skipped while there is no UI, so
// this can be called before the screen is built.
void TianMingSelect::initDate(StoneArray candidates, int slot, model::HeroGmId hero) {
    candidates_ = std::move(candidates);
    slot_ = slot;
    hero_ = hero;
    at_ = 1;
    if (ui()) refresh();
}

QKPanel* TianMingSelect::blockUI() const { return parentPanel().get(); }

// The manager's mark is cleared only if it still names this slot, so closing this picker does not
// wipe the mark of one opened for another slot. The layer is closed only while it is shown.
void TianMingSelect::moveOut() {
    auto& manager = stones();
    if (manager.pos == slot_) manager.pos = 0;
    if (isShow) the<AlertManager>().closeLayer(*this);
}

kit::HeroFrame::Content TianMingSelect::content() {
    Content c{.title = text("TianMing_select_title")};
    if (candidates_.empty()) {
        c.facts.push_back(text("TianMing_none_free"));
        return c;
    }
    // The empty case must return first: std::clamp needs its lower bound to be no greater than its
    // upper one, and a length of 0 would break that.
    at_ = std::clamp(at_, 1, candidates_.length());
    const StonePtr s = *candidates_.objectAt(at_);
    c.portrait = portraitOf(*s);
    c.facts.push_back(say("TianMing_slot_of", slot_, shapeName(TianMingManager::shapeOfSlot(slot_))));
    addEffects(c.facts, *s);
    const model::HeroGmId hero = hero_;
    const int slot = slot_;
    const std::int64_t id = s->instanceId;
    // The picker closes right after sending and does not wait for the answer.
    c.actions = {{text("TianMing_set"), [this, hero, id, slot] {
                      stones().sendEquipDestiny(hero, id, slot);
                      moveOut();
                  }}};
    if (candidates_.length() > 1) {
        // Paging wraps at both ends. With 4 candidates, going back from 1 lands on 4 and going
        // forward from 4 lands on 1.
        c.prev = [this] {
            at_ = at_ == 1 ? candidates_.length() : at_ - 1;
            refresh();
        };
        c.next = [this] {
            at_ = at_ == candidates_.length() ? 1 : at_ + 1;
            refresh();
        };
    }
    return c;
}

// ---- the stone bag -------------------------------------------------------------------------------------------------

void TianMingBag::registerEvents() {
    HeroFrame::registerEvents();
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(TianMingManager::RefreshTianMingList, redraw);
    listen(TianMingManager::REPONSE_BREACH_DESTINY, redraw);
}

kit::HeroFrame::Content TianMingBag::content() {
    Content c{.title = text("TianMing_bag_title")};
    const StoneArray& all = stones().list();
    c.facts.push_back(say("TianMing_free_counts", stones().SquareTianMingNum(), stones().TriangleTianMingNum(),
                          stones().CircularTianMingNum()));
    if (all.empty()) {
        c.facts.push_back(text("TianMing_none"));
        return c;
    }
    // The page is a position, not a stone id, and the list may have become shorter since the last
    // build: page 5 of a list now 3 long becomes 3. After a reordering the same page can show
    // another stone.
    at_ = std::clamp(at_, 1, all.length());
    const StonePtr s = *all.objectAt(at_);
    c.portrait = portraitOf(*s);
    c.facts.push_back(placeOf(*s));
    addEffects(c.facts, *s);
    const std::int64_t id = s->instanceId;
    c.actions = {{text("TianMing_upgrade"), [id] { stones().openTianMingShengJiLayer(id); }}};
    if (all.length() > 1) {
        // The length is read from the manager at the press, because the list can change after this
        // content was built.
        c.prev = [this] {
            at_ = at_ == 1 ? stones().list().length() : at_ - 1;
            refresh();
        };
        // The test is >= rather than ==, so a page left beyond the end of a shortened list also
        // goes back to 1.
        c.next = [this] {
            at_ = at_ >= stones().list().length() ? 1 : at_ + 1;
            refresh();
        };
    }
    return c;
}

// ---- a stone's upgrade ---------------------------------------------------------------------------------------------

void TianMingShengJiLayer::registerEvents() {
    HeroFrame::registerEvents();
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(TianMingManager::RefreshTianMingList, redraw);
    listen(TianMingManager::REPONSE_BREACH_DESTINY, redraw);
}

kit::HeroFrame::Content TianMingShengJiLayer::content() {
    Content c{.title = text("TianMing_upgrade_title")};
    // The stone is looked up by id on each build, because a full list replaces the stone objects
    // and a kept pointer would show old values.
    const StonePtr s = stones().getTianMingByGmId(stone_);
    if (!s) {
        c.facts.push_back(text("TianMing_none"));
        return c;
    }
    c.portrait = portraitOf(*s);
    addEffects(c.facts, *s);
    const auto materials = feedOf(*s);
    // The sum is for display; neither request below carries it.
    const long long exp = TianMingManager::feedExp(materials);
    // The amount shown grows with the number of stones, not their experience: 3 materials give
    // 300.
    constexpr long long kFeedPrice = 100;
    if (materials.empty())
        c.steps.push_back(text("TianMing_feed_none"));
    else
        c.steps.push_back(say("TianMing_feed_gain", static_cast<int>(materials.size()), exp,
                              kFeedPrice * static_cast<long long>(materials.size())));
    const std::int64_t id = s->instanceId;
    // The first material in list order is the one a single feeding uses. With none, 0 keeps the
    // button disabled.
    const std::int64_t first = materials.empty() ? 0 : materials.front()->instanceId;
    // Feeding one names its material in the request, while feeding all sends only the target's id.
    c.actions = {{text("TianMing_feed_one"), [id, first] { stones().sendBreachDestiny(id, {first}); }, first != 0},
                 {text("TianMing_feed_all"), [id] { stones().sendBreachAllDestiny(id); }, !materials.empty()}};
    return c;
}

// ---- a hero's destiny bonus ----------------------------------------------------------------------------------------

void TianMingShuXingLayer::registerEvents() {
    HeroScreen::registerEvents();
    listen(TianMingManager::RefreshTianMingList, [this] { refresh(); });
}

kit::HeroFrame::Content TianMingShuXingLayer::content() {
    Content c{.title = text("TianMing_bonus_title")};
    const auto h = hero();
    if (!h) return c;
    c.hero = h.get();
    double sum = 0;
    // Each slot adds its experience and its price, so slots of 50 + 100 and 0 + 200 bring 350. The
    // total is also the key for the mission lookups below.
    for (const auto& slot : h->TianMing) sum += static_cast<double>(slot.exp + slot.price);
    c.facts.push_back(say("TianMing_bonus_sum", static_cast<long long>(sum)));
    for (const auto& line : kit::attributeLines(h->TianMingAttribute.attribute, 4)) c.facts.push_back(line);
    const auto& missions = data::DesTinyMissionData();
    const auto [nextExp, level] = missions.getTianMingAchievementAttrNextExp(sum);
    (void)level;
    // A threshold above the sum is still to be reached and is shown as the next goal; otherwise
    // the hero counts as being at the top.
    c.steps.push_back(nextExp > sum ? say("TianMing_bonus_next", nextExp) : text("TianMing_bonus_top"));
    // The lookup may yield nothing, in which case no attribute lines follow the step above.
    if (const auto next = missions.getTianMingAchievementAttrnextAttr(sum))
        for (const auto& line : kit::attributeLines(*next, kAttributeLines)) c.steps.push_back(line);
    return c;
}

}  // namespace nf::growth

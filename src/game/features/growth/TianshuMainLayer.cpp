/*
 * Builds the main screen of one sky book, with one of four pages chosen by tab_. content() looks
 * up the book, settles which hero is shown, fills the page and then adds the tab and paging
 * buttons. Those buttons change tab_, instanceId_ or heroGmId_ and refresh, which runs content()
 * again. Page actions go to the manager by id, and reset and resolve first pass through a confirm
 * dialog.
 */
#include "game/features/growth/TianshuMainLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianshuMainLayer> tianshuMainLayerRegistration{std::string(TianshuMainLayer::kPath)};

using data::text;

// shownHero and addPaging must pass the same type, so that the default hero stands at place 1 of
// the list being paged.
constexpr int kMainFightType = 1;

SkyBookManager& manager() { return the<SkyBookManager>(); }

// Counts holes from 1 to maxStoneNum; an absent entry and a 0 both count as empty, as in the two
// searches below.
int filledHoles(const CardSkyBook& book) {
    int n = 0;
    for (int hole = 1; hole <= book.maxStoneNum; ++hole) n += book.getStonePos(hole).value_or(0) > 0 ? 1 : 0;
    return n;
}

// Returns 0 when every hole is filled, which callers use as "nothing to fill". With holes 1 and 3
// of 4 filled it returns 2.
int firstEmptyHole(const CardSkyBook& book) {
    for (int hole = 1; hole <= book.maxStoneNum; ++hole)
        if (book.getStonePos(hole).value_or(0) <= 0) return hole;
    return 0;
}

// Searches from the top down, and returns 0 when no hole is filled. With holes 1 and 3 of 4 filled
// it returns 3.
int lastFilledHole(const CardSkyBook& book) {
    for (int hole = book.maxStoneNum; hole >= 1; --hole)
        if (book.getStonePos(hole).value_or(0) > 0) return hole;
    return 0;
}

// Must stay in the order of the tab numbers: addTabs reads the name of tab t at index t - 1.
const char* const kTabNames[] = {"SkyBook_tab_book", "SkyBook_tab_essential", "SkyBook_tab_growth", "SkyBook_tab_more"};

std::string dropsText(const std::vector<data::DropRecord>& drops) { return costText(drops); }

}  // namespace

// The wearer comes first, but only while there is no list of books to page through. Otherwise the
// hero remembered in heroGmId_ is used, and failing that the first of the sorted list, which is
// then remembered so that paging starts from it. The result is null when none is found, and
// callers must allow for that.
std::shared_ptr<model::CardRole> TianshuMainLayer::shownHero(const CardSkyBook& b) {
    if (const auto owner = wearer(b); owner && choice_.empty()) return owner;
    auto& heroes = the<model::CardRoleManager>();
    if (const auto chosen = heroes.getRoleByGmid(heroGmId_)) return chosen;
    const QKArray<int> list = heroes.getSortStrategy(kMainFightType);
    // Lists count from 1 here; a null result means there is no first hero.
    const int* first = list.objectAt(1);
    const auto hero = first ? heroes.getRoleById(*first) : nullptr;
    if (hero) heroGmId_ = hero->gmId;
    return hero;
}

kit::HeroFrame::Content TianshuMainLayer::content() {
    Content c{.title = text("SkyBook_main_title")};
    // The book is looked up on every redraw. If it is gone, the page holds a single fact and gets
    // no tabs, paging or actions.
    const BookPtr b = book();
    if (!b) {
        c.facts.push_back(text("SkyBook_gone"));
        return c;
    }
    c.title = say("SkyBook_main_title_of", b->getConfigName());
    const auto hero = shownHero(*b);
    c.hero = hero.get();
    switch (tab_) {
        case EssentialTab:
            essentialPage(c, *b);
            break;
        case GrowthTab:
            growthPage(c, *b);
            break;
        case MoreTab:
            morePage(c, *b);
            break;
        // Any tab number without a case of its own shows the book page.
        default:
            bookPage(c, *b, hero.get());
    }
    addTabs(c);
    addPaging(c, *b);
    return c;
}

// The hero may be null, which leaves out both the wear and the take-off button. The wearer is
// looked up separately, since the shown hero can be someone else when paging through a list of
// books.
void TianshuMainLayer::bookPage(Content& c, CardSkyBook& b, const model::CardRole* hero) {
    const int cap = SkyBookManager::levelCapOf(b);
    const int top = data::BibleBreachData().getMaxTupoLevel(b.quality);
    c.facts = {say("SkyBook_main_name", b.getConfigName(), data::qualityName(b.quality)),
               say("SkyBook_main_level", b.level, cap, b.tupoLevel, top),
               say("SkyBook_main_holes", filledHoles(b), b.maxStoneNum, b.getpower())};
    for (const auto& line : kit::attributeLines(b.getTotalAttr(), kAttributeLines)) c.facts.push_back(line);
    const auto owner = wearer(b);
    c.facts.push_back(owner ? say("SkyBook_main_worn", owner->name) : text("SkyBook_main_free"));

    const bool atCap = b.level >= cap;
    const bool full = filledHoles(b) >= b.maxStoneNum;
    // A book without a config row has an empty cost list instead of a null access.
    const auto costs = b.bibleConfig ? b.bibleConfig->getConsume() : std::vector<data::DropRecord>{};
    if (atCap) {
        c.steps.push_back(text("SkyBook_level_top"));
    } else {
        c.steps.push_back(say("SkyBook_level_cost", b.level + 1, costText(costs)));
        if (!full) c.steps.push_back(text("SkyBook_level_needs_holes"));
        const int next = b.level + 1;
        // The preview resets the holes before raising the level, so the change shown is that of
        // the next level without the present fillings, not of the level alone.
        const std::string change = powerChangeOf(b, [next](CardSkyBook& x) {
            x.resetStone();
            x.setLevel(next);
        });
        // The preview is the wearer's: name it when the screen shows another hero.
        const auto wornBy = wearer(b);
        c.steps.push_back(wornBy && hero && wornBy->gmId != hero->gmId ? say("SkyBook_power_of", wornBy->name, change)
                                                                       : change);
    }
    const std::int64_t id = b.instanceId;
    // Comparing gmId decides the button: the shown hero wears the book, so it can be taken off, or
    // someone else or nobody does, so it can be put on. A book worn by hero A while hero B is
    // shown offers wearing.
    const bool wornHere = owner && hero && owner->gmId == hero->gmId;
    if (wornHere) {
        const model::HeroGmId gm = hero->gmId;
        c.actions.push_back({text("SkyBook_take_off"), [gm, id] { manager().requestBibleUnEquip(gm, id); }});
    } else if (hero) {
        const model::HeroGmId gm = hero->gmId;
        const int templateId = b.id;
        c.actions.push_back(
            {text("SkyBook_wear"), [gm, id, templateId] { manager().requestBibleEquip(gm, id, templateId); }});
    }
    // Raising a level needs three things at once: a level below the cap, every hole filled, and
    // the cost at hand. The steps above name the cost and the missing holes.
    c.actions.push_back(
        {text("SkyBook_level_up"), [id] { manager().requestBibleLevelUp(id); }, !atCap && full && canPay(costs)});
    c.actions.push_back({text("SkyBook_breach"), [id] { manager().openTupoLayer(id); }});
    // The tap looks the book up again by id, because it may be gone since the page was drawn.
    // Reset is on only when there is something to undo: a level above 1 or a filled hole.
    c.actions.push_back({text("SkyBook_reset"),
                         [this, id] {
                             if (const BookPtr x = manager().getItemByInstanceId(id)) askReset(*x);
                         },
                         b.level > 1 || filledHoles(b) > 0});
}

// Lists the holes, then works on two of them: filling goes to the first empty hole and taking out
// to the last filled one. With holes 1 and 2 of 4 filled, these are 3 and 2.
void TianshuMainLayer::essentialPage(Content& c, CardSkyBook& b) {
    // The list stops at kFacts lines even if the book has more holes; the searches below still
    // cover them all.
    for (int hole = 1; hole <= b.maxStoneNum && hole <= kFacts; ++hole) {
        const auto attr = b.bibleConfig ? b.bibleConfig->getHoleAttr(hole) : std::nullopt;
        const std::string gain = attr ? kit::attributeText(attr->key, attr->value) : std::string();
        const auto wanted = SkyBookManager::essentialOfHole(b, hole);
        if (b.getStonePos(hole).value_or(0) > 0)
            c.facts.push_back(say("SkyBook_hole_filled", hole, itemName(*b.getStonePos(hole)), gain));
        else
            c.facts.push_back(say("SkyBook_hole_empty", hole, itemName(wanted.value_or(0)), gain));
    }
    const int empty = firstEmptyHole(b);
    const auto wanted = SkyBookManager::essentialOfHole(b, empty);
    const int held = wanted ? the<model::BagManager>().getItemNumById(*wanted) : 0;
    const auto [coin, yueli] = SkyBookManager::getMosaicCost(b, empty);
    if (empty == 0) {
        c.steps.push_back(text("SkyBook_holes_full"));
    } else {
        c.steps.push_back(say("SkyBook_hole_cost", empty, itemName(wanted.value_or(0)), held, yueli, coin));
        c.steps.push_back(powerChangeOf(b, [empty, wanted](CardSkyBook& x) { x.setStonePos(empty, wanted); }));
    }
    const std::int64_t id = b.instanceId;
    // The essence must be known and held, and the yueli must suffice. The empty > 0 test comes
    // first because 0 is not a hole.
    const bool canFill = empty > 0 && wanted && held > 0 && manager().getCurYueli() >= yueli;
    const int essential = wanted.value_or(0);
    c.actions.push_back({text("SkyBook_fill"),
                         [id, essential, empty] { manager().requestEssentialMosaic(id, essential, empty); }, canFill});
    c.actions.push_back({text("SkyBook_fill_all"), [id] { manager().requestEssentialAllMosaic(id); }, empty > 0});
    const int last = lastFilledHole(b);
    c.actions.push_back(
        {text("SkyBook_unfill"), [id, last] { manager().requestEssentialUnMosaic(id, last); }, last > 0});
    // The choice between merging and the one-key way is made when the page is drawn and captured,
    // so the tap follows what was true at that redraw.
    const bool canMake = essential != 0 && manager().isJingyaoCanHecheng(essential);
    c.actions.push_back({text("SkyBook_make_essential"),
                         [essential, canMake] {
                             if (canMake)
                                 manager().requestEssentialMerge(essential);
                             else
                                 manager().oneKeyToHechengAndGet(essential);
                         },
                         essential != 0});
}

// Sums up the four ways of growing a book, with a button to the screen of each. Only comprehension
// has a condition here, the book's quality; the other three open for any book.
void TianshuMainLayer::growthPage(Content& c, const CardSkyBook& b) {
    auto& m = manager();
    const bool canWu = b.quality >= SkyBookManager::CanWuOpenQuality;
    c.facts.push_back(canWu ? say("SkyBook_growth_canwu", m.getSkyBookCanWuRank(b.instanceId, b.quality),
                                  m.getByIdCanWuCount(b.instanceId))
                            : say("SkyBook_growth_canwu_closed", SkyBookManager::CanWuOpenQuality));
    c.facts.push_back(say("SkyBook_growth_notes", b.chapterId, b.entryId));
    // Joins the slot levels with slashes and none in front, for example 3/2/0/1/1.
    std::string levels;
    for (int slot = 1; slot <= CardSkyBook::kSettablePracticeSlots; ++slot) {
        if (!levels.empty()) levels += "/";
        levels += std::to_string(b.getChongzhuDataByIdx(slot)->level);
    }
    c.facts.push_back(say("SkyBook_growth_practice", levels, b.getChongzhuPercent() / 100.0));
    // An absent id and a 0 both mean no gem; only then does it matter whether the hole is open or
    // locked.
    const auto gem = [&b](int slot) {
        const auto id = b.getGemPos(slot);
        return id && *id ? itemName(*id) : text(b.isGemOpen(slot) ? "SkyBook_gem_empty" : "SkyBook_gem_locked");
    };
    c.facts.push_back(say("SkyBook_growth_gems", gem(1), gem(2)));
    const std::int64_t id = b.instanceId;
    c.actions = {{text("SkyBook_go_canwu"), [id] { manager().openCanWuLayer(id); }, canWu},
                 {text("SkyBook_go_notes"), [id] { manager().OpenZhuJieLayer(id); }},
                 {text("SkyBook_go_practice"), [id] { manager().openChongzhuLayer(id); }},
                 {text("SkyBook_go_gems"), [id] { manager().openGemLayer(id, 1); }}};
}

// Shows the key, what resolving would give back, and whether the book is worn. Exchange and
// resolve are off while it is worn, so it has to be taken off first; the key button stays on.
void TianshuMainLayer::morePage(Content& c, const CardSkyBook& b) {
    auto& m = manager();
    const KeyPtr key = m.getMiYaoById(b.bibleKeyId);
    c.facts.push_back(key && key->itemdata ? say("SkyBook_more_key", key->itemdata->name, key->level)
                                           : text("SkyBook_more_no_key"));
    const auto* resolve = data::BibleFenjieData().getFenjieInfo(b.quality, b.tupoLevel);
    // No row for this quality and breach level gives an empty list of returns.
    const auto returns = resolve ? data::parseDropRecords(resolve->reward) : std::vector<data::DropRecord>{};
    c.facts.push_back(say("SkyBook_more_resolve", dropsText(returns)));
    c.facts.push_back(text(b.isWorn() ? "SkyBook_more_worn" : "SkyBook_more_free"));
    const std::int64_t id = b.instanceId;
    c.actions = {{text("SkyBook_go_keys"), [id] { manager().OpenMiYaoLayer(id, std::nullopt, 0, 0); }},
                 {text("SkyBook_go_exchange"), [id] { manager().openExchange(id); }, !b.isWorn()},
                 {text("SkyBook_resolve"),
                  [this, id] {
                      // Looked up again at the tap, so a book that has gone in the meantime opens
                      // no dialog.
                      if (const BookPtr x = manager().getItemByInstanceId(id)) askResolve(*x);
                  },
                  !b.isWorn()}};
}

// The two side buttons name and open the neighbouring tabs in a ring: tab 1 has tab kTabs before
// it, and tab kTabs has tab 1 after it. The targets are worked out now and captured by value.
void TianshuMainLayer::addTabs(Content& c) {
    const int before = tab_ == 1 ? kTabs : tab_ - 1;
    const int after = tab_ == kTabs ? 1 : tab_ + 1;
    c.sides = {{text(kTabNames[before - 1]),
                [this, before] {
                    tab_ = before;
                    refresh();
                }},
               {text(kTabNames[after - 1]), [this, after] {
                    tab_ = after;
                    refresh();
                }}};
}

// The arrows have two meanings. With a list in choice_ they change the book; without one they
// change the hero for whom a free book is shown. Fewer than two entries give no arrows.
void TianshuMainLayer::addPaging(Content& c, const CardSkyBook& b) {
    if (!choice_.empty()) {
        const int n = choice_.length();
        // The place stays 1 if the shown book is not in the list, so the next arrow then leads to
        // entry 2.
        int place = 1;
        for (int k = 1; k <= n; ++k)
            if ((*choice_.objectAt(k))->instanceId == b.instanceId) place = k;
        if (n < 2) return;
        const auto go = [this](int at) {
            instanceId_ = (*choice_.objectAt(at))->instanceId;
            refresh();
        };
        c.prev = [go, place, n] { go(place == 1 ? n : place - 1); };
        c.next = [go, place, n] { go(place == n ? 1 : place + 1); };
        return;
    }
    // With no list, shownHero puts the wearer first, so paging heroes would have no effect on a
    // worn book.
    if (b.isWorn()) return;
    auto& heroes = the<model::CardRoleManager>();
    const QKArray<int> list = heroes.getSortStrategy(kMainFightType);
    const int n = list.length();
    const auto current = heroes.getRoleByGmid(heroGmId_);
    // A hero who is missing, or whose index comes back below 1, counts as place 1, which keeps the
    // arrows within the list.
    const int place = current ? std::max(1, list.indexOf(current->id)) : 1;
    if (n < 2) return;
    // The list is captured by value because the local one is gone by the time of a tap. If the
    // hero can no longer be found, heroGmId_ keeps its value and the page is only redrawn.
    const auto go = [this, list](int at) {
        if (const auto hero = the<model::CardRoleManager>().getRoleById(*list.objectAt(at))) heroGmId_ = hero->gmId;
        refresh();
    };
    c.prev = [go, place, n] { go(place == 1 ? n : place - 1); };
    c.next = [go, place, n] { go(place == n ? 1 : place + 1); };
}

// Checks the tokens, then asks with the price, the number held and the refund. A quality without a
// token entry costs 0.
void TianshuMainLayer::askReset(const CardSkyBook& b) {
    const int tokens = SkyBookManager::getCongzhifuNumByQality(b.quality).value_or(0);
    // Short of the tokens, the player hears so before being asked to confirm.
    if (the<model::BagManager>().tellShort(SkyBookManager::getCurChongzhifuId(), tokens)) return;
    const std::string msg =
        say("SkyBook_reset_ask", tokens, manager().getCurChongzhifuNum(), dropsText(SkyBookManager::resetRefund(b)));
    // Only the id is captured: the dialog answers later, when the reference b may no longer be
    // valid.
    const std::int64_t id = b.instanceId;
    the<connection::CommonManager>().showOperateSureLayer([id](const std::any&) { manager().requestBibleReset(id); },
                                                          nullptr, {.msg = msg});
}

// Works out the returns from the same row as morePage, so the dialog names what the page showed.
// The request is sent only from the confirm callback, and it carries just the id.
void TianshuMainLayer::askResolve(const CardSkyBook& b) {
    const auto* resolve = data::BibleFenjieData().getFenjieInfo(b.quality, b.tupoLevel);
    const auto returns = resolve ? data::parseDropRecords(resolve->reward) : std::vector<data::DropRecord>{};
    const std::int64_t id = b.instanceId;
    the<connection::CommonManager>().showOperateSureLayer(
        [id](const std::any&) { manager().requestBibleFenJie(id); }, nullptr,
        {.msg = say("SkyBook_resolve_ask", b.getConfigName(), dropsText(returns))});
}

}  // namespace nf::growth

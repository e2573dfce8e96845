/*
 * Builds the breakthrough page of one sky book: how far it has come, what the next breakthrough
 * costs and gives, and the button that asks for it. Each call of content() works everything out
 * again from the book and the bag, and the layer adds no state of its own. Whether the book is at
 * its top steers the page: it picks the factor line, replaces the costs with a single note and,
 * together with the material counts, decides whether the button is live.
 */
#include "game/features/growth/TianshuTupoLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookTables.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/BagManager.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianshuTupoLayer> tianshuTupoLayerRegistration{std::string(TianshuTupoLayer::kPath)};

using data::text;

// A quality and count without a row in the table give a factor of 1.
double factorAt(int quality, int times) {
    const auto* row = data::BibleBreachData().getBreachInfo(quality, times);
    return row ? row->factor : 1;
}

}  // namespace

kit::HeroFrame::Content TianshuTupoLayer::content() {
    Content c{.title = text("SkyBook_breach_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    auto& m = the<SkyBookManager>();
    const int top = data::BibleBreachData().getMaxTupoLevel(b->quality);
    // Either limit ends the breakthroughs: the manager's own for this book, or the fixed
    // kMaxStarLevel.
    const bool atTop = m.isInTupoMaxLevel(*b) || b->tupoLevel >= SkyBookManager::kMaxStarLevel;
    c.facts.push_back(say("SkyBook_breach_count", b->tupoLevel, top));
    c.facts.push_back(atTop ? say("SkyBook_breach_factor_top", factorAt(b->quality, b->tupoLevel))
                            : say("SkyBook_breach_factor", factorAt(b->quality, b->tupoLevel),
                                  factorAt(b->quality, b->tupoLevel + 1)));
    for (const auto& line : kit::attributeLines(b->getTotalAttr(), kAttributeLines)) c.facts.push_back(line);
    const BreakthroughNeed need = m.getTupoNeedPieceNumByInstance(*b);
    const PieceCount pieces = m.getBiblePieceNumByQuality(b->quality);
    // The fragments are judged first and the extra item can only turn this false: 40 fragments
    // held of 30 needed, but 1 extra item of 2, leaves the button off.
    bool enough = pieces.held >= need.pieces;
    if (atTop) {
        c.steps.push_back(text("SkyBook_breach_top"));
    } else {
        const auto* fragment = m.getBiblePieceTemplateByQuality(b->quality);
        c.steps.push_back(
            say("SkyBook_breach_need", fragment ? fragment->name : std::string(), pieces.held, need.pieces));
        if (need.extra) {
            const auto* row = data::ItemData().objectByID(need.extra->id);
            const int held = the<model::BagManager>().getItemNumById(need.extra->id);
            enough = enough && held >= need.extra->num;
            c.steps.push_back(say("SkyBook_breach_need", row ? row->name : std::string(), held, need.extra->num));
        }
        const int next = b->tupoLevel + 1;
        c.steps.push_back(powerChangeOf(*b, [next](CardSkyBook& x) { x.setTupoLevel(next); }));
    }
    // The action runs after this call has returned, so it keeps the id by value rather than the
    // book.
    const std::int64_t id = b->instanceId;
    c.actions = {{text("SkyBook_breach"), [id] { the<SkyBookManager>().requestBibleBreach(id); }, !atTop && enough}};
    return c;
}

}  // namespace nf::growth

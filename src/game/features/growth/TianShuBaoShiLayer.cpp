/*
 * Builds the gem page of one sky book, reading the book and the manager's gem state afresh on each
 * call. One best gem is looked up for the whole page, and the set buttons of both holes and the
 * power preview share it. The buttons carry only ids and hole numbers, and their taps go to the
 * manager.
 */
#include "game/features/growth/TianShuBaoShiLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookTables.h"
#include "game/features/growth/GrowthShared.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianShuBaoShiLayer> tianShuBaoShiLayerRegistration{std::string(TianShuBaoShiLayer::kPath)};

using data::text;
using Status = SkyBookManager::EnumGemStatus;

constexpr int kHoles = 2;

std::string stateText(Status s) {
    switch (s) {
        case Status::STATUS_LOCKED:
            return text("SkyBook_gem_locked");
        case Status::STATUS_ENOUGH:
            return text("SkyBook_gem_can");
        case Status::STATUS_EQUIPPED:
            return text("SkyBook_gem_set");
        default:
            return text("SkyBook_gem_none_fits");
    }
}

}  // namespace

kit::HeroFrame::Content TianShuBaoShiLayer::content() {
    Content c{.title = text("SkyBook_gem_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    auto& m = the<SkyBookManager>();
    const auto* row = data::BibleGemData().getItemByStarAndQuality(b->tupoLevel, b->quality);
    c.facts.push_back(row ? row->getDesc() : text("SkyBook_gem_locked"));
    if (row && !row->getNextDesc().empty()) c.facts.push_back(say("SkyBook_gem_next", row->getNextDesc()));
    const std::int64_t id = b->instanceId;
    // Zero means no gem was found: it turns off both set buttons and replaces the preview with a
    // text.
    const int best = m.bestGemFor(*b);
    for (int hole = 1; hole <= kHoles; ++hole) {
        const Status state = m.checkGemState(b.get(), hole);
        // An absent hole entry and a stored 0 both count as empty, which also turns off the
        // take-out button.
        const int worn = b->getGemPos(hole).value_or(0);
        c.facts.push_back(say("SkyBook_gem_hole", hole, stateText(state), worn ? itemName(worn) : std::string()));
        const bool open = state != Status::STATUS_LOCKED;
        const bool canSet = open && best != 0 && (hole != 1 || m.isCanMosaicGem(*b, best));
        c.actions.push_back({say("SkyBook_gem_set_hole", hole),
                             [id, best, hole] { the<SkyBookManager>().mosaicGem(id, best, hole); }, canSet});
        c.actions.push_back({say("SkyBook_gem_take_hole", hole),
                             [id, hole] { the<SkyBookManager>().unmosaicGem(id, hole); }, worn != 0});
    }
    if (best != 0) {
        c.steps.push_back(say("SkyBook_gem_best", itemName(best)));
        // The preview starts at the chosen hole and moves to the other when that one is filled or
        // locked; 3 - hole_ turns 1 into 2 and 2 into 1. With both filled, it shows the other hole
        // with its gem replaced.
        const int hole =
            b->isGemEquipped(hole_) || m.checkGemState(b.get(), hole_) == Status::STATUS_LOCKED ? 3 - hole_ : hole_;
        // The hole switched to may be locked as well, so it is tested again and the preview is
        // then left out.
        if (m.checkGemState(b.get(), hole) != Status::STATUS_LOCKED)
            c.steps.push_back(powerChangeOf(*b, [hole, best](CardSkyBook& x) { x.setGemPos(hole, best); }));
    } else {
        c.steps.push_back(text("SkyBook_gem_bag_none"));
    }
    return c;
}

}  // namespace nf::growth

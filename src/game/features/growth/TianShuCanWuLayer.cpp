/*
 * Shows and drives the comprehension of one sky book. The first show asks the manager for the
 * book's records, and content() then builds the page from whatever records the manager holds. The
 * member stage_ selects the stage whose cost, pending roll and buttons appear, and the side
 * buttons move it and redraw. A roll is requested by one button and made the current one by the
 * other.
 */
#include "game/features/growth/TianShuCanWuLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/SkyBookComprehendTables.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianShuCanWuLayer> tianShuCanWuLayerRegistration{std::string(TianShuCanWuLayer::kPath)};

using data::text;

// Joins a stage's rolled values into one line, pairing attIndex and value by position. A missing
// value counts as 0 and a null stage gives an empty string. withMax picks the long form with
// maxima and full colour names, used for the pending roll; the stage list takes the short form.
std::string rolls(const CanWuStage* stage, int quality, bool withMax) {
    if (!stage) return {};
    std::string out;
    for (std::size_t k = 0; k < stage->attIndex.size(); ++k) {
        const int attr = stage->attIndex[k];
        const int value = k < stage->value.size() ? stage->value[k] : 0;
        // The loop counts from 0 but the position handed over counts from 1, hence k + 1.
        const int rank = SkyBookManager::getReachConditionAttrRank(quality, stage->stage, attr, int(k + 1), value);
        if (!out.empty()) out += withMax ? "  " : " ";
        out += data::textAt("AttributeTypeStr", attr) + (withMax ? " " : "") + std::to_string(value);
        if (withMax) {
            const auto* row = SkyBookManager::getSkyBookRankData(quality, stage->stage);
            // Without a table row the loop runs over an empty temporary vector, which the
            // range-for keeps alive, so no maximum is added.
            for (const auto& a : row ? row->stageAttributes : std::vector<data::StageAttribute>{})
                if (a.id == attr) out += "/" + std::to_string(static_cast<long long>(a.max));
        }
        out += data::textListAt(withMax ? "SkyBook_colour" : "SkyBook_colour_short", rank);
    }
    return out;
}

}  // namespace

// asked_ limits the request to one per layer object. It is set before the quality test, so a later
// show does not come back to it.
void TianShuCanWuLayer::onShow() {
    SkyBookScreen::onShow();
    if (asked_) return;
    asked_ = true;
    if (const BookPtr b = book(); b && b->quality >= SkyBookManager::CanWuOpenQuality)
        the<SkyBookManager>().requestBibleComprehendInfo(b->instanceId);
}

// A locked stage shows its number and name, an open one its current values. The name falls back to
// the number when the stage has no opening row.
std::string TianShuCanWuLayer::stageLine(const CardSkyBook& b, int s) const {
    auto& m = the<SkyBookManager>();
    const auto* open = SkyBookManager::getRankOpenData(s);
    const std::string name = open ? open->name : std::to_string(s);
    if (!m.isOpenSkyBookRank(b.instanceId, b.quality, s)) return say("SkyBook_canwu_locked", s, name);
    const CanWuStage* current = m.getByRankCanWuInfo(b.instanceId, s);
    return say("SkyBook_canwu_stage", s == stage_ ? "▶" : "", s, rolls(current, b.quality, false));
}

kit::HeroFrame::Content TianShuCanWuLayer::content() {
    Content c{.title = text("SkyBook_canwu_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    auto& m = the<SkyBookManager>();
    // Below the opening quality the page ends here, with one fact and no buttons.
    if (b->quality < SkyBookManager::CanWuOpenQuality) {
        c.facts.push_back(say("SkyBook_growth_canwu_closed", SkyBookManager::CanWuOpenQuality));
        return c;
    }
    for (int s = 1; s <= kStages; ++s) c.facts.push_back(stageLine(*b, s));
    const CanWuRecord* current = m.getByIdCanWuInfo(b->instanceId);
    // Takes the highest id reached, as the list need not be sorted: ids 1, 3, 2 give 3. It stays 0
    // when there is no record or nothing was reached, and the lookup of the next goal starts from
    // it.
    int lastReached = 0;
    if (current)
        for (const int id : current->useCountReachId) lastReached = std::max(lastReached, id);
    const auto* next = SkyBookManager::getByQualityUsecountOneId(b->quality, lastReached);
    c.facts.push_back(next ? say("SkyBook_canwu_count_next", m.getByIdCanWuCount(b->instanceId), next->count)
                           : say("SkyBook_canwu_count", m.getByIdCanWuCount(b->instanceId)));

    const bool open = m.isOpenSkyBookRank(b->instanceId, b->quality, stage_);
    const auto* row = SkyBookManager::getSkyBookRankData(b->quality, stage_);
    const auto cost = row ? data::parseDropRecords(row->consume) : std::vector<data::DropRecord>{};
    c.steps.push_back(say("SkyBook_canwu_cost", stage_, costText(cost)));
    // The third argument asks for the pending roll. It counts as pending only if it is a different
    // object from the current stage record and holds at least one value other than 0; otherwise
    // the keep button stays off.
    const CanWuStage* pending = m.getByRankCanWuInfo(b->instanceId, stage_, true);
    const bool hasPending = pending && pending != m.getByRankCanWuInfo(b->instanceId, stage_) &&
                            std::any_of(pending->value.begin(), pending->value.end(), [](int v) { return v != 0; });
    if (hasPending) c.steps.push_back(say("SkyBook_canwu_pending", rolls(pending, b->quality, true)));
    if (const auto special = m.getSkyBookSubHurtAttrData(b->instanceId, b->quality)) {
        const auto* specialRow = data::BibleComprehendSpecialData().objectByID(special->id);
        c.steps.push_back(say("SkyBook_canwu_special", specialRow ? specialRow->name : std::string()));
    }
    // The id and stage are copied, so a tap acts on the stage the page was built for, whatever
    // stage_ holds by then.
    const std::int64_t id = b->instanceId;
    const int s = stage_;
    c.actions = {{text("SkyBook_canwu_keep"), [id, s] { the<SkyBookManager>().requestBibleComprehendReplace(id, s); },
                  hasPending},
                 {text("SkyBook_canwu_go"), [id, s] { the<SkyBookManager>().requestBibleComprehend(id, s); },
                  open && canPay(cost)}};
    c.sides = {{text("SkyBook_canwu_prev"),
                [this] {
                    // The stages form a ring: back from 1 goes to 5, and forward from 5 goes to 1.
                    stage_ = stage_ == 1 ? kStages : stage_ - 1;
                    refresh();
                }},
               {text("SkyBook_canwu_next"), [this] {
                    stage_ = stage_ == kStages ? 1 : stage_ + 1;
                    refresh();
                }}};
    return c;
}

}  // namespace nf::growth

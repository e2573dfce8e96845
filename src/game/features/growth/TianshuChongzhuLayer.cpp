/*
 * Builds the practice page of one sky book: the level and grade of its slots, the shared bonus,
 * and the next level of the slot chosen by slot_. The side buttons move slot_ and redraw, while
 * the practice button sends the book id and slot to the manager. The power preview works out the
 * bonus again, because it depends on the levels of all slots together.
 */
#include "game/features/growth/TianshuChongzhuLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/features/growth/GrowthShared.h"

namespace nf::growth {

namespace {

ScreenRegistration<TianshuChongzhuLayer> tianshuChongzhuLayerRegistration{std::string(TianshuChongzhuLayer::kPath)};

using data::text;

constexpr int kSlots = CardSkyBook::kSettablePracticeSlots;
// A double, so the division keeps its fraction: a stored 1250 is shown as 12.5.
constexpr double kPercentShown = 100;

}  // namespace

kit::HeroFrame::Content TianshuChongzhuLayer::content() {
    Content c{.title = text("SkyBook_practice_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    for (int s = 1; s <= kSlots; ++s) {
        const auto* slot = b->getChongzhuDataByIdx(s);
        const int top = data::BiblePracticeData().getChongzhuMaxLevel(b->quality, s);
        // The grade is clamped to 0 to 6 and moved up by one, giving list places 1 to 7; a quality
        // of 9 would read place 7.
        c.facts.push_back(say("SkyBook_practice_slot", s == slot_ ? "▶" : "", s, slot->level, top,
                              data::textListAt("SkyBook_grade", std::clamp(slot->quality, 0, 6) + 1)));
    }
    c.facts.push_back(say("SkyBook_practice_bonus", b->getChongzhuPercent() / kPercentShown));
    const auto* current = b->getChongzhuDataByIdx(slot_);
    const int next = current->level + 1;
    // No row for the next level means the slot is at its top, which also turns the button off.
    const auto* row = data::BiblePracticeData().getItem(b->quality, slot_, next);
    const std::int64_t id = b->instanceId;
    const int s = slot_;
    if (!row) {
        c.steps.push_back(text("SkyBook_practice_top"));
    } else {
        c.steps.push_back(say("SkyBook_practice_cost", slot_, next, costText(row->getConsume())));
        // The order matters: the new level is set first, then the levels of all slots are
        // collected, so the bonus is worked out with the raised one. When no bonus applies, 0 is
        // stored.
        c.steps.push_back(powerChangeOf(*b, [s, next](CardSkyBook& x) {
            x.setChongzhuInfo(s, next);
            std::vector<PracticeLevel> slots;
            for (int k = 1; k <= kSlots; ++k) slots.push_back({k, x.getChongzhuDataByIdx(k)->level});
            x.setChongzhuPercent(SkyBookManager::practicePercentOf(x, slots).value_or(0));
        }));
    }
    // The row is tested first, so its cost is not read at the top level.
    c.actions = {{text("SkyBook_practice_go"), [id, s] { the<SkyBookManager>().requestBiblePractice(id, s); },
                  row && canPay(row->getConsume())}};
    c.sides = {{text("SkyBook_practice_prev"),
                [this] {
                    // Wraps around, from slot 1 back to the last and from the last on to 1.
                    slot_ = slot_ == 1 ? kSlots : slot_ - 1;
                    refresh();
                }},
               {text("SkyBook_practice_next"), [this] {
                    slot_ = slot_ == kSlots ? 1 : slot_ + 1;
                    refresh();
                }}};
    return c;
}

}  // namespace nf::growth

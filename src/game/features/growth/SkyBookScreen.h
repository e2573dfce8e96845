#pragma once
// What the sky-book screens share beyond their frame: the book they show, looked up again by instance id on every
// redraw, its wearer, its portrait in the hero's place, the redraw on every sky-book and bag change, and the power a
// step would give, found by taking the step on the book and undoing it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/common/kit/HeroFrame.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/growth/SkyBookManager.h"

namespace nf::model {
class CardRole;
}

namespace nf::growth {

class SkyBookScreen : public kit::HeroFrame {
public:
    using kit::HeroFrame::HeroFrame;

    void loadData(std::int64_t instanceId) { instanceId_ = instanceId; }
    std::int64_t instanceId() const { return instanceId_; }

    void registerEvents() override;

protected:
    BookPtr book() const;
    /// The book with its portrait in the hero's place; none (and a line that says so) when it is gone.
    BookPtr bookShown(Content& c) const;
    std::shared_ptr<model::CardRole> wearer(const CardSkyBook& book) const;
    /// The book in the hero's place: icon, name, level, breakthrough, power.
    static Portrait portraitOf(const CardSkyBook& book);
    /// The power once the step is taken: the wearer's for a worn book, else the book's own.
    long long powerAfter(CardSkyBook& book, const std::function<void(CardSkyBook&)>& step) const;
    /// The power now, as powerAfter counts it.
    long long powerNow(const CardSkyBook& book) const;
    /// "战力 1200 → 1350 (+150)" of a step.
    std::string powerChangeOf(CardSkyBook& book, const std::function<void(CardSkyBook&)>& step) const {
        return kit::powerChange(powerNow(book), powerAfter(book, step));
    }

    std::int64_t instanceId_ = 0;
};

/// A catalogue text with its placeholders filled; empty when one is missing.
template <class... A>
std::string say(std::string_view key, const A&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

/// "金币 2400、天书墨 3" of a cost list.
std::string costText(const std::vector<data::DropRecord>& costs);
/// Whether the player holds every cost of the list.
bool canPay(const std::vector<data::DropRecord>& costs);

}  // namespace nf::growth

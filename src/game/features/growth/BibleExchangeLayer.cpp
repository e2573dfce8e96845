/*
 * Shows the book to give away, one candidate to receive and the price, and sends the exchange
 * request. targetsOf supplies the candidates and target_ remembers the chosen one between redraws;
 * content checks it against the current list each time. The reply closes the layer and then lists
 * what was received.
 */
#include "game/features/growth/BibleExchangeLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

ScreenRegistration<BibleExchangeLayer> bibleExchangeLayerRegistration{std::string(BibleExchangeLayer::kPath)};

using data::text;

}  // namespace

std::vector<int> BibleExchangeLayer::targetsOf(const CardSkyBook& b) {
    std::vector<int> ids;
    // Table order is kept, and it is also the order in which the side buttons page.
    for (const auto& row : data::ItemData())
        if (row.type == kSkyBookType && row.quality == b.quality && row.id != b.id) ids.push_back(row.id);
    return ids;
}

void BibleExchangeLayer::registerEvents() {
    SkyBookScreen::registerEvents();
    listen(SkyBookManager::BIBLE_EXCHANGE_REPONSE, [this](const std::vector<data::DropRecord>& drops) {
        QKArray<data::RewardDisplay> shown;
        for (const auto& drop : drops)
            if (auto reward = the<data::BaseDataManager>().getReward(drop)) shown.push(*reward);
        // The layer closes even if no drop could be turned into a reward. The list shown next is a
        // local, so nothing of the layer is read after closing.
        the<AlertManager>().closeGivenOrTop(this);
        if (!shown.empty()) the<RewardManager>().showRewardListLayer(shown);
    });
}

kit::HeroFrame::Content BibleExchangeLayer::content() {
    Content c{.title = text("SkyBook_exchange_title")};
    const BookPtr b = bookShown(c);
    if (!b) return c;
    const auto targets = targetsOf(*b);
    if (targets.empty()) {
        c.facts.push_back(text("SkyBook_exchange_none"));
        return c;
    }
    // target_ starts at 0 and can be left over from another book; in either case the first
    // candidate is taken.
    if (std::find(targets.begin(), targets.end(), target_) == targets.end()) target_ = targets.front();
    const auto* row = data::ItemData().objectByID(target_);
    c.facts.push_back(say("SkyBook_exchange_give", b->getConfigName(), b->level, b->tupoLevel));
    c.facts.push_back(say("SkyBook_exchange_get", row ? row->name : std::string()));
    if (row) c.facts.push_back(row->details);
    c.facts.push_back(text(b->isWorn() ? "SkyBook_more_worn" : "SkyBook_exchange_note"));
    const long long price = static_cast<long long>(data::ConstantData().getValue("SkyBook.Exchange.Sycee"));
    auto& me = the<model::MainPlayer>();
    c.steps.push_back(say("SkyBook_exchange_price", price, me.getResValueByType(data::EnumDropType::SYCEE)));
    // The button carries copies of the ids, so it sends the pair that was drawn with it.
    const std::int64_t id = b->instanceId;
    const int target = target_;
    c.actions = {{text("SkyBook_exchange_go"), [id, target] { the<SkyBookManager>().BibleExchange(id, target); },
                  !b->isWorn() && me.getResValueByType(data::EnumDropType::SYCEE) >= price}};
    // The list is captured by value because the local one ends with content. Adding n keeps the
    // index from going negative: with 3 candidates, stepping back from 0 gives (0 - 1 + 3) % 3 =
    // 2.
    const auto step = [this, targets](int delta) {
        const auto it = std::find(targets.begin(), targets.end(), target_);
        const int n = static_cast<int>(targets.size());
        const int at = (static_cast<int>(it - targets.begin()) + delta + n) % n;
        target_ = targets[static_cast<std::size_t>(at)];
        refresh();
    };
    // Paging needs at least two candidates.
    if (targets.size() > 1)
        c.sides = {{text("SkyBook_exchange_prev"), [step] { step(-1); }},
                   {text("SkyBook_exchange_next"), [step] { step(1); }}};
    return c;
}

}  // namespace nf::growth

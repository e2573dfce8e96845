#pragma once
// Martial books: which book each of a hero's six slots expects at its martial rank, whether the bag holds or can
// make one, the red points that follow (the hero button, a dropped reward worth having), and the requests that put
// books into the slots and raise the rank once all six are filled.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct HERO_MARTIAL_INFO;
struct MartialSlotRecord;
}  // namespace s2c

namespace nf::model {
class CardRole;
}

namespace nf::growth {

class MartialManager final : public Manager {
public:
    static constexpr Event<> OneKeyEquipMartialResult{"MartialManager.OneKeyEquipMartialResult"};
    static constexpr Event<> MSG_MartialLevelUp{"MartialManager.MSG_MartialLevelUp"};

    /// The book (goods id) that a slot (1-6) of the hero expects at its martial rank; absent without a rank row, or
    /// when the rank names a martial id that no book row (or no goods row) has.
    static std::optional<int> expectedBook(const model::CardRole& hero, int slot);
    /// The hero can learn the book: an empty slot expects it and the hero has the book's level of use.
    bool bookIsCanBeLearn(const model::CardRole& hero, int bookItemId) const;
    /// A book the bag holds can be put into one of the hero's empty slots.
    bool isHaveBook(const model::CardRole& hero) const;
    /// A dropped reward is worth a red point when it is a book some hero of the main line-up can learn.
    bool dropRewardRedPoint(int dropType, int itemId) const;
    /// Whether that many books of the goods can be made from the materials and coins the player holds now.
    bool isCanSynthesisById(int bookItemId, int count) const;

    MartialManager();
    /// Puts a book into one of the hero's slots (the last flag is the caller's one-key mark, which the request
    /// does not need).
    void requestEquip(const model::CardRole& hero, int bookItemId, int position, bool oneKey);
    /// Wears every book the hero can wear, in one request.
    void RequestOneKeyEquipMartial(std::int64_t heroGmId);
    /// Raises the hero's martial rank by one step.
    void requestMartialLevelUp(const model::CardRole& hero);

private:
    void onMartialInfo(const s2c::HERO_MARTIAL_INFO& message);
};

}  // namespace nf::growth

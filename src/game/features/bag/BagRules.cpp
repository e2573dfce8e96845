/*
 * Sorts goods into the bag's classes and builds each class's list. bagEntriesOf() is the centre:
 * sky books, keys, cards and heart methods are fetched and returned in branches of their own,
 * while the other classes take an item list from the bag manager, sort it with the rule from
 * bagOrderOf() and wrap each item as an entry. The comparators work as chains of keys, where the
 * first key that differs decides, and most chains end in qualityOrder(). Nothing is cached, so a
 * caller gets the managers' state at the time of the call.
 */
#include "game/features/bag/BagRules.h"

#include "game/data/ItemTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagShared.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/CardSkyBook.h"

namespace nf::bag {
namespace {

using T = data::EnumGameItemType;
using C = EnumBagItemType;

// Among souls of heroes not yet owned, this kind goes ahead of the others when both or neither are
// enough to recruit.
constexpr int kAllPurposeSoulKind = 4;
// Equipment pieces have kinds 1 to 5. bagEntriesOf() spells out the same kinds as strings, so the
// two must change together.
constexpr int kLastEquipPieceKind = 5;

/// The rank of a goods type in the props order's third key: lower goes first; the rest share the last rank.
int propsTypeRank(int type) {
    if (isItemType(type, T::ItemPiece)) return 0;
    if (isItemType(type, T::Box)) return 1;
    if (isItemType(type, T::Item)) return 2;
    return 3;
}

// Props compare by time limit, then quick use, then type rank, then quality. A prop with limit
// 1000 goes before one with limit 2000, and both go before any prop without a limit, whatever
// their quality.
bool propsOrder(const model::BagManager& bag, const model::ItemPtr& a, const model::ItemPtr& b) {
    const bool limitA = a->limitTimestamp > 0, limitB = b->limitTimestamp > 0;
    if (limitA != limitB) return limitA;
    // Two limited props go by their limits alone: an equal limit answers yes, as the sort expects.
    if (limitA) return a->limitTimestamp <= b->limitTimestamp;
    const bool usableA = bag.isCanPropQuick(a), usableB = bag.isCanPropQuick(b);
    if (usableA != usableB) return usableA;
    // Different types can share a rank: a random pack and a head frame both get 3, so quality
    // decides between them.
    if (a->type != b->type) {
        const int rankA = propsTypeRank(a->type), rankB = propsTypeRank(b->type);
        if (rankA != rankB) return rankA < rankB;
    }
    return qualityOrder(*a, *b);
}

// Pieces that can be merged now come first, and quality orders each of the two groups.
bool pieceOrder(const model::BagManager& bag, const model::ItemPtr& a, const model::ItemPtr& b) {
    const bool mergeA = bag.isCanMerge(*a), mergeB = bag.isCanMerge(*b);
    if (mergeA != mergeB) return mergeA;
    return qualityOrder(*a, *b);
}

bool soulOrder(const model::BagManager& bag, const model::ItemPtr& a, const model::ItemPtr& b) {
    const bool ownedA = bag.isAlreadyHasRole(*a), ownedB = bag.isAlreadyHasRole(*b);
    // Answering with ownedB puts the soul whose hero is not owned first.
    if (ownedA != ownedB) return ownedB;
    // Recruiting matters only while the hero is missing, so two souls of owned heroes go straight
    // to quality.
    if (!ownedA) {
        const bool enoughA = bag.isEnoughToRecruit(*a), enoughB = bag.isEnoughToRecruit(*b);
        if (enoughA != enoughB) return enoughA;
        const bool anyA = a->kind == kAllPurposeSoulKind, anyB = b->kind == kAllPurposeSoulKind;
        if (anyA != anyB) return anyA;
    }
    return qualityOrder(*a, *b);
}

}  // namespace

// The goods type alone decides except for Piece, which is split by kind: 10 goes to the books, 1
// to 5 and 25 to the equipment pieces. Any other kind, such as 7, falls through to the props, as
// does an unknown type.
EnumBagItemType bagClassOf(int goodsType, int kind) {
    if (isItemType(goodsType, T::Item) || isItemType(goodsType, T::Box) || isItemType(goodsType, T::RandomPack) ||
        isItemType(goodsType, T::HeadPicFrame) || isItemType(goodsType, T::ItemPiece))
        return C::DaoJu;
    if (isItemType(goodsType, T::Book) || (isItemType(goodsType, T::Piece) && kind == kBookPieceKind)) return C::WuXue;
    if (isItemType(goodsType, T::Soul)) return C::XiaHun;
    if (isItemType(goodsType, T::SkyBook)) return C::TianShu;
    if (isItemType(goodsType, T::StrategyCard) || isItemType(goodsType, T::StrategyPiece)) return C::ZhenFa;
    if (isItemType(goodsType, T::MiYao)) return C::MiYao;
    if (isItemType(goodsType, T::Piece) && kind >= 1 && kind <= kLastEquipPieceKind) return C::WQSuiPian;
    if (isItemType(goodsType, T::XinFa) || isItemType(goodsType, T::XinFaPiece)) return C::XinFa;
    if (isItemType(goodsType, T::Piece) && kind == kKeyPieceKind) return C::WQSuiPian;  // shown in the piece pane
    return C::DaoJu;
}

EnumBagItemType bagClassOf(const model::GameItem& item) {
    // The table row's type and kind take precedence; the item's own fields serve only when it has
    // no row.
    if (item.itemdata) return bagClassOf(item.itemdata->type, item.itemdata->kind);
    return bagClassOf(item.type, item.kind);
}

bool qualityOrder(const model::GameItem& a, const model::GameItem& b) {
    if (a.quality != b.quality) return a.quality > b.quality;
    // The id breaks ties, so that two different goods of equal quality have a fixed order.
    return a.id < b.id;
}

BagOrder bagOrderOf(EnumBagItemType type, const model::BagManager& bag, double /*now*/) {
    // The returned rules capture this pointer, not a copy, so they must not be used after the
    // manager is gone.
    const model::BagManager* manager = &bag;
    switch (type) {
        case C::DaoJu:
            return [manager](const model::ItemPtr& a, const model::ItemPtr& b) { return propsOrder(*manager, a, b); };
        case C::WuXue:
            return [manager](const model::ItemPtr& a, const model::ItemPtr& b) {
                if (!a->sortMake || !b->sortMake) return true;  // any pair with a book: yes, both ways
                return pieceOrder(*manager, a, b);
            };
        case C::XiaHun:
            return [manager](const model::ItemPtr& a, const model::ItemPtr& b) { return soulOrder(*manager, a, b); };
        case C::WQSuiPian:
            return [manager](const model::ItemPtr& a, const model::ItemPtr& b) { return pieceOrder(*manager, a, b); };
        default:
            // An empty function tells the caller to leave the list unsorted.
            return nullptr;
    }
}

bool skyBookBagOrder(const model::BookPtr& a, const model::BookPtr& b) {
    if (a->getpower() != b->getpower()) return a->getpower() > b->getpower();
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->id < b->id;
}

bool keyClassOrder(const model::BagManager& bag, const model::BagEntry& a, const model::BagEntry& b) {
    const auto* ka = a.keyRecord();
    const auto* kb = b.keyRecord();
    // When just one side has a key record, that side is the key and goes first.
    if (bool(ka) != bool(kb)) return ka != nullptr;
    if (ka) {
        // A key without a table row counts as quality 0 and so sinks below the keys of higher
        // quality.
        const int qa = (*ka)->itemdata ? (*ka)->itemdata->quality : 0;
        const int qb = (*kb)->itemdata ? (*kb)->itemdata->quality : 0;
        if (qa != qb) return qa > qb;
        return (*ka)->id < (*kb)->id;
    }
    // Neither entry has a key record here, so both must hold an item: the pointers are
    // dereferenced unchecked.
    return pieceOrder(bag, *a.item(), *b.item());
}

BagEntries bagEntriesOf(EnumBagItemType type, model::BagManager& bag, double now) {
    BagEntries entries;
    if (type == C::TianShu) {
        // The manager is looked up with find() and may be absent, in which case the class is
        // simply empty. Books that are equipped are not listed.
        auto* books = Game::current().find<growth::SkyBookManager>();
        auto free = books ? books->getAllUnEquippedBook() : growth::BookList{};
        free.sort(skyBookBagOrder);
        for (const auto& book : free) entries.push(model::BagEntry(book));
        return entries;
    }
    if (type == C::MiYao) {
        entries = bag.getShowMiYaoList();
        const model::BagManager* manager = &bag;
        entries.sort(
            [manager](const model::BagEntry& a, const model::BagEntry& b) { return keyClassOrder(*manager, a, b); });
        return entries;
    }
    if (type == C::ZhenFa) {
        // Loose cards, then their pieces, as the card manager orders them.
        if (auto* cards = Game::current().find<formation_card::StrategyCardManager>())
            for (const auto& entry : cards->getListForBag())
                entries.push(entry.card ? model::BagEntry(entry.card) : model::BagEntry(entry.piece));
        return entries;
    }
    if (type == C::XinFa) {
        // Free heart methods, then fragment stacks, as their manager orders them.
        if (auto* methods = Game::current().find<growth::XinFaManager>())
            for (const auto& method : methods->getListForBag()) entries.push(model::BagEntry(method));
        return entries;
    }
    model::ItemList list;
    switch (type) {
        case C::DaoJu:
            list = bag.getDaojuItemList();
            break;
        case C::WuXue:
            list = bag.getItemByType(static_cast<int>(T::Book));
            break;
        case C::XiaHun:
            list = bag.getBagDisplaySoul();
            break;
        case C::WQSuiPian:
            list = bag.getItemByKind(static_cast<int>(T::Piece), std::vector<std::string>{"1", "2", "3", "4", "5"});
            break;
        default:
            break;
    }
    // The empty function from bagOrderOf() tests false, and the sort is skipped.
    if (const auto order = bagOrderOf(type, bag, now)) list.sort(order);
    for (const auto& item : list) entries.push(model::BagEntry(item));
    return entries;
}

bool expiresWithinADay(const model::GameItem& item, double now) {
    // With a limit of 100000 and a time of 20000, the 80000 seconds left are under the 86400 of a
    // day, so the answer is yes. A limit already passed gives a negative rest and also answers
    // yes; limit 0 means no limit and answers no.
    return item.limitTimestamp > 0 && item.limitTimestamp - now <= data::kSecondsPerDay;
}

}  // namespace nf::bag

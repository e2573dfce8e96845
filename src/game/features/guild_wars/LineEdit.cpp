/*
 * Moves member records between three battle lines and the unsigned list. Lines, slots, rows and
 * markers count from 1, so each access subtracts one. A drag is first held in range by
 * limitMarker, then carried out by drop; the take-outs append to the unsigned list, and ids turns
 * the result into the form LineSide::saveLines accepts.
 */
#include "game/features/guild_wars/LineEdit.h"

#include <algorithm>

#include "framework/core/QKArray.h"

namespace nf::guild_wars {

// Past five records the bound is n + 2, because markers 6 and 7 share a position: with 7 records
// the end is position 8, which is marker 9.
int LineEdit::limitMarker(int marker, int n) {
    if (n <= 5) return std::min(marker, n + 1);
    if (n <= kLineCapacity) return std::min(marker, n + 2);
    return kGapMarkers;
}

void LineEdit::drop(int l, int marker, int card) {
    auto& shown = line(l);
    LineMember record;
    const bool fromLine = card >= 1 && card <= kLineCapacity;
    if (fromLine) {
        if (card > int(shown.size())) return;
        record = shown[std::size_t(card - 1)];
        shown.erase(shown.begin() + (card - 1));
    } else if (card > kListCardBase) {
        const int row = card - kListCardBase;
        if (row > int(unsignedMembers.size())) return;
        record = unsignedMembers[std::size_t(row - 1)];
        unsignedMembers.erase(unsignedMembers.begin() + (row - 1));
    } else {
        return;
    }
    // Example: card 2 dropped on marker 5 of A B C D E. Removing B leaves A C D E, position 5
    // becomes 4, and the result is A C D B E, still before E.
    int g = markerPosition(marker);
    // The gaps behind the record's old slot moved up by one.
    if (fromLine && g > card) g -= 1;
    g = std::clamp(g, 1, int(shown.size()) + 1);
    shown.insert(shown.begin() + (g - 1), record);
    // A list card can push a full line to eleven, and the last record then goes to the unsigned
    // list. Dropped on marker 12 of a full line, the card itself is last and returns there.
    if (int(shown.size()) > kLineCapacity) {
        unsignedMembers.push_back(shown.back());
        shown.pop_back();
    }
}

void LineEdit::takeOut(int l, int slot) {
    auto& shown = line(l);
    if (slot < 1 || slot > int(shown.size())) return;
    unsignedMembers.push_back(shown[std::size_t(slot - 1)]);
    shown.erase(shown.begin() + (slot - 1));
}

// Finds the record by id, so a slot number that changed since the member was picked does not
// matter.
void LineEdit::takeOutMember(int l, std::int64_t playerId) {
    auto& shown = line(l);
    const auto it = std::ranges::find_if(shown, [playerId](const LineMember& m) { return m.playerId == playerId; });
    if (it == shown.end()) return;
    unsignedMembers.push_back(*it);
    shown.erase(it);
}

// Card numbers above 20 are rows of this list, so numbers taken before the sort may mean other
// members after it.
void LineEdit::sortUnsigned() {
    QKArray<LineMember> list;
    for (const auto& m : unsignedMembers) list.pushBack(m);
    list.sort([](const LineMember& a, const LineMember& pivot) { return a.power > pivot.power; });
    unsignedMembers.assign(list.begin(), list.end());
}

std::array<std::vector<std::int64_t>, kLineCount> LineEdit::ids() const {
    std::array<std::vector<std::int64_t>, kLineCount> out;
    for (std::size_t l = 0; l < out.size(); ++l)
        for (const auto& m : lines[l]) out[l].push_back(m.playerId);
    return out;
}

}  // namespace nf::guild_wars

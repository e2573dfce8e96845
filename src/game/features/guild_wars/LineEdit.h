#pragma once
// The battle line editor's edits as plain lists: the three lines and the members in none, with the moves the editor
// makes (a drop before a gap marker, a take-out) and the gap a drag may choose. Every move takes the record out of
// its list before it puts it into another, and no line keeps more than ten.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/features/guild_wars/BattleLineStore.h"

namespace nf::guild_wars {

/// Gap markers 1 to 6 lie before slots 1 to 5 and after slot 5; markers 7 to 12 before slots 6 to 10 and after 10.
inline constexpr int kGapMarkers = 12;
/// A list card carries 20 + its row (from 1); a slot card its slot, 1 to 10.
inline constexpr int kListCardBase = 20;

struct LineEdit {
    std::array<std::vector<LineMember>, kLineCount> lines;
    std::vector<LineMember> unsignedMembers;

    std::vector<LineMember>& line(int l) { return lines[std::size_t(l - 1)]; }
    const std::vector<LineMember>& line(int l) const { return lines[std::size_t(l - 1)]; }

    /// The marker a drag may show over a line of n records (the dragged one counted when it stands in it): never
    /// beyond the line's end.
    static int limitMarker(int marker, int n);
    /// The position (from 1) a marker stands for: markers 6 and 7 both stand for position 6.
    static int markerPosition(int marker) { return marker <= 6 ? marker : marker - 1; }

    /// Drops card c (a slot of the line shown, or 20 + a list row) before marker k of line l.
    void drop(int l, int marker, int card);
    /// Slot s of line l goes to the end of the unsigned list.
    void takeOut(int l, int slot);
    /// The member leaves line l for the end of the unsigned list, if he still stands in it.
    void takeOutMember(int l, std::int64_t playerId);
    /// Strongest first (equal powers in no defined order).
    void sortUnsigned();
    /// The save: each line's ids in slot order.
    std::array<std::vector<std::int64_t>, kLineCount> ids() const;
};

}  // namespace nf::guild_wars

#pragma once
// The two guild wars field their members the same way: three battle lines with an elite each, joined, left and
// rearranged through the war's own requests and rules. The battle-line screens (the sign-up, the elite chooser, the
// editor and the match record) are written once and talk to the war they were opened for through this side.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/features/guild_wars/BattleLineStore.h"

namespace nf::guild_wars {

enum class War { InServer, Cross };

using LineIds = std::array<std::vector<std::int64_t>, kLineCount>;

class LineSide {
public:
    virtual const BattleLineStore& lines() const = 0;
    /// Asks for the own guild's lines; the war's member-update event follows the answer.
    virtual void requestLines() = 0;
    /// Joins line k (from 0), refused here with a toast outside the war's rules.
    virtual void joinLine(int k) = 0;
    /// Leaves the line the player stands in.
    virtual void leaveLine() = 0;
    /// Names the elite of line k (from 0).
    virtual void changeElite(int k, std::int64_t playerId) = 0;
    /// The leader's save of the three lines; the member info answers it.
    virtual void saveLines(const LineIds& lines) = 0;

protected:
    ~LineSide() = default;
};

/// What differs between the variants of a battle-line screen besides the side: its class name's stem, the module
/// paths of the screens it opens, the event the lines arrive with and the editor's save request.
struct WarScreens {
    std::string_view signUpPath, choosePath, editorPath, recordPath;
    std::string_view signUpClass, chooseClass, editorClass, recordClass;
    const Event<>& memberUpdate;
    std::uint16_t saveCode;
};

LineSide& sideOf(War war);
const WarScreens& screensOf(War war);

}  // namespace nf::guild_wars

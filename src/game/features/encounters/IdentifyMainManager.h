#pragma once
// The hero certificate: the server's summary of the player's character (creation date, best hero, power ranking and
// counts), turned into the card's texts and a rating from 70 to 99 by the power ranking; each answer opens a new
// card.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/Manager.h"

namespace s2c {
struct ROLE_AUTHENTICATE_RESPONES;
}

namespace nf::encounters {

/// The certificate as the card shows it: the server's record with the best hero's name in place of its id, the
/// creation date as "2016/3/1" in the server's zone, and the player's id, name and rating added.
struct IdentifyRecord {
    std::string bestXiaKe;
    std::string createTime;
    int powerRank = 0;
    std::optional<int> heroCount, fightCount, loginDays, power, friendCount;
    std::string playerId;
    std::string playerName;
    int percent = 0;

    /// A field by the name the card's rows give, as text; none when the record has no such field. A count the server
    /// left out reads "0".
    std::optional<std::string> field(std::string_view name) const;
    /// Whether the card leaves the field's line out: its value is 0 (a field the record lacks is not 0).
    bool isZero(std::string_view name) const;
};

class IdentifyMainManager final : public Manager {
public:
    static constexpr std::string_view kMainLayer = "logic.qiyu.IdentifyMainLayer";

    IdentifyMainManager();

    void requestRoleIdentifyMsg();
    const IdentifyRecord& getRoleDetails() const { return identifyInfo_; }
    void openIdentifyLayer();

    /// The rating of a power ranking: 70 + floor((200 - r) x 15 / 100), an unranked or low ranking counting as 200.
    static int percentOf(int powerRank);

private:
    void roleIdentifyInfo(const s2c::ROLE_AUTHENTICATE_RESPONES& message);

    IdentifyRecord identifyInfo_;
};

}  // namespace nf::encounters

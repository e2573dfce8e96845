#pragma once
// What the encounters' screens share: a second in timer milliseconds, the homestead's attribute values, the invite
// code's popup and the key of the shop's first tap.
#include <string>
#include <string_view>

namespace nf::encounters {

/// Attribute types from this one on are shown as percentages.
inline constexpr int kFirstPercentType = 18;

/// An attribute's value as shown: whole, with "%" for a percentage type.
inline std::string valueText(int type, double value) {
    std::string out = std::to_string(static_cast<long long>(value));
    if (type >= kFirstPercentType) out += "%";
    return out;
}

/// The popup that takes a friend's invite code.
inline constexpr std::string_view kAcceptLayer = "logic.qiyu.InviteFriendAcceptLayer";

/// The local store's key set once the shop's entrance has been tapped.
inline constexpr std::string_view kTouchTmallKey = "touch_tmall";

}  // namespace nf::encounters

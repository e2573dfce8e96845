#pragma once
// What the tournaments share: a report of a fight feed as its list shows it, built from the server's report by the
// feed's own texts, and its marquee announcement; the champions line-ups that the tournaments' records carry as text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::lineup {
struct LineupRecord;
}

namespace nf::tournaments {

/// A report of a feed: its words, the points it gave, a colour for a lost fight, and a highlight for a long streak.
struct GrandEntry {
    std::string message;
    std::optional<std::string> score;
    bool showEffect = false;
    std::optional<std::array<int, 3>> rbg;
    bool operator==(const GrandEntry&) const = default;
};

/// The texts of a feed's own reports (types 1-4); the streak reports (5, 6) read the same texts in every feed.
struct GrandTexts {
    std::string_view beat;      // 1: the player beat field 1
    std::string_view failed;    // 2: the player's challenge of field 1 failed
    std::string_view beaten;    // 3: field 1 beat the player's defence
    std::string_view held;      // 4: field 1's challenge of the player failed
    std::string_view scoreAdd;  // the points of types 1 (field 3) and 4 (field 2)
    /// The colour of the lost fights (types 2, 3); none keeps the cell's.
    std::optional<std::array<int, 3>> lostColour;
};

/// The texts of the champions tournament's and the server championship's feeds.
inline constexpr GrandTexts kZhengbaTexts{"ZhengbaManager_jibai_xxx", "ZhengbaManager_tiaozhanshibai",
                                          "ZhengbaManager_xxx_jibai", "ZhengbaManager_xxx_tiaozhan",
                                          "ZhengbaManager_jifen_add", std::nullopt};

/// The entry of a report {type, msg} (for types 5 and 6 `message` stands in for an absent msg); none for a type
/// outside 1-6.
std::optional<GrandEntry> grandEntryOf(int type, const std::optional<std::string>& msg,
                                       const std::optional<std::string>& message, const GrandTexts& texts);
/// The marquee's line of a streak report (type 5 or 6); none for another type.
std::optional<std::string> grandNotice(int type, const std::optional<std::string>& msg,
                                       const std::optional<std::string>& message);
/// Adds an entry at the back of a feed, dropping the oldest once the feed holds `length`.
void pushCapped(std::vector<GrandEntry>& feed, GrandEntry entry, int length);

/// A line-up given as hero ids by grid position joined by ",".
lineup::LineupRecord lineupOfText(const std::string& text);
/// The champions defence line-up of a record, when it carries one. The attack is the main line-up, which follows
/// its own messages: a tournament's record never rewrites it.
void syncChampionsDefence(const std::optional<std::string>& defFromation);

}  // namespace nf::tournaments

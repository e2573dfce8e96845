/*
 * Turns the server's comma-joined report texts into feed entries and marquee lines, and its
 * hero-id lists into line-ups. A report is cut into fields, the type picks the wording and which
 * fields fill it, and the entry goes into a list that the caller owns and caps. Nothing is kept
 * here between calls; only the champions defence line-up is written to shared state, in
 * ZhengbaManager.
 */
#include "game/features/tournaments/TournamentFeeds.h"

#include <algorithm>

#include "framework/core/Game.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/ZhengbaManager.h"

namespace nf::tournaments {
namespace {

std::string said(std::string_view key, const std::string& a, const std::string& b = {}, const std::string& c = {}) {
    // When formatting yields nothing the raw text is shown, so the line never turns blank for that
    // reason.
    return data::stringUtils::format(data::text(key), a, b, c).value_or(data::text(key));
}

std::vector<std::string> fieldsOf(const std::string& text) { return data::split(text, ","); }

std::string fieldAt(const std::vector<std::string>& fields, std::size_t i) {
    // A report with too few fields reads as empty strings instead of indexing past the end.
    return i < fields.size() ? fields[i] : std::string();
}

}  // namespace

std::optional<GrandEntry> grandEntryOf(int type, const std::optional<std::string>& msg,
                                       const std::optional<std::string>& message, const GrandTexts& texts) {
    // Only the streak types fall back to `message`; types 1-4 without a msg go on with empty
    // fields.
    const std::string text = type >= 5 ? msg.value_or(message.value_or("")) : msg.value_or("");
    const auto fields = fieldsOf(text);
    const std::string x1 = fieldAt(fields, 0), x2 = fieldAt(fields, 1), x3 = fieldAt(fields, 2);
    // Meaningful for types 5 and 6 only: in type 4 the same field holds points. Text that is no
    // number counts as 0.
    const int streak = static_cast<int>(data::toNumber(x2).value_or(0));
    GrandEntry entry;
    switch (type) {
        case 1:
            entry.message = said(texts.beat, x1);
            entry.score = said(texts.scoreAdd, x3);
            break;
        case 2:
            entry.message = said(texts.failed, x1);
            entry.rbg = texts.lostColour;
            break;
        case 3:
            entry.message = said(texts.beaten, x1);
            entry.rbg = texts.lostColour;
            break;
        case 4:
            entry.message = said(texts.held, x1);
            entry.score = said(texts.scoreAdd, x2);
            break;
        case 5:
            // The list's entry by the streak, its last one for any longer streak.
            entry.message = data::stringUtils::format(
                                data::textListAt("ZhengbaManager_fight_desc", std::clamp(streak, 1, 9)), x1, x2)
                                .value_or("");
            // The highlight uses the unclamped streak: "Ann,12" takes list entry 9 and is
            // highlighted, while "Ann,9" takes the same entry without it.
            entry.showEffect = streak >= 10;
            break;
        case 6:
            entry.message = said("ZhengbaManager_fight_desc2", x1, x2);
            entry.showEffect = streak >= 10;
            break;
        default:
            return std::nullopt;
    }
    return entry;
}

std::optional<std::string> grandNotice(int type, const std::optional<std::string>& msg,
                                       const std::optional<std::string>& message) {
    if (type != 5 && type != 6) return std::nullopt;
    const auto fields = fieldsOf(msg.value_or(message.value_or("")));
    const std::string x1 = fieldAt(fields, 0), x2 = fieldAt(fields, 1);
    if (type == 6) return said("NotifyManager_wulin_broadcast_defend", x1, x2);
    const int n = x2.empty() ? 5 : static_cast<int>(data::toNumber(x2).value_or(0));
    // Labels run from 5 to 9, so a streak of 3 reads label 5, 7 reads 7 and 12 reads 9.
    const int label = n > 9 ? 9 : (n >= 5 ? n : 5);
    return said("NotifyManager_wulin_broadcast_attack", x1, x2,
                data::textListAt("NotifyManager_wulin_broadcast_state", label));
}

void pushCapped(std::vector<GrandEntry>& feed, GrandEntry entry, int length) {
    // One entry goes per push, so a full feed of 20 stays at 20, but one already longer is not cut
    // back. `length` must be at least 1, since an empty feed has no front to erase.
    if (static_cast<int>(feed.size()) >= length) feed.erase(feed.begin());
    feed.push_back(std::move(entry));
}

lineup::LineupRecord lineupOfText(const std::string& text) {
    lineup::LineupRecord record;
    int position = 1;
    for (const auto& piece : data::split(text, ",")) {
        if (position > lineup::kGridCells) break;
        // A piece that is no number is stored as 0 and still uses up its position, so the ids
        // after it keep their cells. Pieces beyond the grid are ignored.
        record.set(position++, static_cast<lineup::HeroGmId>(data::toNumber(piece).value_or(0)));
    }
    return record;
}

void syncChampionsDefence(const std::optional<std::string>& defFromation) {
    // An absent line-up leaves the stored one as it was; a present but empty text still replaces
    // it.
    if (!defFromation) return;
    if (auto* store = Game::current().find<lineup::ZhengbaManager>())
        store->qunHaoDefFormationSet(data::StrategyType_CHAMPIONS_DEF, lineupOfText(*defFromation));
}

}  // namespace nf::tournaments

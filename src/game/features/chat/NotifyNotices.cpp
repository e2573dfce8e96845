// The server's broadcast notices: each push becomes a marquee line and, for some, a copy in the public chat. Every
// name and field that a player chose is cleaned before it enters the markup; operators' texts keep theirs.
#include <cmath>

#include "framework/core/Random.h"
#include "framework/core/StringUtils.h"
#include "game/common/kit/ChatText.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityColours.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/chat/NoticeTables.h"
#include "game/features/chat/NotifyManager.h"

namespace nf::chat {

namespace {
using data::stringUtils::FormatArg;

// From this amount up a number is shown in units of kTenThousand, so the threshold is ten units
// and the shortest shortened figure is 10.
constexpr int kLargeAmount = 100000, kTenThousand = 10000;
// Server numbers are shown by their last three digits: 12003 % 1000 gives 3.
constexpr int kServerNumberModulo = 1000;
constexpr int kVipOnlineType = 100;
constexpr int kGemOperationWithText = 104;

// An absent name is treated as an empty one, so callers can pass a message's optional field
// straight in.
std::string clean(const std::optional<std::string>& text) { return kit::cleanPlayerText(text.value_or("")); }

// Looks the wording up by key and puts the arguments into its slots by position: the first goes to
// {p1}, the second to {p2}. The order of arguments in each call is therefore part of the contract
// with the text table. If formatting yields nothing, the raw wording is used, so a notice still
// appears.
template <class... A>
std::string fill(std::string_view key, const A&... args) {
    const auto& tmpl = data::text(key);
    return data::stringUtils::format(tmpl, args...).value_or(tmpl);
}

// Same as fill, but for a template the caller already holds, such as an entry picked from a list
// of wordings or one built in code.
template <class... A>
std::string fillText(const std::string& tmpl, const A&... args) {
    return data::stringUtils::format(tmpl, args...).value_or(tmpl);
}

// Colour for names in marquee and chat markup. Qualities 5 and 6 have their own colours; all other
// values, including the 0 used for a missing quality, share the last one.
std::string colourA(int quality) { return quality == 5 ? "#ff9c00" : quality == 6 ? "#ff0000" : "#ff4ef5"; }

std::string colourC(int quality) { return data::qualityRichColour(quality, "#FFFFFF"); }

// Shortens big amounts by rounding down to whole units of ten thousand: 123456 becomes 12 in the
// "fun_wan_desc" wording, and 129999 also becomes 12. 99999 is below the threshold and is written
// out in full.
std::string largeAmount(double amount) {
    if (amount >= kLargeAmount) return fill("fun_wan_desc", std::floor(amount / kTenThousand));
    return text::numberText(amount);
}

/// One index from 1 to the length of a list of wordings, drawn for looks.
int pickWording(std::string_view key) {
    // With one wording or none, or when the game has no LooksRandom, the answer is 1 and nothing
    // is drawn. Callers keep the index and use it for both the marquee list and the chat list, so
    // both copies carry the matching wording; the two lists must stay parallel.
    const int n = static_cast<int>(data::textList(key).size());
    auto* random = Game::current().find<LooksRandom>();
    return n <= 1 || !random ? 1 : random->range(1, n);
}

// The amount arrives as a double because notice fields are parsed that way; the cast drops any
// fraction. The result is empty when no display data is found, and callers test for that before
// using it.
std::optional<data::RewardDisplay> reward(int type, int id, double number) {
    return data::getReward({type, id, static_cast<long long>(number)});
}

/// The fields of a typed notice, from 1; a missing one is empty.
struct Fields {
    // Stored from 0, while the accessors count from 1 and check both ends, so asking for field 0
    // or one past the end is harmless.
    std::vector<std::string> items;
    std::string text(std::size_t n) const { return n >= 1 && n <= items.size() ? items[n - 1] : std::string(); }
    bool has(std::size_t n) const { return n >= 1 && n <= items.size(); }
    // Reads a field as a number without letting a bad one stop the notice. Empty or missing text
    // gives 0, and so does text that stod rejects or finds out of range. Trailing characters are
    // ignored, so "12abc" gives 12. Where 0 and a missing field must be told apart, has() is
    // needed as well.
    double number(std::size_t n) const {
        const auto t = text(n);
        try {
            return t.empty() ? 0 : std::stod(t);
        } catch (const std::exception&) {
            return 0;
        }
    }
    /// A field that a player typed, ready for markup.
    std::string typed(std::size_t n) const { return kit::cleanPlayerText(text(n)); }
};
}  // namespace

// An empty chatText means the notice stays on the marquee. The chat copy goes to sendMsgToChat's
// default channel without the history flag, and the marquee line uses addMessage's default times
// and priority.
void NotifyManager::announce(const std::string& marquee, const std::optional<std::string>& chatText) {
    if (chatText) sendMsgToChat(*chatText);
    addMessage(marquee);
}

void NotifyManager::onCardNotify(const s2c::GET_CARD_NOTIFY& message) {
    // The card's name and quality come from the local role table, so a card id that isn't in it
    // drops the whole notice.
    const auto* role = data::RoleData().objectByID(message.cardId.value_or(0));
    if (!role) return;
    const int i = pickWording("NotifyManager_getRole_strFormat");
    const auto name = clean(message.playerName);
    const auto marquee =
        fillText(data::textListAt("NotifyManager_getRole_strFormat", i), name, colourA(role->quality), role->name);
    std::optional<std::string> chat;
    // Cards of quality 5 and up also reach the chat; lower ones are shown on the marquee alone.
    if (role->quality >= 5)
        chat = fillText(data::textListAt("NotifyManager_getRole_strFormatChat", i), name, colourA(role->quality),
                        role->name);
    announce(marquee, chat);
}

void NotifyManager::onEquipNotify(const s2c::GET_EQUIP_NOTIFY& message) {
    const auto* item = data::ItemData().objectByID(message.equipId.value_or(0));
    if (!item) return;
    const int i = pickWording("NotifyManager_getEquip_strFormat");
    const auto name = clean(message.playerName);
    // Builds either copy from the same wording index, name, colour and count; just the list
    // differs. It captures by reference, so it must not outlive this call.
    const auto args = [&](std::string_view key) {
        return fillText(data::textListAt(key, i), name, colourA(item->quality), item->name, message.number.value_or(0));
    };
    // The chat copy is for quality 5 exactly, unlike cards, where it starts at 5.
    announce(args("NotifyManager_getEquip_strFormat"),
             item->quality == 5 ? std::optional(args("NotifyManager_getEquip_strFormatChat")) : std::nullopt);
}

void NotifyManager::onGemNotify(const s2c::OBTAIN_GEM_NOTIFY& message) {
    const int op = message.operationType.value_or(0);
    // Gems obtained through these operations are not announced at all.
    if (op == 203 || op == 204 || op == 207 || op == 211) return;
    const auto* item = data::ItemData().objectByID(message.templateId.value_or(0));
    if (!item) return;
    const int i = pickWording("NotifyManager_obtainGemNotify_strFormat");
    // The text is empty for other operations but is still passed as the second argument, so the
    // slots after it keep their numbers.
    const std::string opText = op == kGemOperationWithText ? data::text("NotifyManager_operationStrFormat1") : "";
    const auto name = clean(message.playerName);
    const auto args = [&](std::string_view key) {
        return fillText(data::textListAt(key, i), name, opText, colourA(item->quality), item->name,
                        message.number.value_or(0));
    };
    announce(args("NotifyManager_obtainGemNotify_strFormat"), args("NotifyManager_obtainGemNotify_strFormatChat"));
}

void NotifyManager::onFirstChange(const s2c::FIRST_CHANGE_NOTIFY&) {}

namespace {
// Name at a place counted from 0. A missing list, a list that is too short or an entry without a
// name gives the "nobody" text: with two ranked players, place 2 reads as nobody. A name that is
// present gets cleaned.
std::string rankName(const std::optional<std::vector<s2c::RankingName>>& list, std::size_t i) {
    if (!list || i >= list->size() || !(*list)[i].name) return data::text("NotifyManager_nobody");
    return kit::cleanPlayerText(*(*list)[i].name);
}
}  // namespace

// A message without any ranking still makes a line, with "nobody" in all three places.
void NotifyManager::onArenaBalance(const s2c::ARENA_BALANCE_NOTIFY& message) {
    const auto& r = message.rankingInfo;
    addMessage(fill("NotifyManager_arena_strFormat", rankName(r, 0), rankName(r, 1), rankName(r, 2)));
}

void NotifyManager::onArenaTrailer(const s2c::ARENA_BALANCE_TRAILER_NOTIFY& message) {
    const auto& r = message.rankingInfo;
    // The empty times leaves the number of showings to addMessage, while the trailer goes in with
    // priority 2.
    addMessage(fill("NotifyManager_ArenaBalanceTrailer_strFormat", rankName(r, 0), rankName(r, 1), rankName(r, 2)),
               std::nullopt, 2);
}

void NotifyManager::onWorldBoss(const s2c::WORLD_BOSS_BALANCE_NOTIFY& message) {
    // Without a ranking there is no line here, unlike the arena notices. A ranking with fewer than
    // three entries is fine: rankName and damage fill the gaps with "nobody" and 0.
    if (!message.rankingInfo) return;
    const auto& r = message.rankingInfo;
    const auto damage = [&](std::size_t i) -> long long { return i < r->size() ? (*r)[i].totalDamage.value_or(0) : 0; };
    // The slots are not in name and damage pairs: first name, first damage, second name, third
    // name, second damage, third damage. The wording relies on this order.
    addMessage(fill("NotifyManager_WorldBoss_strFormat", rankName(r, 0), damage(0), rankName(r, 1), rankName(r, 2),
                    damage(1), damage(2)));
}

void NotifyManager::onSystemNotice(const s2c::SYSTEM_NOTICE_MESSAGE& message) {
    if (!message.content || message.content->empty()) return;
    // An operator's text goes through announcementText and not through the cleaning used for
    // players' names, so its markup survives. The one result serves both the marquee and the chat.
    const auto text = announcementText(*message.content);
    // Two showings at priority 3, the highest priority given in these handlers.
    addMessage(text, 2, 3);
    sendMsgToChat(text);
}

void NotifyManager::onArenaTop5(const s2c::ARENA_TOP5_CHANGED_NOTIFY& message) {
    // The rank number is turned into its title once and fills the third slot of both wordings,
    // after the new and the old holder's names.
    const auto title = data::EnumWuxueLevelType(message.ranking.value_or(0));
    const auto newName = clean(message.newName), oldName = clean(message.oldName);
    announce(fill("NotifyManager_ArenaChange_strFormat", newName, oldName, title),
             fill("NotifyManager_ArenaChange_strFormatChat", newName, oldName, title));
}

void NotifyManager::onClimbPassed(const s2c::CLIMB_PASSED_NOTIFY& message) {
    const auto name = clean(message.name_);
    const int level = message.gameLevel.value_or(0);
    announce(fill("NotifyManager_ClimbPass_strFormat", name, level),
             fill("NotifyManager_ClimbPass_strFormatChat", name, level));
}

void NotifyManager::onHeroTop(const s2c::HERO_RANK_TOP1_ONLINE_NOTIFY& message) {
    const auto name = clean(message.name_);
    announce(fill("NotifyManager_HeroTop_strFormat", name), fill("NotifyManager_HeroTop_strFormatChat", name));
}

void NotifyManager::onArenaTop(const s2c::ARENA_RANK_TOP1_ONLINE_NOTIFY& message) {
    const auto name = clean(message.name_);
    announce(fill("NotifyManager_ArenaTop_strFormat", name), fill("NotifyManager_ArenaTop_strFormatChat", name));
}

void NotifyManager::onOnline(const s2c::ONLINE_TO_SERVER_NOTIFY& message) {
    // Other online types, and a message without a type, are ignored.
    if (message.type.value_or(0) != kVipOnlineType) return;
    const auto name = clean(message.name_);
    announce(fill("NotifyManager_vip_strFormat", name), fill("NotifyManager_vip_strFormatChat", name));
}

void NotifyManager::onEggFrenzy(const s2c::EGG_FRENZY_NOTICE_MESSAGE& message) {
    // The prize's name and quality come from the local reward data; if they can't be found, the
    // notice is dropped before any text is built.
    const auto prize = reward(message.type.value_or(0), message.id.value_or(0), message.num.value_or(0));
    if (!prize) return;
    const int quality = prize->quality.value_or(0);
    const auto name = clean(message.playerName);
    const auto& egg = data::textListAt("NotifyManager_GoldEgg_eggDesc", message.eggType.value_or(0));
    const auto prizeName = prize->name.value_or("");
    announce(fill("NotifyManager_GoldEgg_rewarddesc", name, egg, colourA(quality), prizeName),
             quality == 5 ? std::optional(fill("NotifyManager_GoldEgg_chatMsg", name, egg, colourA(quality), prizeName))
                          : std::nullopt);
}

// Handles the typed notices whose content is a comma-separated list. The type decides what each
// position means, and Fields numbers them from 1. A type with no case here, or a missing one, does
// nothing. Text for display is read with typed(), which cleans it, and values for lookups or
// arithmetic with number().
void NotifyManager::onNotify(const s2c::NOTIFY& message) {
    Fields f{text::split(message.context.value_or(""), ",").value_or(std::vector<std::string>{})};
    // The arguments are field positions, not values: rewardOf(2, 3, 4) takes the reward type from
    // field 2, the id from field 3 and the amount from field 4.
    const auto rewardOf = [&](std::size_t type, std::size_t id, std::size_t amount) {
        return reward(static_cast<int>(f.number(type)), static_cast<int>(f.number(id)), f.number(amount));
    };
    switch (message.type.value_or(0)) {
        case 15:
            announce(fill("NotifyManager_FationRank_strTemplete", f.typed(1), f.number(2)),
                     fill("NotifyManager_FationRank_strTempleteChat", f.typed(1), f.number(2)));
            break;
        // Goes to the chat alone, while type 17 goes to the marquee alone, although the keys of
        // both contain "Chat".
        case 16:
            sendMsgToChat(
                fill("NotifyManager_FationRank_strTempleteChat2", f.typed(1), f.typed(2), f.number(3), f.number(4)));
            break;
        case 17:
            addMessage(fill("NotifyManager_FationRank_strTempleteChat3", f.typed(1)));
            break;
        case 19: {
            const auto prize = rewardOf(2, 3, 4);
            if (!prize) return;
            const auto colour = data::GetColorStringByQuality(prize->quality.value_or(0));
            const auto amount = largeAmount(f.number(4));
            // Field 5 counts as absent when it is missing, empty, 0 or not a number. The shorter
            // wording is then used, and its slots for colour, prize and amount come one place
            // earlier.
            if (!f.has(5) || f.number(5) == 0)
                addMessage(fill("NotifyManager_FationRank_strTempleteChat5", f.typed(1), colour, prize->name, amount));
            else
                addMessage(fill("NotifyManager_FationRank_strTempleteChat4", f.typed(1), f.typed(5), colour,
                                prize->name, amount));
            break;
        }
        case 20: {
            // The kind decides how the later fields are read: for kind 0, fields 2 and 3 are both
            // text; for kind 1, field 3 is a server number, cut to its last three digits, and
            // fields 4 and 5 are text.
            const int kind = static_cast<int>(f.number(1));
            std::string text;
            if (kind == 0) text = fill("NotifyManager_Peak_strTempleteChat1", f.typed(3), f.typed(2));
            if (kind == 1)
                text = fill("NotifyManager_Peak_strTempleteChat2",
                            static_cast<long long>(f.number(3)) % kServerNumberModulo, f.typed(4), f.typed(5));
            addMessage(text);
            break;
        }
        case 21:
        case 28: {
            const auto prize = rewardOf(2, 3, 4);
            if (!prize) return;
            // Both types have the same layout and differ just in their list of wordings. The list
            // is picked once and used for the draw and the lookup, so the index fits the list. The
            // amount is shown as sent, without largeAmount's shortening.
            const char* list =
                message.type == 21 ? "NotifyManager_XunBao_strFormatChat" : "NotifyManager_Xiakexing_strFormatChat";
            addMessage(fillText(data::textListAt(list, pickWording(list)), f.typed(1),
                                data::GetColorStringByQuality(prize->quality.value_or(0)), prize->name, f.typed(4)));
            break;
        }
        case 22: {
            const auto prize = rewardOf(3, 4, 5);
            if (!prize) return;
            addMessage(fill("NotifyManager_TianJiLun_strTempleteChat", f.typed(1), f.typed(2),
                            data::GetColorStringByQuality(prize->quality.value_or(0)), prize->name,
                            largeAmount(f.number(5))));
            // Tells listeners that such a notice arrived, after its marquee line was queued. An
            // unknown prize has already returned above, so the event isn't raised for it.
            dispatch(NOTIFY_22_MSG);
            break;
        }
        case 23: {
            // A missing or zero stage counts as stage 1.
            const long long stage = f.number(2) == 0 ? 1 : static_cast<long long>(f.number(2));
            const auto stageText = fill("fumo_boss_jieduan", data::numberToChinese(stage));
            const auto* boss = data::BossBattleData().objectByID(static_cast<int>(f.number(3)));
            // A boss that isn't in the table gets an empty name and the line is still shown,
            // unlike an unknown prize, which drops its notice.
            const std::string bossName = boss ? boss->name : "";
            addMessage(fill("NotifyManager_WorldBoss_strFormatAdd1", f.typed(1), bossName + stageText, bossName));
            break;
        }
        case 24:
            addMessage(fill("NotifyManager_RedPacket_strTempleteChat1", f.typed(1), f.typed(2), f.typed(3)));
            break;
        case 25:
            addMessage(
                fill("NotifyManager_RedPacket_strTempleteChat2", f.typed(1), f.typed(2), f.typed(3), f.typed(4)));
            break;
        case 27: {
            const int kind = static_cast<int>(f.number(1));
            // Kind 1 is shown on the marquee and copied, in a wording of its own, to the server
            // channel with the history flag set. Kind 2 has a marquee line alone and starts at
            // field 4. Other kinds are ignored.
            if (kind == 1) {
                addMessage(
                    fill("NotifyManager_11Reback_strTempleteChat1", f.typed(3), f.typed(4), f.typed(5), f.typed(6)));
                sendMsgToChat(
                    fill("NotifyManager_11Reback_strTempleteChat1_0", f.typed(3), f.typed(4), f.typed(5), f.typed(6)),
                    static_cast<int>(data::EnumChatType::Server), true);
            } else if (kind == 2) {
                addMessage(fill("NotifyManager_11Reback_strTempleteChat2", f.typed(4), f.typed(5), f.typed(6)));
            }
            break;
        }
        case 29: {
            // The chosen opening is itself the template for the last step, where the three places
            // are put into it.
            const auto front = fill(f.text(1) == "true" ? "NotifyManager_WuLinEnemy_strTempleteChat_front1"
                                                        : "NotifyManager_WuLinEnemy_strTempleteChat_front2");
            std::string places[3];
            for (int p = 0; p < 3; ++p) {
                // Names and server numbers alternate from field 2: places 0, 1 and 2 have their
                // names in fields 2, 4 and 6 and their servers in 3, 5 and 7. A place without a
                // name stays an empty string, so the others keep their slots.
                const std::size_t nameField = 2 + 2 * static_cast<std::size_t>(p);
                if (f.text(nameField).empty()) continue;
                const auto key = "NotifyManager_WuLinEnemy_strTempleteChat_rank" + std::to_string(p + 1);
                // The server is written as "s" and its last three digits in front of the name, so
                // server 12003 gives "s3" followed by the cleaned name.
                places[p] = fill(
                    key, "s" + text::numberText(static_cast<long long>(f.number(nameField + 1)) % kServerNumberModulo) +
                             f.typed(nameField));
            }
            addMessage(fillText(front, places[0], places[1], places[2]));
            break;
        }
        case 30: {
            const auto prize = rewardOf(2, 3, 4);
            if (!prize) return;
            addMessage(fill("NotifyManager_RechareCrad_strFormat", f.typed(1), colourC(prize->quality.value_or(0)),
                            prize->name.value_or("") + "x" + f.typed(4)));
            break;
        }
        case 31:
            // This type makes no marquee line; the listeners get the record. It is filled by
            // position from fields 1 to 7, so changing the order of Notify31Record's members
            // changes which field lands where, and members of the same type would swap without a
            // compile error.
            dispatch(NOTIFY_31_MSG, Notify31Record{f.text(1), f.text(2), static_cast<int>(f.number(3)),
                                                   static_cast<int>(f.number(4)), static_cast<int>(f.number(5)),
                                                   static_cast<int>(f.number(6)), static_cast<int>(f.number(7))});
            break;
        case 33: {
            // Splits the seconds and leaves out parts that are zero: 125 gives 2 minutes and 5
            // seconds, 120 gives 2 minutes, 45 gives 45 seconds. A missing or zero value gives an
            // empty duration.
            const long long seconds = static_cast<long long>(f.number(5));
            const long long minutes = seconds / 60, rest = seconds - 60 * minutes;
            std::string duration;
            if (minutes > 0) duration += std::to_string(minutes) + data::text("time_minute_txt0");
            if (rest > 0) duration += std::to_string(rest) + data::text("time_second_txt");
            // Field 1 is the index of the wording, so the text for the line starts at field 2.
            addMessage(fillText(data::textListAt("NotifyManager_guild_boss_formation", static_cast<int>(f.number(1))),
                                f.typed(2), f.typed(3), f.typed(4), duration));
            break;
        }
        case 34: {
            std::string joined;
            // Field 2 holds several prizes separated by "|", each with parts joined by "_". Of
            // those, the second is the item id and the third the amount: "1_500_3|1_501_2" means
            // item 500 three times and item 501 twice. The first part isn't read, because the
            // lookup uses the goods type throughout.
            for (const auto& piece : text::split(f.text(2), "|").value_or(std::vector<std::string>{})) {
                const auto parts = text::split(piece, "_").value_or(std::vector<std::string>{});
                // Checked before parts[1] and parts[2] are read. A piece that is too short is
                // skipped and the rest go on, whereas a prize that can't be found ends the whole
                // notice.
                if (parts.size() < 3) continue;
                const auto prize = reward(static_cast<int>(data::EnumDropType::GOODS), std::atoi(parts[1].c_str()),
                                          std::atof(parts[2].c_str()));
                if (!prize) return;
                // The comma goes in before each prize but the first, so skipped pieces leave no
                // stray separator.
                if (!joined.empty()) joined += ",";
                joined += fillText(std::string(R"(<font color="{p1}" fontSize="26">{p2}</font>)"),
                                   colourC(prize->quality.value_or(0)),
                                   prize->name.value_or("") + "x" + text::numberText(prize->number.value_or(0)));
            }
            // The joined prizes are markup built here and are passed on as they are; cleaning is
            // for the player's field.
            addMessage(fill("NotifyManager_LangHuan_tip1", f.typed(1), joined));
            break;
        }
        default:
            break;
    }
}

}  // namespace nf::chat

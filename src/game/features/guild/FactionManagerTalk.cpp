// The guild's invitations, notice, mail, name and banner, the shared text helpers, and the records of what happens
// in the guild with the town button's red point.
#include <algorithm>
#include <cmath>
#include <random>

#include "fmt/format.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/TypedText.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/NoticePop.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

namespace {

// Ends in a slash because the picture helpers append the file name directly to it.
constexpr const char* kBannerFolder = "ui_new/faction/qizhi/";

// Splits a banner id at its underscores and keeps the position of each part, so that callers can
// read by index. An empty part, or one with a character other than a digit, becomes 0: "3_x_12"
// gives 3, 0, 12.
std::vector<int> numbersOf(std::string_view id) {
    std::vector<int> out;
    std::size_t at = 0;
    // The <= gives an empty last part its own turn: "3_" yields 3 and 0, and an empty id yields a
    // single 0.
    while (at <= id.size()) {
        const std::size_t cut = std::min(id.find('_', at), id.size());
        const auto part = id.substr(at, cut - at);
        int value = 0;
        bool digits = !part.empty();
        for (char c : part) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
            // Bounds the number before the next multiplication. At most 1000000 is carried on, so
            // the largest result is 10000009, which fits an int. A longer part keeps the digits
            // read so far: "12345678" becomes 1234567.
            if (value > 1000000) break;
        }
        out.push_back(digits ? value : 0);
        at = cut + 1;
    }
    return out;
}

// Treats a missing position and a 0 alike as "no value". Since numbersOf writes 0 for unreadable
// parts, callers need just one fallback for all of these cases.
std::optional<int> at(const std::vector<int>& n, std::size_t i) {
    if (i >= n.size() || n[i] == 0) return std::nullopt;
    return n[i];
}

/// "Y-M-D" of a time in the server's zone, numbers without zero fill.
std::string dateText(double seconds) {
    const auto d = data::GetCorrectDateRecord(seconds);
    return fmt::format("{}-{}-{}", d.year, d.month, d.day);
}

// Keeps empty fields, since the records address their fields by position: "a,,b" gives three
// elements with the middle one empty. Even an empty text gives one empty element.
std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t cut = text.find(',', at);
        out.push_back(text.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
        if (cut == std::string::npos) break;
        at = cut + 1;
    }
    return out;
}

// Reads 0 for a field that is absent, empty or does not start with a number, so short records can
// be read without a length check.
int number(const std::vector<std::string>& e, std::size_t i) {
    if (i >= e.size()) return 0;
    return static_cast<int>(std::strtoll(e[i].c_str(), nullptr, 10));
}

// Returns a copy, and an empty string past the end, so a missing field and an empty one look the
// same to callers.
std::string element(const std::vector<std::string>& e, std::size_t i) { return i < e.size() ? e[i] : ""; }

// May return null when no chat manager is found. Callers test for it and then leave out the chat
// part of their work.
chat::ChatManager* chatManager() { return Game::current().find<chat::ChatManager>(); }

}  // namespace

// Writes the four parts in the order in which bannerOf reads them: 3, 2, 12, 5 becomes "3_2_12_5".
// A change of order here must be made there too, and in the two guild picture helpers that read by
// position.
std::string BannerChoice::id() const {
    return fmt::format("{}_{}_{}_{}", bannerBg, bannerBgColor, bannerIcon, bannerIconColor);
}

// --- invitations ---------------------------------------------------------------------------------------------------

void FactionManager::sendGuildInvitation(std::int64_t playerId) {
    // Kept because onInvited takes nothing from the answer and needs this id to tell the chat whom
    // the invitation went to.
    invitePlayerId = playerId;
    showLoading();
    send(c2s::SEND_GUILD_INVITATION{playerId});
}

void FactionManager::gainGuildInvitation() {
    // One request is enough. The flag is raised before sending, so a second call that comes before
    // the answer sends nothing either.
    if (isRequestInvite) return;
    isRequestInvite = true;
    send(c2s::GAIN_GUILD_INVITATION{});
}

void FactionManager::operateInvitation(int type, std::int64_t guildId) {
    // Type and guild are remembered for onInvitationAnswered, which does not read them from the
    // answer. Type 1 is the one handled there as joining.
    invitationOperateType = type;
    invitationOperateGuildID = guildId;
    showLoading();
    send(c2s::OPERATE_INVITATION{type, guildId});
}

// Turns one invitation into a guild chat message with answer buttons. The list and the single live
// invitation both come through here, so they look alike. Absent names become empty text in the
// sentence.
void FactionManager::addInvitationToChat(const s2c::GuildInvitation& w) {
    auto* chat = chatManager();
    if (!chat) return;
    chat::ChatMessage m;
    m.chatType = static_cast<int>(data::EnumChatType::Gang);
    m.content =
        data::stringUtils::format(data::text("FactionManager_invite_req"), kit::cleanPlayerText(w.name.value_or("")),
                                  kit::cleanPlayerText(w.guildName.value_or("")))
            .value_or("");
    m.playerId = w.playerId;
    m.roleId = w.profession;
    m.quality = w.quality;
    m.name = w.name;
    m.vipLevel = w.vip;
    m.level = w.level;
    m.timestamp = w.createTime;
    m.guildId = w.guildId;
    m.guildName = w.guildName;
    m.systemMsg = true;
    m.showInviteBtns = true;
    m.showGuidNameOrPosition = 1;
    m.icon = w.icon;
    m.headPicFrame = w.headPicFrame;
    chat->addGang(std::move(m));
}

void FactionManager::onInvited(const s2c::SEND_GUILD_INVITATION_REULT&) {
    hideLoading();
    toast("FactionManager_invite_suc");
    if (auto* chat = chatManager()) chat->addInviteFactionData(invitePlayerId);
}

void FactionManager::onInvitations(const s2c::GAIN_GUILD_INVITATION_REULT& m) {
    isRequestInvite = true;
    // Leaves before the chat is cleared, so an absent or empty list does not wipe what the guild
    // chat already shows.
    if (!m.infos || m.infos->empty()) return;
    // Cleared once before the loop, so the list replaces the earlier content. Inside the loop it
    // would leave just the last invitation.
    if (auto* chat = chatManager()) chat->clearGangChat();
    for (const auto& invitation : *m.infos) addInvitationToChat(invitation);
}

void FactionManager::onInvitation(const s2c::GUILD_INVITATION_INFO& m) {
    if (m.info) addInvitationToChat(*m.info);
}

void FactionManager::onInvitationAnswered(const s2c::OPERATE_INVITATION_REULT&) {
    // On joining, the old guild data is dropped first and the membership is then set up with the
    // remembered guild id. Clearing later would work against what initPersonalInfo has just set.
    // After other answers, just the buttons of that one guild's invitation are hidden.
    if (invitationOperateType == 1) {
        exitAndClearData();
        toast("FactionManager_join_fation");
        if (auto* chat = chatManager()) chat->hideGuildInviteButtons(0);
        initPersonalInfo(invitationOperateGuildID, Member);
        if (auto* ranks = Game::current().find<rankings::RankManager>())
            ranks->applyFlagSet({invitationOperateGuildID}, false);
        guildLoad();
    } else if (auto* chat = chatManager()) {
        chat->hideGuildInviteButtons(invitationOperateGuildID);
    }
    hideLoading();
}

// --- notice, mail, name, banner ------------------------------------------------------------------------------------

NoticePop& FactionManager::showNoticePopLayer(std::function<void(const std::string&)> onOk,
                                              std::function<void()> onCancel, const NoticePopOptions& options) {
    auto& popup = the<AlertManager>().addLayerByFile<NoticePop>(NoticePop::kPath, LayerMode::BlockAndGrayClose,
                                                                LayerTween::Tween1);
    // Everything is set before show(). The title and the length limit are passed on only if the
    // options hold them; the message is set in every case, even when empty.
    popup.setBtnHandle(std::move(onOk), std::move(onCancel));
    if (options.title) popup.setTitle(*options.title);
    popup.setMsg(options.msg);
    if (options.MaxLength) popup.setContectMaxLength(*options.MaxLength);
    the<AlertManager>().show();
    return popup;
}

void FactionManager::EnterModifyFationName() {
    the<AlertManager>().addLayerByFile("logic.faction.FactionReNameLayer", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
}

void FactionManager::modifyFactionNotice(int type, const std::string& text) {
    // The new text waits here until the server confirms it, so the guild record keeps the old text
    // in the meantime. A second change made before the answer replaces the waiting one.
    modifyStr = std::pair{type, text};
    showLoading();
    send(c2s::UPDATE_GUILD_INFO{type, text});
}

void FactionManager::onNoticeChanged(const s2c::UPDATE_GUILD_INFO_SUCESS&) {
    // Type 1 goes to the notice and type 2 to the declaration. The waiting text is then dropped,
    // so another confirmation cannot apply it again. The toast and the event go out even if
    // nothing was waiting.
    if (modifyStr) {
        if (modifyStr->first == 1) record().notice = modifyStr->second;
        if (modifyStr->first == 2) record().declaration = modifyStr->second;
        modifyStr.reset();
    }
    toast("FactionManager_modify");
    dispatch(modifyNoticeUpdate);
    hideLoading();
}

const std::string& FactionManager::getNoticeContent() const { return getFactionInfo().notice; }

void FactionManager::requestFactionMail() {
    showLoading();
    // Sends the draft but keeps it. It is emptied in onMailSent, so the text is still there if no
    // success arrives.
    send(c2s::SEND_GUILD_MAIL{mailInfo.tips.value_or(""), mailInfo.content.value_or("")});
}

void FactionManager::onMailSent(const s2c::SEND_GUILD_MAIL_SUCESS&) {
    hideLoading();
    the<AlertManager>().close();
    toast("factionMail_sucess");
    mailInfo = {};
}

void FactionManager::RequestModifyFationName(const std::string& name) {
    showLoading();
    send(c2s::UPDATE_GUILD_NAME{name});
}

void FactionManager::onRenamed(const s2c::UPDATE_GUILD_NAME_RESULT& m) {
    hideLoading();
    // The name is taken from the answer, not from the request, which is why
    // RequestModifyFationName stores nothing. An answer without a name leaves it empty.
    record().name = m.name_.value_or("");
    toast("CommonManager_change_name");
    the<AlertManager>().close();
    dispatch(refreshWindow);
}

void FactionManager::requestUpdateBanner(const std::string& bannerId) {
    showLoading();
    send(c2s::UPDATE_GUILD_BANNER{bannerId});
}

void FactionManager::onBanner(const s2c::UPDATE_GUILD_BANNER_ID_RESULT& m) {
    hideLoading();
    // Stored only while guild data is loaded. The event below carries the id itself, so listeners
    // do not depend on the stored copy.
    if (factionInfo) factionInfo->bannerId = m.bannerId.value_or("");
    dispatch(bannerUpdate, m.bannerId.value_or(""));
}

// Seeds with the server time cut to whole seconds, so calls within the same second give the same
// banner. The four draws share one generator, so changing their order changes the result for a
// given second.
BannerChoice FactionManager::getRandomBannerInfo() {
    // A generator of its own: the rules' and the looks' generators are never reseeded by a look.
    std::mt19937 random(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(data::GetServerTime()))));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Gives a number from 1 to n. For n = 5, a draw of 0.374 becomes 37.4, is rounded up to 38,
    // leaves 3 after the modulo, and yields 4.
    const auto draw = [&](int n) { return 1 + static_cast<int>(std::ceil(uniform(random) * 100)) % n; };
    BannerChoice c;
    c.bannerBg = draw(5);
    c.bannerBgColor = draw(6);
    c.bannerIcon = draw(20);
    c.bannerIconColor = draw(6);
    return c;
}

// Replaces each missing or unreadable part by 1 on its own: "3_x_12" becomes 3, 1, 12, 1. The
// picture helpers below differ, as they fall back for a pair as a whole.
BannerChoice FactionManager::bannerOf(std::string_view bannerId) {
    const auto n = numbersOf(bannerId.empty() ? "1_1_1_1" : bannerId);
    return {at(n, 0).value_or(1), at(n, 1).value_or(1), at(n, 2).value_or(1), at(n, 3).value_or(1)};
}

std::string FactionManager::getBannerBgPath(std::optional<int> bg, std::optional<int> color) {
    // A single missing half discards the other as well, so the path is never built from half a
    // pair.
    if (!bg || !color) return std::string(kBannerFolder) + "bg_qizhi1_1.png";
    return fmt::format("{}bg_qizhi{}_{}.png", kBannerFolder, *bg, *color);
}

std::string FactionManager::getBannerIconPath(std::optional<int> icon, std::optional<int> color) {
    if (!icon || !color) return std::string(kBannerFolder) + "qb1_1.png";
    return fmt::format("{}qb{}_{}.png", kBannerFolder, *icon, *color);
}

// Uses the first two parts of the id. "3_2_12_5" leads to bg_qizhi3_2.png, while "3_x_12_5" leads
// to bg_qizhi1_1.png because the colour is unreadable. An absent or empty id counts as all ones.
std::string FactionManager::getGuildBannerBgPath(std::optional<std::string_view> bannerId) {
    const auto n = numbersOf(bannerId && !bannerId->empty() ? *bannerId : "1_1_1_1");
    return getBannerBgPath(at(n, 0), at(n, 1));
}

// Uses the third and fourth parts, so a bad background part does not affect the icon: "3_x_12_5"
// still gives qb12_5.png.
std::string FactionManager::getGuildBannerIconPath(std::optional<std::string_view> bannerId) {
    const auto n = numbersOf(bannerId && !bannerId->empty() ? *bannerId : "1_1_1_1");
    return getBannerIconPath(at(n, 2), at(n, 3));
}

std::string FactionManager::getMyBannerBgPath() const {
    return getGuildBannerBgPath(std::string_view(getFactionInfo().bannerId));
}
std::string FactionManager::getMyBannerIconPath() const {
    return getGuildBannerIconPath(std::string_view(getFactionInfo().bannerId));
}

// --- text helpers --------------------------------------------------------------------------------------------------

std::string FactionManager::getTimeString(double seconds, int mode) {
    // Any mode other than 2 gets the shared clock text. Mode 2 gives hours and minutes without
    // zero fill and drops the seconds: 3900 becomes "1:5". Hours do not wrap at a day, so 90000
    // becomes "25:0".
    if (mode != 2) return data::clockText(seconds);
    if (seconds <= 0) return "0:0";
    const auto h = static_cast<long long>(std::floor(seconds / 3600));
    const auto m = static_cast<long long>(std::floor((seconds - h * 3600.0) / 60));
    return fmt::format("{}:{}", h, m);
}

// Splits the time as mode 2 above does, but puts the numbers into a translated sentence: 3900
// fills in 1 and 5. Zero or negative time fills in 0 and 0.
std::string FactionManager::getTimeStringChinese(double seconds) {
    long long h = 0, m = 0;
    if (seconds > 0) {
        h = static_cast<long long>(std::floor(seconds / 3600));
        m = static_cast<long long>(std::floor((seconds - h * 3600.0) / 60));
    }
    return data::stringUtils::format(data::text("FactionManager_time"), h, m).value_or("");
}

std::string FactionManager::printByte(std::string_view text) { return kit::printByte(text); }

// --- records -------------------------------------------------------------------------------------------------------

void FactionManager::requestRecordTable() {
    // Once the list has arrived, later calls send nothing, and live records keep the table up to
    // date. The day markers are reset together with the table: a day left over would put a divider
    // for the old records into the new table.
    if (isHaveRecord) return;
    spiltLastDay.reset();
    spiltLastDate.reset();
    factionRecordTable.clear();
    showLoading();
    send(c2s::GAIN_GUILD_DYNAMIC{});
}

// Puts the date of the newest day on top of the given lines. addRecordLine adds a divider only
// when the day changes, so the newest day has none yet. Each call inserts one, so call it once per
// list.
void FactionManager::resetLatestSpilt(std::vector<GuildRecordLine>& lines) const {
    if (lines.empty() || !latestSpilt) return;
    lines.insert(lines.begin(), GuildRecordLine{*latestSpilt, 61, 61, 61, true});
}

void FactionManager::onDynamics(const s2c::GUILD_DYNAMIC_INFO& m) {
    hideLoading();
    isHaveRecord = true;
    // Replays the list with live off, which fills the table without chat messages or changes to
    // posts and guild values. Each record goes on top, so the last one in the list ends up first.
    for (const auto& d : m.dyns.value_or(std::vector<s2c::GuildDynamicRecord>{}))
        handleDynamic(d.type.value_or(0), d.mess.value_or(""), false);
    dispatch(refreshAccountInfo);
}

void FactionManager::onDynamic(const s2c::GUILD_DYNAMIC& m) {
    handleDynamic(m.type.value_or(0), m.mess.value_or(""), true);
}

// Builds the table from newest to oldest and expects records in order of time. The first record
// just sets the day. When a Tuesday record follows Monday's, the Monday divider is inserted first
// and the new line above it, so the table reads: Tuesday's line, "Monday" divider, Monday's line.
// Each divider thus heads the records of its own day.
void FactionManager::addRecordLine(const std::string& text, double seconds, bool highlighted) {
    const std::int64_t day = data::calculateDayNumber(seconds);
    const std::string date = dateText(seconds);
    if (!spiltLastDay) {
        spiltLastDay = day;
        spiltLastDate = date;
    } else if (*spiltLastDay != day) {
        factionRecordTable.insert(factionRecordTable.begin(), GuildRecordLine{*spiltLastDate, 61, 61, 61, true});
        spiltLastDay = day;
        spiltLastDate = date;
    }
    latestSpilt = date;
    GuildRecordLine line;
    line.str = data::GetCorrectDate("[%m-%d %H:%M] ", seconds) + text;
    if (highlighted) line.r = 190, line.g = 74, line.b = 48;
    factionRecordTable.insert(factionRecordTable.begin(), std::move(line));
}

// Handles one guild event, either replayed from the list or live. Fields 0 and 1 of the message
// are the sender and the time in milliseconds; the meaning of the rest depends on the type. First
// the text is made and recorded, then live events also reach the chat and change the guild data.
void FactionManager::handleDynamic(int type, const std::string& mess, bool live) {
    using K = GuildDynamicType;
    const auto e = splitComma(mess);
    const std::string sender = element(e, 0);
    const std::int64_t ms = std::strtoll(element(e, 1).c_str(), nullptr, 10);
    const double seconds = static_cast<double>(ms) / 1000.0;
    const K kind = static_cast<K>(type);
    if (kind == K::UPDATE_GUILD_NOTICE) {
        std::string notice;
        // The notice itself may contain commas, so the fields from 2 on are joined again:
        // "Ann,1000,Hi,all" gives "Hi,all". This kind makes no record line.
        for (std::size_t i = 2; i < e.size(); ++i) notice += (i > 2 ? "," : "") + e[i];
        record().notice = notice;
        // The red point is raised only if gonggaoView is set and false. While it is unset,
        // noticeRed stays as it was.
        if (gonggaoView && !*gonggaoView) noticeRed = true;
        if (live) dispatch(updateRedPoint);
        return;
    }
    if (kind == K::UPDATE_GUILD_DECLARATION) return;
    // The type number also selects the text template, so the order of that text list must match
    // the values of GuildDynamicType.
    const std::string& tmpl = data::textListAt("FactionManager_msgRecordTemplate", type);
    using data::stringUtils::format;
    std::string text;
    // Stays unset for kinds that belong in the record table alone, such as red packets. That is
    // what keeps them out of the chat further down.
    std::optional<std::string> notice;  // the guild-notice line this kind puts into the chat
    bool highlighted = false;
    switch (kind) {
        case K::WORSHIP: {
            text = format(tmpl, data::textAt("FactionManager_msgPostTemplate", number(e, 2)), element(e, 6),
                          data::textAt("FactionManager_msgDrinkTemplate", number(e, 3)))
                       .value_or("");
            // The drink number in field 3 picks the drink text. Number 3 colours the record line
            // and, when live, also adds a message in the worshipper's name.
            highlighted = number(e, 3) == 3;
            break;
        }
        case K::DEMISE:
        case K::CANCEL_DEMISE:
        case K::IMPEACHMENT:
        case K::IMPEACHMENT_FAILURE:
        case K::IMPEACHMENT_CANCEL:
        case K::GUILD_ZONE_FIRST_PASS:
        case K::DEMISE_SUCESS:
        case K::IMPEACHMENT_SUCESS:
            text = format(tmpl, element(e, 2)).value_or("");
            notice = text;
            break;
        case K::GUILD_ZONE_RANK:
            text = format(tmpl, element(e, 2), element(e, 3)).value_or("");
            notice = text;
            break;
        case K::OPEN_GUILD_ZONE:
        case K::RESET_GUILD_ZONE:
            text = format(tmpl, element(e, 2), number(e, 3)).value_or("");
            notice = text;
            break;
        case K::GUILD_KILL_BOSS:
            text = format(tmpl, element(e, 2), element(e, 4), number(e, 5), number(e, 6)).value_or("");
            // The chat line takes field 3 and leaves out fields 5 and 6. Those two appear in the
            // record line and are added to the guild's exp and boom below.
            notice =
                format(data::text("FactionManager_kill_boss"), element(e, 2), number(e, 3), element(e, 4)).value_or("");
            break;
        case K::PRACTICE_STUDY: {
            // A table row may be missing, in which case the title is empty and the line is still
            // made. Level 1 is worded as opening the practice, higher levels as raising it.
            const auto* row = data::GuildPracticeData().getPracticeInfoByTypeAndLevel(number(e, 2), number(e, 3), 1);
            const std::string title = row ? row->title : "";
            const bool first = number(e, 3) == 1;
            text = first ? format(data::text("FactionManager_open_practice"), title).value_or("")
                         : format(data::text("FactionManager_uplevel_practice"), title, number(e, 3)).value_or("");
            notice = first ? format(data::text("FactionManager_open_practice2"), title).value_or("")
                           : format(data::text("FactionManager_uplevel_practice2"), title, number(e, 3)).value_or("");
            break;
        }
        case K::UPDATE_GUILD_NAME:
            text = format(tmpl, element(e, 2)).value_or("");
            notice = format(data::text("FactionManager_modify_qizhi"), element(e, 2)).value_or("");
            break;
        case K::UPDATE_GUILD_BANNER:
            text = format(tmpl, element(e, 2)).value_or("");
            notice = data::text("FactionManager_modify_qizhi2");
            break;
        case K::RED_PACKET_RECEIVE:
            text = format(tmpl, element(e, 2), element(e, 3), number(e, 4)).value_or("");
            break;
        case K::SEND_RED_PACKET:
            text = format(tmpl, element(e, 2), number(e, 3)).value_or("");
            break;
        case K::GUILD_BOSS_TRIGGER:
            text = tmpl;
            notice = data::text("GuildBoss_Dynamic_tip_1");
            break;
        case K::GUILD_BOSS_START:
            text = tmpl;
            notice = data::text("GuildBoss_Dynamic_tip_2");
            break;
        // Also covers ELEVATE and DEMOTION: they get a record line but no chat notice, and their
        // effect on the posts follows in the second switch.
        default:
            text = format(tmpl, element(e, 2)).value_or("");
            break;
    }
    // Null for replayed records, so the two chat blocks below need no separate test for live.
    auto* chat = live ? chatManager() : nullptr;
    const int guildLevel = getFactionInfo().level;
    if (chat && kind == K::WORSHIP && number(e, 3) == 3) {
        chat::ChatMessage m;
        m.chatType = static_cast<int>(data::EnumChatType::Gang);
        m.content = text;
        m.timestamp = ms;
        m.inviteMsg = true;
        m.playerId = std::strtoll(element(e, 7).c_str(), nullptr, 10);
        m.name = element(e, 6);
        m.vipLevel = number(e, 8);
        m.quality = number(e, 9);
        m.roleId = number(e, 10);
        m.level = number(e, 11);
        // Without an icon in field 12, the role number from field 10 serves as the icon.
        m.icon = element(e, 12).empty() ? number(e, 10) : number(e, 12);
        m.headPicFrame = number(e, 13);
        m.competence = number(e, 2);
        // The ranking and the grade are set only if their field has text, so "not given" stays
        // distinct from 0.
        if (!element(e, 14).empty()) m.starHeroRanking = number(e, 14);
        if (!element(e, 15).empty()) m.ladderGrade = number(e, 15);
        chat->addGang(std::move(m));
    }
    addRecordLine(text, seconds, highlighted);
    // Replayed records stop here. Going on would apply past events again, for example adding the
    // boss's exp a second time or undoing later changes of post.
    if (!live) return;
    if (chat && notice) {
        chat::ChatMessage m;
        m.chatType = static_cast<int>(data::EnumChatType::FactionNotice);
        m.content = *notice;
        m.quality = 5;
        m.timestamp = ms;
        m.name = sender;
        m.vipLevel = guildLevel;
        m.level = guildLevel;
        m.inviteMsg = true;
        chat->addGang(std::move(m));
    }
    const std::int64_t me = isJoinFaction() ? the<MainPlayer>().getPlayerId() : 0;
    switch (kind) {
        case K::ELEVATE:
        case K::DEMOTION: {
            // Promotion and demotion share one path and differ in the resulting post alone. The
            // player's own post is kept separately in personalInfo, so it must be changed along
            // with the member row.
            const int post = kind == K::ELEVATE ? DeputyLeader : Member;
            const std::int64_t id = std::strtoll(element(e, 3).c_str(), nullptr, 10);
            setMemberPost(id, post);
            if (id == me) personalInfo.competence = post;
            dispatch(refreshWindow);
            break;
        }
        case K::DEMISE_SUCESS:
        case K::IMPEACHMENT_SUCESS: {
            const std::int64_t id = std::strtoll(element(e, 3).c_str(), nullptr, 10);
            // The old leader is demoted before the new one is set. In the other order, this loop
            // would turn the new leader back into a member.
            for (auto& row : memberInfo)
                if (row.competence == Leader) {
                    row.competence = Member;
                    if (row.playerId == me) personalInfo.competence = Member;
                }
            setMemberPost(id, Leader);
            if (id == me) personalInfo.competence = Leader;
            // The change of leader is settled, so the guild's state and the operation's player and
            // time go back to 0.
            if (factionInfo) factionInfo->state = 0, factionInfo->operateId = 0, factionInfo->operateTime = 0;
            dispatch(refreshWindow);
            break;
        }
        case K::GUILD_KILL_BOSS:
            record().exp += number(e, 5);
            record().boom += number(e, 6);
            break;
        case K::UPDATE_GUILD_NAME:
            dispatch(refreshWindow);
            break;
        default:
            break;
    }
}

// True as soon as one source has something to show; the later sources are then not asked. Without
// a loaded guild with a non-zero id nothing is shown. Managers that are not found count as having
// nothing.
bool FactionManager::canViewRedPointInMainLayer() {
    if (!isJoinFaction() || !factionInfo || factionInfo->guildId.value_or(0) == 0) return false;
    if (noticeRed || canRedPointWorShip() || canRedPointHouShan()) return true;
    if (auto* practice = Game::current().find<guild_practice::FactionPracticeManager>();
        practice && practice->canRedPointPractice())
        return true;
    if (canViewRedPointInHomeLayer()) return true;
    if (auto* hall = Game::current().find<FactionJiShiTangManager>(); hall && hall->getRedPiontStatus()) return true;
    const auto* boss = Game::current().find<guild_boss::GuildBossManager>();
    return boss && boss->checkRedPoint();
}

// Just notes that a new notice has arrived; the popup is not opened here.
void FactionManager::onNewNotice(const s2c::NEW_NOTICE&) { popNoticeContent = true; }

}  // namespace nf::guild

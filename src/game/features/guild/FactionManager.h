#pragma once
// The guild: the player's own guild record, his personal guild record, the members and applications, and the
// requests that find, join, found, leave and run a guild; invitations, notice, mail, name and banner; the records of
// what happens in the guild; the back-mountain zones; worship and make-friends. Other features read the queries and
// follow the events; guild screens close and redraw on them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/features/guild/WorshipHallState.h"

namespace s2c {
struct GUILD_INFO;
struct GUILD_MEMBER_INFO_LIST;
struct APPLY_GUILD_INFO_LIST;
struct AGREED_APPLY;
struct DELETE_APPLY;
struct APPLY_GUILD_SUCESS;
struct CANCEL_APPLY_SUCESS;
struct CREATE_GUILD;
struct EXIT_GUILD;
struct OPERATE_GUILD_SUCESS;
struct GUILD_STAT_INFO_REULT;
struct SEND_GUILD_INVITATION_REULT;
struct GAIN_GUILD_INVITATION_REULT;
struct OPERATE_INVITATION_REULT;
struct UPDATE_GUILD_INFO_SUCESS;
struct SEND_GUILD_MAIL_SUCESS;
struct UPDATE_GUILD_NAME_RESULT;
struct UPDATE_GUILD_BANNER_ID_RESULT;
struct GUILD_DYNAMIC_INFO;
struct GUILD_DYNAMIC;
struct GUILD_ZONE_INFO;
struct GUILD_ZONE;
struct OPEN_ZONE_SUCESS;
struct RESET_ZONE_SUCESS;
struct DRAW_DPS_AWARD_SUCESS;
struct GUILD_ZONE_PASS_INFO;
struct GUILD_CHECKPOINT_RANK_INFOS;
struct MY_GUILD_MEMBER_INFO;
struct OPTED_GUILD;
struct NEW_GUILD_APPLY;
struct GUILD_INVITATION_INFO;
struct NEW_NOTICE;
struct GuildInvitation;
struct WORSHIP_REULT;
struct OPEN_WORSHIP_BOX_REULT;
struct WORSHIP_RECORDS;
struct MAKE_PLAYER_REULT;
struct DRAW_MAKE_PLAYER_AWARD_REULT;
struct UPDATE_MAKE_COIN;
}  // namespace s2c

namespace nf::data {
struct DateRecord;
}

namespace nf::guild {

class NoticePop;

/// What the text popup of the notice and declaration starts with; the limit is in bytes.
struct NoticePopOptions {
    std::optional<std::string> title;
    std::optional<std::string> msg;
    std::optional<int> MaxLength;
};

/// A guild: the own one, or the last one looked up while the player has none.
struct GuildInfo {
    std::optional<std::int64_t> guildId;
    std::string name;
    int level = 0;
    int exp = 0;
    int boom = 0;
    int memberCount = 0;
    std::string presidentName;
    std::int64_t power = 0;
    std::string notice;
    std::string declaration;
    std::string bannerId;
    /// 0 normal, 1 hand-over pending, 2 dissolution pending, 3 impeachment pending.
    int state = 0;
    std::int64_t operateId = 0;
    /// Milliseconds of the server clock at which the pending operation completes; 0 when none.
    std::int64_t operateTime = 0;
    bool apply = false;
};
using FactionInfo = GuildInfo;

/// The player's own guild record.
struct GuildPersonalInfo {
    std::optional<std::int64_t> guildId;
    int competence = 3;
    int dedication = 0;
    int worship = 0;
    int coin = 0;
    int applyCount = 0;
    std::vector<std::int64_t> makePlayers;
    std::vector<int> drawTreasureChests;
    /// Milliseconds.
    std::int64_t lastOutTime = 0;
};

struct GuildMemberInfo {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0, vip = 0;
    std::int64_t power = 0;
    int competence = 3;
    int profession = 0;
    int icon = 0, headPicFrame = 0;
    bool online = false;
    /// Milliseconds.
    std::int64_t lastLoginTime = 0;
    int totleDedication = 0, todayDedication = 0;
    int makedCoubt = 0;
    std::optional<int> starHeroRanking, ladderGrade;
    /// The power of the team the member would guard a mine with; absent when the server does not say.
    std::optional<std::int64_t> minePower;
};

struct GuildApplyInfo {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0, vip = 0;
    std::int64_t power = 0;
    int profession = 0, icon = 0, headPicFrame = 0;
    std::int64_t lastLoginTime = 0, applyTime = 0;
};

/// One line of the guild's record list, or a date separator (spilt) whose text is the date.
struct GuildRecordLine {
    std::string str;
    int r = 61, g = 61, b = 61;
    bool spilt = false;
};

// --- the back mountain ---------------------------------------------------------------------------------------------
struct GuildEnemyState {
    int index = 0;
    std::int64_t hp = 0, maxHp = 0;
};
struct GuildCheckpointRecord {
    int checkpointId = 0;
    bool pass = false;
    std::vector<GuildEnemyState> states;
};
/// A zone the guild has opened.
struct GuildZoneRecord {
    int zoneId = 0;
    bool pass = false;
    int resetCount = 0;
    std::int64_t bastPassTime = 0;
    std::int64_t lockPlayerId = 0;
    std::int64_t lockTime = 0;
    std::string lockPlayerName;
    int profession = 0;
    std::vector<GuildCheckpointRecord> checkpoints;
};
struct PlayerCheckpointRecord {
    int checkpointId = 0;
    std::int64_t hurt = 0;
};
/// The player's own part in a zone.
struct PlayerZoneRecord {
    int zoneId = 0;
    int challengeCount = 0;
    std::vector<PlayerCheckpointRecord> checkpoints;
    std::vector<int> dropAwards;
};
struct GuildZoneInfo {
    std::vector<GuildZoneRecord> guildZones;
    std::vector<PlayerZoneRecord> playerZones;
};
/// A zone's line of the zone list: state 1 fighting, 2 openable, 3 passed, 4 locked.
struct ZonePercent {
    int percent = 0;
    int resetCount = 0;
    int state = 4;
};

/// A worship record, or a date separator (spilt) whose time is the date text.
struct GuildWorshipRecord {
    std::int64_t time = 0;
    int position = 0, worshipType = 0;
    std::string name;
    int consume = 0, consumeType = 0, loyaltyNum = 0, boomValue = 0, experience = 0, contribution = 0;
    bool spilt = false;
    std::string date;
};

/// A worship reply as the worship hall reads it: userdata "info", "worship" or "worshipbox".
struct WorshipUpdate {
    std::string userdata;
    int worshipCount = 0;
    int secondlyProgress = 0;
    std::string lastPlayerName;
};

/// The guild mail being written; absent parts are not typed yet.
struct GuildMailDraft {
    std::optional<std::string> tips, content;
};

/// The four numbers of a banner: background, its colour, emblem, its colour.
struct BannerChoice {
    int bannerBg = 1, bannerBgColor = 1, bannerIcon = 1, bannerIconColor = 1;
    /// "%d_%d_%d_%d".
    std::string id() const;
};

/// The banner editor's working choice with its step (1 background, 2 emblem) and the choice it started from; one
/// pair serves every editor, as the callers open one at a time.
struct BannerEditState {
    BannerChoice working, starting;
    int stepIndex = 1;
};

/// The management operations of OPERATE_GUILD.
enum class OperateType {
    Demise = 1,
    DeputyLeader = 2,
    Member = 3,
    Leave = 4,
    Impeach = 5,
    dissolved = 6,
    Canceldissolved = 7,
    levelup = 8,
    cancelDemise = 9,
    cancelImpeach = 10,
};

/// The kinds of the guild's records.
enum class GuildDynamicType {
    JOIN = 1,
    EXIT,
    LEVEL_UP,
    WORSHIP,
    DEMISE,
    ELEVATE,
    DEMOTION,
    FIRED,
    CANCEL_DEMISE,
    DEMISE_SUCESS,
    IMPEACHMENT,
    IMPEACHMENT_SUCESS,
    IMPEACHMENT_FAILURE,
    IMPEACHMENT_CANCEL,
    UPDATE_GUILD_DECLARATION,
    UPDATE_GUILD_NOTICE,
    GUILD_ZONE_FIRST_PASS,
    GUILD_ZONE_RANK,
    GUILD_KILL_BOSS,
    OPEN_GUILD_ZONE,
    RESET_GUILD_ZONE,
    PRACTICE_STUDY,
    UPDATE_GUILD_NAME,
    UPDATE_GUILD_BANNER,
    RED_PACKET_RECEIVE,
    SEND_RED_PACKET,
    GUILD_BOSS_TRIGGER,
    GUILD_BOSS_START,
};

class FactionManager final : public Manager {
public:
    static constexpr int Leader = 1, DeputyLeader = 2, Member = 3;
    /// A day-long operation completes this long after its request.
    static constexpr std::int64_t kPendingSeconds = 86399;
    static constexpr std::int64_t kRejoinWait = 86400, kImpeachAbsence = 604800, kInvitationLife = 86400;
    static constexpr int kDailyApplications = 10;
    static constexpr int kFoundingPrice = 500;
    /// Level-up red points stop at this guild level.
    static constexpr int kLevelUpRedPointCap = 6;

    static constexpr Event<std::vector<std::int64_t>> requestJoinFactionMsg{"FactionManager.requestJoinFactionMsg"};
    static constexpr Event<> lookupOtherInfo{"FactionManager.lookupOtherInfo"};
    static constexpr Event<> refreshWindow{"FactionManager.refreshWindow"};
    static constexpr Event<> refreshWindowAndClose{"FactionManager.refreshWindowAndClose"};
    static constexpr Event<> windowAllClose{"FactionManager.windowAllClose"};
    static constexpr Event<> updateRedPoint{"FactionManager.updateRedPoint"};
    static constexpr Event<> guildNotExist{"FactionManager.guildNotExist"};
    static constexpr Event<> newGuildApply{"FactionManager.newGuildApply"};
    static constexpr Event<> levelUpUpdate{"FactionManager.levelUpUpdate"};
    static constexpr Event<WorshipUpdate> updateZhongYiLayer{"FactionManager.updateZhongYiLayer"};
    static constexpr Event<> modifyNoticeUpdate{"FactionManager.modifyNoticeUpdate"};
    static constexpr Event<int> getCoinUpdate{"FactionManager.getCoinUpdate"};
    static constexpr Event<std::string> bannerUpdate{"FactionManager.bannerUpdate"};
    static constexpr Event<> refreshAccountInfo{"FactionManager.refreshAccountInfo"};
    static constexpr Event<int> OpenZoneSucess{"FactionManager.OpenZoneSucess"};
    static constexpr Event<int> ResetZoneSucess{"FactionManager.ResetZoneSucess"};
    static constexpr Event<s2c::GUILD_ZONE_PASS_INFO> guildZonePassRank{"FactionManager.guildZonePassRank"};
    static constexpr Event<s2c::GUILD_CHECKPOINT_RANK_INFOS> guildCheckPointRank{"FactionManager.guildCheckPointRank"};
    static constexpr Event<> guildDpsAwardSucess{"FactionManager.guildDpsAwardSucess"};
    // The back mountain's screens redraw on these.
    static constexpr Event<> EVENT_UPDATE_HOUSHANDETAIL{"HoushanManager.EVENT_UPDATE_HOUSHANDETAIL"};
    static constexpr Event<> EVENT_UPDATE_HOUSHAN{"HoushanManager.EVENT_UPDATE_HOUSHAN"};
    static constexpr Event<> EVENT_UPDATE_HOUSHANREWARDEFFECT{"HoushanManager.EVENT_UPDATE_HOUSHANREWARDEFFECT"};

    FactionManager();
    ~FactionManager() override;
    /// Logout and a fresh login: every guild record, list, draft and flag of the last account goes.
    void restart() override;
    /// A re-login: only the mail draft and the waiting notice go; the server resends the records.
    void reConnect();
    void reload() { reConnect(); }
    void dailyReset() override { resetDataInfo_24(); }
    void resetDataInfo_24();

    // --- records and queries ----------------------------------------------------------------------------------------
    bool isJoinFaction() const { return personalInfo.guildId && *personalInfo.guildId != 0; }
    /// The own guild's id, absent without one.
    std::optional<std::int64_t> getPersonalGuildId() const {
        return isJoinFaction() ? personalInfo.guildId : std::nullopt;
    }
    /// 1 leader, 2 deputy, 3 anything else.
    int getPostInFaction() const;
    GuildPersonalInfo& getPersonalInfo() { return personalInfo; }
    /// The guild record; an empty one while none arrived.
    const GuildInfo& getFactionInfo() const;
    /// The members, sorted in place: post, power descending, the earlier last login first.
    std::vector<GuildMemberInfo>& getMemberInfo();
    const std::vector<GuildApplyInfo>& getOtherMemberList() const { return otherListInfo; }
    GuildMemberInfo* getMemberInfoByPlayerid(std::int64_t playerId);
    int getMemberPost(std::int64_t playerId) const;
    int getDeputyLeaderNum() const;
    int getMemberNum() const { return static_cast<int>(memberInfo.size()); }
    static int getFactionMaxMember(int level);
    static int getFactionLevelUpExp(int level);
    int getShopOpenLevel() const;
    int getShopLevel() const;
    int getZhongyiLevel() const;
    int getRequestOneKeyTimes() const { return kDailyApplications - personalInfo.applyCount; }
    bool checkCanJoinFaction() const;
    bool isCanImpeach();
    const std::string& getCurrIdentity() const { return identity; }
    void setCurrIdentity(std::string text) { identity = std::move(text); }
    static double getCurrServerTime();
    bool hasNewApplication() const { return otherListInfoNew; }

    // --- local changes ----------------------------------------------------------------------------------------------
    /// Sets the guild and post and fills every missing counter with its default.
    void initPersonalInfo(std::int64_t guildId, int post);
    void setMemberPost(std::int64_t playerId, int post);
    void deleteMember(std::int64_t playerId);
    void updateDedication(int value);
    void addLayerInFaction() { layerCount = true; }
    void deleteLayerInFaction() { layerCount = false; }
    bool isGuildScreenOpen() const { return layerCount; }
    /// Empties the guild's records and lists, and the guild chat unless told to keep it.
    void exitAndClearData(bool clearChat = true);

    // --- requests ---------------------------------------------------------------------------------------------------
    void requestFactionInfo();
    void requestFactionInfoWithOpen();
    void requestOtherFactinoInfo(const std::string& text);
    void requestMemberInfo();
    void requestOtherMemberList();
    void agreenJoin(std::int64_t playerId, const std::string& name);
    void deleteJoin(std::int64_t playerId);
    void requestJoinFaction(std::int64_t guildId);
    void requestJoinFactionOneKey(const std::vector<std::int64_t>& guildIds);
    void requestCancelJoinFaction(std::int64_t guildId);
    void sendMsgCreateFaction(const std::string& name, const std::string& bannerId);
    void requestExitFaction();
    void requestAppoint(OperateType type, std::int64_t playerId);
    void requestGuildStateInfo();

    // --- screens ----------------------------------------------------------------------------------------------------
    void openFactionFromHomeIcon();
    void openFactionHomeLayer();
    void openFactinoBaseLayer();
    void openFactinoMemberLayer();
    void lookupOtherFactinoInfo();
    void openFactionRankLayer();
    void openCreateFaction();
    void AppointPlayerIdSet(std::int64_t playerId);

    // --- invitations, notice, mail, name, banner --------------------------------------------------------------------
    void sendGuildInvitation(std::int64_t playerId);
    /// Asks the waiting invitations once per login.
    void gainGuildInvitation();
    /// 1 accept, 2 ignore.
    void operateInvitation(int type, std::int64_t guildId);
    /// type 1 the notice, 2 the declaration.
    void modifyFactionNotice(int type, const std::string& text);
    /// Opens the text popup; OK hands the typed text to onOk.
    NoticePop& showNoticePopLayer(std::function<void(const std::string&)> onOk, std::function<void()> onCancel,
                                  const NoticePopOptions& options = {});
    void EnterModifyFationName();
    void requestFactionMail();
    void RequestModifyFationName(const std::string& name);
    void requestUpdateBanner(const std::string& bannerId);
    bool isNeedPopNotice() const { return popNoticeContent; }
    void newNoticeShow() { popNoticeContent = false; }
    const std::string& getNoticeContent() const;
    const GuildMailDraft& getFactionMailInfo() const { return mailInfo; }
    void setFactionMailTips(std::optional<std::string> text) { mailInfo.tips = std::move(text); }
    void setFactionMailContent(std::optional<std::string> text) { mailInfo.content = std::move(text); }
    /// Four numbers drawn from a generator seeded with the server's whole second: two draws in one second agree.
    static BannerChoice getRandomBannerInfo();
    static BannerChoice bannerOf(std::string_view bannerId);
    static std::string getBannerBgPath(std::optional<int> bg, std::optional<int> color);
    static std::string getBannerIconPath(std::optional<int> icon, std::optional<int> color);
    static std::string getGuildBannerBgPath(std::optional<std::string_view> bannerId);
    static std::string getGuildBannerIconPath(std::optional<std::string_view> bannerId);
    std::string getMyBannerBgPath() const;
    std::string getMyBannerIconPath() const;
    /// h:m:s with two digits each, "00:00:00" for 0 or less; mode 2: h:m without zeros, "0:0".
    static std::string getTimeString(double seconds, int mode = 1);
    static std::string getTimeStringChinese(double seconds);
    /// Drops four-byte characters and three-byte ones led by byte 237.
    static std::string printByte(std::string_view text);

    // --- records of what happens ------------------------------------------------------------------------------------
    void requestRecordTable();
    std::vector<GuildRecordLine> getFactionRecordTable() const { return factionRecordTable; }
    /// Puts the separator of the last record's day at the front of a non-empty list.
    void resetLatestSpilt(std::vector<GuildRecordLine>& lines) const;
    void initGonggaoView() {
        if (!gonggaoView) gonggaoView = true;
    }
    void setGonggaoView(bool shown) { gonggaoView = shown; }
    std::optional<bool> getGonggaoView() const { return gonggaoView; }
    bool noticeRed = false;
    /// The town's guild button.
    bool canViewRedPointInMainLayer();

    // --- worship and make-friends -----------------------------------------------------------------------------------
    void worship(int kind);
    void OpenWorshipBox(int threshold);
    void requestWorshipRecode();
    void requestMakePlayer(int kind);
    void requestCoin();
    void openZhongYiLayer();
    void openJiBaiJiLuLayer();
    void makePlayerIdSet(std::int64_t playerId);
    const std::vector<GuildWorshipRecord>& getWorshipRecodeInfo() const { return myWorshipRecode; }
    void updateDataAfterWorship(int exp, int boom, int dedication, int kind);
    void updateDataAfterOpenWorshipBox(int threshold);
    int getWorshipMaxCount() const;
    bool isCanWorShip() const;
    int getCurrMakePlayerTimes() const { return static_cast<int>(personalInfo.makePlayers.size()); }
    static int getTotalMakePlayerTimes();
    static int getCurrMakePlayerType();
    static bool isCanMakePlayerWithType(int kind) { return kind <= getCurrMakePlayerType(); }
    bool isTimesToMakePlayer() const { return getCurrMakePlayerTimes() < getTotalMakePlayerTimes(); }
    bool isMakePlayerDoneWithID(std::int64_t playerId) const;
    int getMemberMakePlayerTimes(std::int64_t playerId) const;
    void updateMemberMakePlayerTimes(std::int64_t playerId);
    std::int64_t getMakePlayerId() const { return makePlayerId; }
    int getCurrWorshipCount() const { return currWorshipCount; }
    int getSecondlyProgress() const { return secondlyProgress; }
    bool canRedPointWorShip() const;
    bool canViewRedPointMakeFriends() const;
    bool canViewRedPointApply() const;
    bool canViewRedLevelUp() const;
    bool canViewRedPointInHomeLayer() const;

    // --- the back mountain ------------------------------------------------------------------------------------------
    void requestGuildZoneInfo(std::string screen = {});
    void requestGuildZone(int zoneId);
    void requestOpenZone(int zoneId, int cost = 0);
    void requestResetZone(int zoneId, int cost = 0);
    void requestDrawDpsAwardSucess(int zoneId, int awardId);
    void requestGuildZonePassRank(int zoneId, int checkpointId);
    void requestGuildCheckPointRank(int zoneId, int checkpointId);
    void enterHoushanLayer();
    const std::vector<GuildZoneRecord>& getZoneBaseInfo() const { return guildZoneInfo.guildZones; }
    const std::vector<PlayerZoneRecord>& getZonePersonalInfo() const { return guildZoneInfo.playerZones; }
    const GuildZoneRecord* getZoneInfoByID(int zoneId) const;
    std::int64_t getMyGuildPassTime(int zoneId) const;
    /// By zone id from 1 (index 0 unused).
    std::vector<ZonePercent> getZonePercentList() const;
    int getCheckPointPercentHp(int zoneId, int checkpointId) const;
    int getNpcPercentHp(int zoneId, int checkpointId, int index) const;
    std::int64_t getZoneTotalHp(int zoneId) const;
    std::int64_t getCheckpointTotalHp(int zoneId, int checkpointId) const;
    /// 0 zone not opened, 1 every enemy dead, 2 enterable, 3 locked by another member.
    int getZoneCheckPointState(int zoneId, int checkpointId) const;
    std::int64_t getTotalHurtByZoneId(int zoneId) const;
    std::vector<int> getAwardGetList(int zoneId) const;
    bool isCanGetRewardByZoneId(int zoneId) const;
    std::int64_t getMaxHurtOutPut(int zoneId) const;
    bool canRedPointHouShan() const;
    static int getHoushanOpenLevel();
    int getFactionBoom() const;
    void useFactionBoom(int amount);
    void addFactionBoom(int amount);
    /// Whether the player has never fought at that checkpoint.
    bool isFirstTimeInZone(int zoneId, int checkpointId) const;
    /// The current checkpoint's story tips of a fight's begin (11) or end (12), on the player's first time there.
    static constexpr int kZoneTipBegin = 11, kZoneTipEnd = 12;
    bool isHaveBeginTip() const { return hasZoneTip(kZoneTipBegin); }
    bool isHaveEndTip() const { return hasZoneTip(kZoneTipEnd); }
    /// Shows the tips of that type when there are; done runs once they are closed, or at once when there are none.
    void showTip(int type, std::function<void()> done = {});
    void openHoushanRewardLayer(int zoneId);
    void openZonePassRank(int zoneId);
    void openCheckPointRank(int zoneId);
    /// Damage factor of a back-mountain fight, the fight's checkpoint and the player's power given; 1 between
    /// fighters of one side.
    static double getAtkSuppress(bool attackerIsEnemy, bool targetIsEnemy, int checkpointId, double power,
                                 double recommended);
    static double getBufRateSuppress(bool attackerIsEnemy, bool targetIsEnemy, int checkpointId, double power,
                                     double recommended);

    /// The guild record, absent while none arrived (the own guild, or the one last looked up).
    std::optional<GuildInfo> factionInfo;
    /// The worship hall's figures between its openings.
    WorshipHallState zhongYiState;
    BannerEditState bannerEdit;

private:
    bool hasZoneTip(int type) const;
    void guildLoad();
    void handleDynamic(int type, const std::string& mess, bool live);
    void addRecordLine(const std::string& text, double seconds, bool highlighted);
    void addInvitationToChat(const s2c::GuildInvitation& invitation);
    void toast(std::string_view key);
    GuildInfo& record();

    void onGuildInfo(const s2c::GUILD_INFO& m);
    void onMembers(const s2c::GUILD_MEMBER_INFO_LIST& m);
    void onApplications(const s2c::APPLY_GUILD_INFO_LIST& m);
    void onAgreed(const s2c::AGREED_APPLY& m);
    void onDeleted(const s2c::DELETE_APPLY& m);
    void onApplied(const s2c::APPLY_GUILD_SUCESS& m);
    void onCancelled(const s2c::CANCEL_APPLY_SUCESS& m);
    void onCreated(const s2c::CREATE_GUILD& m);
    void onExit(const s2c::EXIT_GUILD& m);
    void onOperated(const s2c::OPERATE_GUILD_SUCESS& m);
    void onStateInfo(const s2c::GUILD_STAT_INFO_REULT& m);
    void onInvited(const s2c::SEND_GUILD_INVITATION_REULT& m);
    void onInvitations(const s2c::GAIN_GUILD_INVITATION_REULT& m);
    void onInvitationAnswered(const s2c::OPERATE_INVITATION_REULT& m);
    void onNoticeChanged(const s2c::UPDATE_GUILD_INFO_SUCESS& m);
    void onMailSent(const s2c::SEND_GUILD_MAIL_SUCESS& m);
    void onRenamed(const s2c::UPDATE_GUILD_NAME_RESULT& m);
    void onBanner(const s2c::UPDATE_GUILD_BANNER_ID_RESULT& m);
    void onDynamics(const s2c::GUILD_DYNAMIC_INFO& m);
    void onDynamic(const s2c::GUILD_DYNAMIC& m);
    void onZones(const s2c::GUILD_ZONE_INFO& m);
    void onZone(const s2c::GUILD_ZONE& m);
    void onZoneOpened(const s2c::OPEN_ZONE_SUCESS& m);
    void onZoneReset(const s2c::RESET_ZONE_SUCESS& m);
    void onDpsAward(const s2c::DRAW_DPS_AWARD_SUCESS& m);
    void onPassRank(const s2c::GUILD_ZONE_PASS_INFO& m);
    void onHurtRank(const s2c::GUILD_CHECKPOINT_RANK_INFOS& m);
    void onPersonal(const s2c::MY_GUILD_MEMBER_INFO& m);
    void onOpted(const s2c::OPTED_GUILD& m);
    void onNewApply(const s2c::NEW_GUILD_APPLY& m);
    void onInvitation(const s2c::GUILD_INVITATION_INFO& m);
    void onNewNotice(const s2c::NEW_NOTICE& m);
    void onWorshipped(const s2c::WORSHIP_REULT& m);
    void onBoxOpened(const s2c::OPEN_WORSHIP_BOX_REULT& m);
    void onWorshipRecords(const s2c::WORSHIP_RECORDS& m);
    void onMadePlayer(const s2c::MAKE_PLAYER_REULT& m);
    void onCoinDrawn(const s2c::DRAW_MAKE_PLAYER_AWARD_REULT& m);
    void onMakeCoin(const s2c::UPDATE_MAKE_COIN& m);

    GuildPersonalInfo personalInfo;
    std::vector<GuildMemberInfo> memberInfo;
    std::vector<GuildApplyInfo> otherListInfo;
    bool otherListInfoNew = false;
    bool layerCount = false;
    std::string identity = "self";
    bool needOpenLayer = false;
    bool lookupPending = false;
    std::optional<std::int64_t> CancelJoinGuildIds;
    std::optional<std::int64_t> agreenJoinId;
    std::string agreenJoinName;
    std::optional<std::int64_t> deleteJoinId;
    std::optional<OperateType> AppointType;
    std::int64_t AppointId = 0;
    // invitations, notice, mail
    bool isRequestInvite = false;
    bool popNoticeContent = false;
    std::int64_t invitePlayerId = 0;
    int invitationOperateType = 0;
    std::int64_t invitationOperateGuildID = 0;
    std::optional<std::pair<int, std::string>> modifyStr;
    GuildMailDraft mailInfo;
    // records
    std::vector<GuildRecordLine> factionRecordTable;
    bool isHaveRecord = false;
    std::optional<std::int64_t> spiltLastDay;
    std::optional<std::string> spiltLastDate, latestSpilt;
    std::optional<bool> gonggaoView;
    // worship and make-friends
    int currWorshipCount = 0;
    int secondlyProgress = 0;
    std::vector<GuildWorshipRecord> myWorshipRecode;
    std::int64_t makePlayerId = 0;
    std::optional<int> makePlayerType;
    // the back mountain
    GuildZoneInfo guildZoneInfo;
    std::string needOpenChapterListLayer;
    int openZoneId = 0, openZoneCost = 0, resetZoneId = 0, resetZoneCost = 0;
    int DpsAwardZoneId = 0, DpsAwardAwardId = 0;
};

}  // namespace nf::guild

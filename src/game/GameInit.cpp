#include "game/GameInit.h"

#include "game/App.h"
#include "game/GameInitParts.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Settings.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKPushServer.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/DeviceAdpter.h"
#include "game/common/GameConfig.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DeviceInfo.h"
#include "game/data/Texts.h"
#include "game/data/TrialTables.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/IdentifyMainManager.h"
#include "game/features/encounters/JiSiManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/guide/GuideStart.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/hubs/ActivityTipManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/LineupSources.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/rankings/NiuBilityManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/recruit/RecruitTalkManager.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/FateManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/PlayerDialogHost.h"
#include "game/model/PlayerHeadIconManager.h"
#include "game/model/RedPointManager.h"

namespace nf {

namespace {

// The fixed reactions of a few error codes, each answered by its feature's manager.
class GameErrorHooks final : public connection::ErrorCodeHooks, public Service {
public:
    void guildGone() override {
        if (auto* guild = Game::current().find<guild::FactionManager>()) guild->initPersonalInfo(0, 3);
    }
    void guildZoneBusy() override {
        if (auto* guild = Game::current().find<guild::FactionManager>()) guild->requestGuildZoneInfo();
    }
    void quickPassClosed() override {
        if (auto* blood = Game::current().find<trials::BloodFightManager>()) blood->showQuickPassLayer = false;
    }
};

// The world boss, and what its fight (type 10) and the boss result screen ask of it: the all-out flag, the boss of a
// weekday and the public enemy's borrowed boss look.
void startBossFight(Game& game, model::ManagerRegistry& registry) {
    auto& boss = registry.add("BossFightManager", game.emplace<trials::BossFightManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    modes.bossAllOut = [&boss] { return boss.isAllOut(); };
    modes.clearBossAllOut = [&boss] { boss.clearAllOut(); };
    const auto look = [](const data::BossBattleRow* row) -> std::optional<fight::FightBossLook> {
        if (!row) return std::nullopt;
        return fight::FightBossLook{row->fightresult, row->result_talk};
    };
    modes.weekdayBoss = [&boss, look](int weekday) { return look(boss.findBossWithDayIndex(weekday)); };
    modes.publicEnemyBoss = [&boss, look](int id) { return look(boss.getDataByID(id)); };
}

// The back mountain, and what its checkpoint fight (type 17) asks of it: the checkpoint, its bosses, its begin tips
// and the power suppression; the towers' suppression stays as it was for their own types.
void startBackMountain(Game& game, model::ManagerRegistry& registry, guild::FactionManager& faction) {
    constexpr int kGuildZoneFight = 17;
    auto& houshan = registry.add("HoushanManager", game.emplace<back_mountain::HoushanManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    modes.guildCheckPoint = [&houshan] { return houshan.fightCheckPoint(); };
    modes.guildZoneBossIndex = [&houshan] { return houshan.fightBossIndex(); };
    modes.factionHasTip = [&faction](bool begin) { return begin ? faction.isHaveBeginTip() : faction.isHaveEndTip(); };
    modes.showFactionBeginTip = [&faction](std::function<void()> done) {
        faction.showTip(guild::FactionManager::kZoneTipBegin, std::move(done));
    };
    auto towers = modes.atkSuppress;
    modes.atkSuppress = [&houshan, towers](int type, bool attacker, bool target) -> std::optional<double> {
        if (type == kGuildZoneFight) return houshan.fightAtkSuppress(attacker, target);
        return towers ? towers(type, attacker, target) : std::nullopt;
    };
    auto towerBuffs = modes.bufRateSuppress;
    modes.bufRateSuppress = [&houshan, towerBuffs](int type, bool attacker, bool target) {
        if (type == kGuildZoneFight) return houshan.fightBufRateSuppress(attacker, target);
        return towerBuffs ? towerBuffs(type, attacker, target) : 0.0;
    };
}

// What screens stand on: their numbering, their layouts, the screen stack and the loading veil.
void startScreens(Game& game) {
    game.emplace<LayerCounter>();
    game.emplace<ScreenLayouts>().load = [](std::string_view path) -> WidgetPtr {
        return Game::current().find<QKUIBase>() ? createUIByLayoutNew(path) : nullptr;
    };
    game.emplace<AlertManager>();
    game.emplace<LoadingService, LoadingView>();
    game.emplace<ViewDataCache>();
    // The display configuration sets the frame rate again: the desktop build runs at 60 frames a second.
    const auto* settings = game.find<Settings>();
    constexpr int kDesktopPlatform = 3;
    auto* scenes = game.find<SceneManager>();
    GameConfig::load(game, !settings || settings->platformId == kDesktopPlatform,
                     scenes ? scenes->stack().getWinSize() : engine::Size{960, 640});
}

// The socket client on the message tables, timed by the game clock, with the server's public key when one is set.
void startNetwork(Game& game, const std::filesystem::path& contentDir) {
    auto& protocol = game.emplace<net::Protocol>();
    const Clock* clock = game.find<Director>() ? &game.get<Director>().clock() : nullptr;
    auto& client = game.emplace<net::NetClient>(net::MessageTables::load((contentDir / "messages.json").string()),
                                                protocol, [clock] { return clock ? clock->now() : 0.0; });
    const auto* settings = game.find<Settings>();
    if (settings && !settings->rsaPublicKeyFile.empty()) {
        std::ifstream in(settings->rsaPublicKeyFile, std::ios::binary);
        std::stringstream pem;
        pem << in.rdbuf();
        if (!client.setRsaPublicKey(pem.str())) logError("net.rsa_public_key_file holds no public key");
    }
}

/// The device's clock: the system's at the start, moved on by the director's clock, so that a stepped clock moves it.
std::function<double()> deviceClock(Game& game) {
    auto* director = game.find<Director>();
    const double epoch = static_cast<double>(std::time(nullptr));
    if (!director) return [epoch] { return epoch; };
    const double origin = director->clock().now();
    return [director, epoch, origin] { return epoch + director->clock().now() - origin; };
}

// The line-ups and their assists, which the heroes read for their fates and their power in a line-up.
void startLineups(Game& game, model::ManagerRegistry& registry) {
    registry.add("StrategyManager", game.emplace<lineup::StrategyManager>());
    registry.add("ZhengbaManager", game.emplace<lineup::ZhengbaManager>());
    registry.add("AssistFightManager", game.emplace<assist::AssistFightManager>());
    registry.add("StrategyCardManager", game.emplace<formation_card::StrategyCardManager>());
    registry.add("FriendManager", game.emplace<friends::FriendManager>());
    // Heroes hired from other players and the own ones out for hire, which line-ups and bonds ask after.
    registry.add("EmployManager", game.emplace<mercenaries::EmployManager>());
    // Chat and its announcements, which the town's strip, the mail button and every chat button read.
    registry.add("ChatManager", game.emplace<chat::ChatManager, ChatButtonSource>());
    registry.add("NotifyManager", game.emplace<chat::NotifyManager>());
    // Another player's line-up, and the arena's challenge list that sets it beside the own.
    registry.add("OtherPlayerManager", game.emplace<arena::OtherPlayerManager, model::OtherPlayerHeroes>());
    registry.add("ArenaManager", game.emplace<arena::ArenaManager>());
    // The ladder's own grade, which sets how many heroes its line-up holds.
    registry.add("CrossZhengBaManager", game.emplace<tournaments::CrossZhengBaManager>());
    game.emplace<lineup::LineupSources, model::HeroSources>();
}

// The feature managers, in the order they are built; each is registered under its class name for the player model's
// fan-outs. The player model comes last, so its message handlers run after every manager's.
/// The role report goes to a platform plugin only where one exists; push reminders and tags to the push service.
model::PlayerPlatform playerPlatform(Game& game) {
    model::PlayerPlatform platform;
    platform.setRole = [&game](const PluginRole& role) {
        if (auto* plugin = game.find<QKPlugins>(); plugin && plugin->isPluginExist()) plugin->setRole(role);
    };
    auto* push = game.find<QKPushServer>();
    if (!push) return platform;
    platform.setPushAccount = [push](const std::string& account) { push->setAccount(account); };
    platform.setPushTags = [push](const std::string& tags) { push->setTags(tags); };
    platform.setLocalTimer = [push](double time, const std::string& text, const std::string& key) {
        push->setLocalTimer(static_cast<std::int64_t>(time), text, key);
    };
    platform.cancelLocalTimer = [push](double time, const std::string& text, const std::string& key) {
        push->cancelLocalTimer(static_cast<std::int64_t>(time), text, key);
    };
    const auto* bridge = game.find<QKNativeBridge>();
    const TargetPlatform target = bridge ? bridge->platform() : TargetPlatform::Other;
    platform.pushPlatformTag = target == TargetPlatform::Ios       ? ",ios"
                               : target == TargetPlatform::Android ? ",android"
                                                                   : "";
    return platform;
}

void startManagers(Game& game) {
    auto& registry = game.emplace<model::ManagerRegistry>();
    registry.add("AlertManager", game.get<AlertManager>());
    registry.add("ViewDataCache", game.get<ViewDataCache>());
    game.emplace<connection::GameConnectionHost, connection::ConnectionHost>();
    const auto* settings = game.find<Settings>();
    const auto* app = App::current();
    const std::string userDir = app ? app->options().userDir.string() : std::string();

    registry.add("ErrorCodeManager", game.emplace<connection::ErrorCodeManager>(
                                         std::function<double()>{}, userDir.empty() ? "log/" : userDir + "/log/"));
    auto& settingManager = registry.add("SettingManager", game.emplace<settings::SettingManager>());
    // The platform's own logout returns to the update screen; its account switch to the login notice page.
    if (auto* quick = dynamic_cast<QKPluginsQuick*>(game.find<QKPlugins>())) {
        quick->onLoggedOut = [&settingManager] { settingManager.gotoUpdateLayer(); };
        quick->onAccountSwitched = [&settingManager] { settingManager.gotoLoginLayer(); };
    }
    registry.add("CommonManager",
                 game.emplace<connection::CommonManager>(settings ? connection::ConnectionSettings::from(*settings)
                                                                  : connection::ConnectionSettings{}));
    registry.add("RedPointManager", game.emplace<model::RedPointManager>());
    // The login road's device store (in memory where no application runs) and the server-list download.
    auto& save = registry.add(
        "SaveManager", game.emplace<login::SaveManager>(userDir.empty() ? std::string() : userDir + "/login.db"));
    game.emplace<login::LogonHelper>();
    // The connection logs in to the chosen server with the saved account.
    auto& host = game.get<connection::GameConnectionHost>();
    host.chosenServer = [&save]() -> std::optional<connection::ServerChoice> {
        const auto* server = save.getCurrentSelectedServer();
        if (!server) return std::nullopt;
        return connection::ServerChoice{server->serverId, server->address};
    };
    host.loginData = [&save, &game] {
        connection::LoginSources sources;
        const auto& user = save.getUserInfo();
        if (!user.userName.empty()) sources.savedUserName = user.userName;
        sources.savedToken = user.validateToken;
        sources.pushToken = data::getIOSDeviceTokens();
        if (const auto* device = game.find<QKDeviceInfo>()) {
            sources.machineName = device->getMachineName();
            sources.systemName = device->getSystemName();
            sources.systemVersion = device->getSystemVersion();
            sources.machineId = device->getMachineOnlyID();
        }
        if (const auto* plugin = game.find<QKPlugins>()) {
            sources.pluginUserId = plugin->getUserID();
            sources.pluginServerToken = plugin->getCheckServerToken();
            sources.sdkName = plugin->getSdkName();
            sources.sdkVersion = plugin->getSdkVersion();
        }
        return sources;
    };
    registry.add("PlayerHeadIconManager", game.emplace<model::PlayerHeadIconManager>());
    registry.add("HeadPicFrameManager", game.emplace<profile::HeadPicFrameManager>());
    registry.add("LoginManager", game.emplace<login::LoginManager>());
    registry.add("CardRoleManager", game.emplace<model::CardRoleManager>());
    registry.add("EquipmentManager", game.emplace<model::EquipmentManager>());
    registry.add("BagManager", game.emplace<model::BagManager>());
    registry.add("SkyBookManager", game.emplace<growth::SkyBookManager>());
    registry.add("XinFaManager", game.emplace<growth::XinFaManager>());
    registry.add("TianMingManager", game.emplace<growth::TianMingManager>());
    registry.add("LianTiManager", game.emplace<growth::LianTiManager>());
    registry.add("QianXiuManager", game.emplace<growth::QianXiuManager>());
    registry.add("FateManager", game.emplace<model::FateManager>());
    startLineups(game, registry);
    init::startFights(game, registry);
    init::startPets(game, registry);
    registry.add("RewardManager", game.emplace<RewardManager>());
    registry.add("ResGetWayManager", game.emplace<ResGetWayManager>());
    init::startCampaign(game, registry);
    init::startTowers(game, registry);
    registry.add("TaskManager", game.emplace<tasks::TaskManager>());
    registry.add("ResYesterdayManager", game.emplace<tasks::ResYesterdayManager>());
    registry.add("SevenDaysManager", game.emplace<tasks::SevenDaysManager>());
    registry.add("SevenDayPowerManager", game.emplace<tasks::SevenDayPowerManager>());
    registry.add("IllustrationManager", game.emplace<codex::IllustrationManager>());
    registry.add("StarHeroManager", game.emplace<arena::StarHeroManager>());
    registry.add("RankManager", game.emplace<rankings::RankManager>());
    registry.add("NiuBilityManager", game.emplace<rankings::NiuBilityManager>());
    registry.add("KaojiaoManager", game.emplace<examination::KaojiaoManager>());
    registry.add("OperationActivitiesManager", game.emplace<events::OperationActivitiesManager>());
    registry.add("AnniversaryManager", game.emplace<events::AnniversaryManager>());
    registry.add("GoldenCardManager", game.emplace<events::GoldenCardManager>());
    registry.add("GoldEggManager", game.emplace<gold_egg::GoldEggManager>());
    registry.add("LongMenPoManager", game.emplace<floor_breaking::LongMenPoManager>());
    registry.add("JiangHuJuHuiManager", game.emplace<gathering::JiangHuJuHuiManager>());
    registry.add("TianJiLunManager", game.emplace<fortune_wheel::TianJiLunManager>());
    registry.add("LangHuanManager", game.emplace<prayer_wheel::LangHuanManager>());
    registry.add("TreasureManager", game.emplace<treasure_hunt::TreasureManager>());
    registry.add("WoodActivityManager", game.emplace<wooden_man::WoodActivityManager>());
    registry.add("PlayBackManager", game.emplace<returning::PlayBackManager>());
    registry.add("NianShouManager", game.emplace<new_year_beast::NianShouManager>());
    registry.add("DaNianShouManager", game.emplace<new_year_beast::DaNianShouManager>());
    registry.add("QiyuManager", game.emplace<encounters::QiyuManager>());
    registry.add("GambleManager", game.emplace<encounters::GambleManager>());
    registry.add("JiSiManager", game.emplace<encounters::JiSiManager>());
    registry.add("IdentifyMainManager", game.emplace<encounters::IdentifyMainManager>());
    auto& faction = registry.add("FactionManager", game.emplace<guild::FactionManager>());
    startBackMountain(game, registry, faction);
    registry.add("FactionPracticeManager", game.emplace<guild_practice::FactionPracticeManager>());
    registry.add("RedPacketManager", game.emplace<guild::RedPacketManager>());
    registry.add("FactionJiShiTangManager", game.emplace<guild::FactionJiShiTangManager>());
    game.emplace<GameErrorHooks, connection::ErrorCodeHooks>();
    // The timed events whose stages the town's event row follows.
    registry.add("FactionFightManager", game.emplace<guild_wars::FactionFightManager>());
    registry.add("CrossGuildBattleManager", game.emplace<guild_wars::CrossGuildBattleManager>());
    registry.add("BiaoCheManager", game.emplace<escort::BiaoCheManager>());
    registry.add("GuildBossManager", game.emplace<guild_boss::GuildBossManager>());
    registry.add("MultiServerFightManager", game.emplace<tournaments::MultiServerFightManager>());
    registry.add("KingOfWarManager", game.emplace<tournaments::KingOfWarManager>());
    registry.add("WeekRaceManager", game.emplace<tournaments::WeekRaceManager>());
    auto& enemy = registry.add("WuLinEnemyManager", game.emplace<trials::WuLinEnemyManager>());
    game.get<fight::FightManager>().modes.wulinEnemyRound = [&enemy] { return enemy.getFightRound(); };
    registry.add("BloodFightManager", game.emplace<trials::BloodFightManager>());
    startBossFight(game, registry);
    registry.add("MiningManager", game.emplace<mines::MiningManager>());
    registry.add("PeakManager", game.emplace<summit::PeakManager>());
    registry.add("PayManager", game.emplace<top_up::PayManager>());
    registry.add("MonthCardManager", game.emplace<top_up::MonthCardManager>());
    registry.add("VipRuleManager", game.emplace<top_up::VipRuleManager>());
    auto& martial = registry.add("MartialManager", game.emplace<growth::MartialManager>());
    // A dropped book that a hero of the main line-up can learn carries the red point wherever drops are listed.
    game.get<fight::FightManager>().modes.rewardRedPoint = [&martial](const fight::FightDropInfo& drop) {
        return martial.dropRewardRedPoint(drop.type, drop.itemid);
    };
    auto& duel = registry.add("HeroMeetingManager", game.emplace<hero_duel::HeroMeetingManager>());
    // A fight's result ends a revenge in progress: the own reports come again for a report screen that is open.
    game.get<fight::FightManager>().modes.refreshHeroDuelReports = [&duel] {
        if (duel.reportId.empty()) return;
        duel.reportId.clear();
        duel.GetHeroDuelMyReportRequest();
    };
    registry.add("RechargeTicketManager", game.emplace<top_up::RechargeTicketManager>());
    registry.add("MallManager", game.emplace<mall::MallManager>());
    registry.add("AdventureManager", game.emplace<travel::AdventureManager>());
    registry.add("AdventureMissionManager", game.emplace<travel::AdventureMissionManager>());
    registry.add("AdventureTreasureManager", game.emplace<travel::AdventureTreasureManager>());
    registry.add("ChuangzhenManager", game.emplace<trials::ChuangzhenManager>());
    registry.add("ShiXinTaiManager", game.emplace<trials::ShiXinTaiManager>());
    registry.add("GetCardManager", game.emplace<recruit::GetCardManager>());
    registry.add("RecruitTalkManager", game.emplace<recruit::RecruitTalkManager>());
    registry.add("QiYuanManager", game.emplace<recruit::QiYuanManager>());
    registry.add("XiaKeExchangeManager", game.emplace<growth::XiaKeExchangeManager>());
    registry.add("ActivityManager", game.emplace<hubs::ActivityManager>());
    registry.add("WulinManager", game.emplace<hubs::WulinManager>());
    registry.add("ActivityTipManager", game.emplace<hubs::ActivityTipManager>(deviceClock(game)));
    registry.add("EverydayNoticeManager", game.emplace<town::EverydayNoticeManager>());
    guide::startGuide(game, registry);

    game.emplace<DeviceAdpter>();
    model::MainPlayerOptions options;
    options.deviceClock = deviceClock(game);
    options.heartbeat = settings && settings->heartbeat;
    options.userDir = userDir;
    auto& player = game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
    player.setPlatform(playerPlatform(game));
    game.emplace<model::PlayerDialogHost, DialogHost>();
}

}  // namespace

void gameInit(Game& game, const std::filesystem::path& contentDir) {
    // The message tables first, then static data: every manager after them may send, read texts and tables.
    startNetwork(game, contentDir);
    game.emplace<data::Texts>(data::Texts::load(contentDir));
    game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(contentDir));
    startScreens(game);
    startManagers(game);
}

}  // namespace nf

// The town in the tour, bare and as a logged-in player of level 24 sees it by day and by night, with a line of the
// server chat running, and the top bar on a page of its own with three counters.
#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/kit/TopBar.h"
#include "game/connection/CommonManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/town/HomePopups.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "login/Players.h"
#include "messages/guild_wars.h"
#include "messages/login.h"
#include "messages/tasks.h"
#include "messages/tournaments.h"
#include "messages/town.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

// A full-screen page that holds only the top bar, as a feature screen embeds it.
class TopBarPage final : public BaseLayer {
public:
    TopBarPage() {
        setClassName("GeneralHead");
        setLayerName("logic.common.GeneralHead");
    }
    void initLayer() override {
        const Size window = the<SceneManager>().stack().getWinSize();
        auto root = QKPanel::create();
        root->setSize(window);
        auto head = QKPanel::create();
        head->setName("panel_head");
        head->setSize({window.width, 80});
        head->setPosition(0, window.height - 80);
        root->addChild(head);
        init(root);
    }
    void initUI(const WidgetPtr& ui) override {
        BaseLayer::initUI(ui);
        bar_ = kit::addGeneralHead(*this);
        bar_->setData(data::ModuleType::Mall,
                      {data::HeadResType::PUSH_MAP, data::HeadResType::COIN, data::HeadResType::SYCEE});
    }
    void registerEvents() override {
        if (bar_) bar_->registerEvents();
    }
    void removeEvents() override {
        BaseLayer::removeEvents();
        if (bar_) bar_->removeEvents();
    }

private:
    std::shared_ptr<kit::TopBar> bar_;
};

// A new character logged in to the stand-in, climbed to a level, its login popups closed.
void enterTownAt(JourneyPlayer& player, int level) {
    Game& game = player.game();
    auto& host = game.get<connection::GameConnectionHost>();
    host.chosenServer = [&player] {
        return connection::ServerChoice{1, "127.0.0.1:" + std::to_string(player.server().port())};
    };
    host.loginData = [] {
        connection::LoginSources sources;
        sources.savedUserName = "tour";
        return sources;
    };
    std::optional<bool> empty;
    Scope scope;
    game.get<Director>().listen(scope, login::LoginManager::LOGIN_RESULT,
                                [&](const s2c::LOGIN_RESULT& answer) { empty = answer.empty.value_or(false); });
    game.get<connection::CommonManager>().loginServer();
    if (!player.waitFor([&] { return empty.has_value(); }, "the login answer", kNet)) return;
    if (*empty) game.get<login::LoginManager>().regist({"沈无涯", 1, 78, 0, std::nullopt});
    if (!player.waitFor("MenuLayer", kNet)) return;
    player.climbTo(player.account("tour")->id, level);
    player.wait(2);  // the login popups come half a second after the town's login stage
    the<AlertManager>().closeAll();
    player.wait(1);
}

constexpr int kTourLevel = 24;

}  // namespace

TOUR_ENTRY("logic.home.MenuLayer") {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);  // the town's staged loads
}
// The character stands at the tour's level before it logs in, so that the server sends what that level holds (the
// line-up's places among it).
static void atTourLevel(server::Server& server) { addCharacter(server, "tour", kTourLevel, "沈无涯"); }

TOUR_ENTRY_WITH("logic.home.MenuLayer#day", {.prepare = atTourLevel}) { enterTownAt(player, kTourLevel); }
// The first daily task left is one of the longest: its line shrinks to end before 前往.
TOUR_ENTRY_WITH("logic.home.MenuLayer#longTask", {.prepare = atTourLevel}) {
    enterTownAt(player, kTourLevel);
    s2c::TASK_LIST list;
    list.tasklist = std::vector<s2c::TaskRecord>{{2, 1, 1}, {3, 1, 3}, {4, 1, 6}, {5, 0, 1}, {6, 0, 1}};
    the<net::Protocol>().dispatch(list);
    if (auto* home = dynamic_cast<town::HomeScene*>(player.scene())) home->menu().onShow();
    player.frames(30);  // the town's staged show
}
// A young town: the next-unlock tip shows what opens at level 12, inside the 竞技 hub whose button already stands.
constexpr int kYoungLevel = 11;
static void atYoungLevel(server::Server& server) { addCharacter(server, "tour", kYoungLevel, "沈无涯"); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#young", {.prepare = atYoungLevel}) { enterTownAt(player, kYoungLevel); }
// A new player's town while the king war takes its sign-ups: its entry stands at the event row's first place, beside
// the locked fourth place of the square; at level 10, where the fourth place opens, beside its plus, clear of it.
static void kingWarSignUpsAt(JourneyPlayer& player, int level) {
    enterTownAt(player, level);
    the<net::Protocol>().dispatch(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_SignUp});
    player.wait(1);
}
constexpr int kNewLevel = 8, kFourthPlaceLevel = 10;
static void atNewLevel(server::Server& server) { addCharacter(server, "tour", kNewLevel, "沈无涯"); }
static void atFourthPlaceLevel(server::Server& server) { addCharacter(server, "tour", kFourthPlaceLevel, "沈无涯"); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#contest", {.prepare = atNewLevel}) { kingWarSignUpsAt(player, kNewLevel); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#fourthPlace", {.prepare = atFourthPlaceLevel}) {
    kingWarSignUpsAt(player, kFourthPlaceLevel);
}
// Level 15 opens the fifth place: its plus stands in sight beside a new player's top rows.
constexpr int kFifthPlaceLevel = 15;
static void atFifthPlaceLevel(server::Server& server) { addCharacter(server, "tour", kFifthPlaceLevel, "沈无涯"); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#fifthPlace", {.prepare = atFifthPlaceLevel}) {
    enterTownAt(player, kFifthPlaceLevel);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#night", {.prepare = atTourLevel}) {
    player.moveServerClock(12 * 3600);  // 20:00 in the server's zone
    enterTownAt(player, kTourLevel);
}
// A player of level 17's town while a line of the server's chat runs across it, below the rows of buttons.
constexpr int kTwoRowsLevel = 17;
static void atTwoRowsLevel(server::Server& server) { addCharacter(server, "tour", kTwoRowsLevel, "沈无涯"); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#worldline", {.prepare = atTwoRowsLevel}) {
    enterTownAt(player, kTwoRowsLevel);
    the<chat::NotifyManager>().addServerChatNotify("唐小刀", "今天的签到奖励不错。", 0);
    player.wait(2);
}

// The popups after login, each with what its opening needs.
TOUR_ENTRY("logic.home.NoticeLayer") {
    if (auto* save = Game::current().find<login::SaveManager>())
        save->saveGongGao(
            "【开服公告】\n各位少侠：新服「青城一区」今日开启，登录即送招募令与元宝。\n"
            "活动期间每日闯关可得双倍金币，欢迎结伴同行。");
    the<connection::CommonManager>().openNoticeLayer();
}
TOUR_ENTRY("logic.home.ShowFirstPayLayer") {
    the<AlertManager>().addLayerByFile(town::ShowFirstPayLayer::kPath);
    the<AlertManager>().show();
}
// The first of the second day's login popups, as it comes over the town of a player who passed level 16 on the first.
constexpr int kSecondDayLevel = 16;
static void atSecondDayLevel(server::Server& server) {
    addCharacter(server, "tour", kSecondDayLevel, "沈无涯");
    server::players::openTime(server);  // the server opened today: the entry's login is on the next day
}
TOUR_ENTRY_WITH("logic.home.ShowFirstPayLayer#secondday",
                {.start = JourneyOptions::Start::Game, .prepare = atSecondDayLevel}) {
    player.moveServerClock(86400);
    player.game().get<Settings>().loginPopups = true;
    player.loginAs("tour");
}
TOUR_ENTRY("logic.home.ShowSecondDayLayer") {
    the<AlertManager>().addLayerByFile(town::ShowSecondDayLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.SBAddLayer") {
    the<AlertManager>().addLayerByFile(town::SBAddLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.WeixinLayer") {
    the<AlertManager>().addLayerByFile(town::WeixinLayer::kPath);
    the<AlertManager>().show();
}
TOUR_ENTRY("logic.home.TmallWebLayer") { town::TmallWebLayer::open("http://127.0.0.1/page"); }
TOUR_ENTRY("logic.home.EverydayNotice") {
    the<net::Protocol>().dispatch(s2c::ADVERTISE_PRIORITY{std::vector<int>{1, 2}});
    the<connection::CommonManager>().openEverydayNotice();
}
TOUR_ENTRY("logic.home.HaiBaoLayer") {
    the<AlertManager>().addLayerByFile(town::HaiBaoLayer::kPath);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.common.GeneralHead") {
    auto page = makeLayer<TopBarPage>();
    the<AlertManager>().addLayer(page, LayerMode::None, LayerTween::None);
    the<AlertManager>().show();
}

// The town of a player some way in, five heroes on the square, at level 25 by night: the stand-in's events fill the
// top rows with nineteen buttons, which stand smaller in wider rows, clear of the heroes, at both widths.
static void advancedAt(server::Server& server, int level) {
    addAdvancedCharacter(server, "tour");
    server.db().exec("UPDATE players SET level = " + std::to_string(level) +
                     " WHERE account = (SELECT id FROM accounts WHERE user_id = 'tour')");
}
static void fiveHeroesAtTwentyFive(server::Server& server) { advancedAt(server, 25); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#crowded", {.prepare = fiveHeroesAtTwentyFive}) {
    player.moveServerClock(12 * 3600);  // 20:00 in the server's zone
    enterTownAt(player, 25);
}
// The town at the levels a player passes through, by day (08:00 in the server's zone) and by night (20:00): a new
// player's two heroes at 10 and 15 (by day the fourth and fifth places' entries above), an advanced player's five
// from 20 (level 25 by night is the crowded town above).
static void townByNight(JourneyPlayer& player, int level) {
    player.moveServerClock(12 * 3600);
    enterTownAt(player, level);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level10night", {.prepare = atFourthPlaceLevel}) {
    townByNight(player, kFourthPlaceLevel);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level15night", {.prepare = atFifthPlaceLevel}) {
    townByNight(player, kFifthPlaceLevel);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level20", {.prepare = [](server::Server& s) { advancedAt(s, 20); }}) {
    enterTownAt(player, 20);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level20night", {.prepare = [](server::Server& s) { advancedAt(s, 20); }}) {
    townByNight(player, 20);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level25", {.prepare = [](server::Server& s) { advancedAt(s, 25); }}) {
    enterTownAt(player, 25);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level30", {.prepare = [](server::Server& s) { advancedAt(s, 30); }}) {
    enterTownAt(player, 30);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level30night", {.prepare = [](server::Server& s) { advancedAt(s, 30); }}) {
    townByNight(player, 30);
}
// A new player's town at the levels that open its rows' entries and its places, by day and by night; at level 6 by
// day also once the next unlock's tip has folded itself away, as it stands most of the time.
template <int Level>
void newPlayerAt(server::Server& server) {
    addCharacter(server, "tour", Level, "沈无涯");
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level1", {.prepare = newPlayerAt<1>}) { enterTownAt(player, 1); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level1night", {.prepare = newPlayerAt<1>}) { townByNight(player, 1); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level6", {.prepare = newPlayerAt<6>}) { enterTownAt(player, 6); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level6folded", {.prepare = newPlayerAt<6>}) {
    enterTownAt(player, 6);
    player.wait(7);  // the tip folds 6 s after it unfolds
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#level6night", {.prepare = newPlayerAt<6>}) { townByNight(player, 6); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level10", {.prepare = newPlayerAt<10>}) { enterTownAt(player, 10); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level15", {.prepare = newPlayerAt<15>}) { enterTownAt(player, 15); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level18", {.prepare = newPlayerAt<18>}) { enterTownAt(player, 18); }
TOUR_ENTRY_WITH("logic.home.MenuLayer#level18night", {.prepare = newPlayerAt<18>}) { townByNight(player, 18); }
// A new player's town as the road fills the square: four heroes at level 10 on the second day, five at level 16 on
// the third, their raised spears and staff reaching up towards the rows.
template <int Level, int Standing>
void roadAt(server::Server& server) {
    addRoadCharacter(server, "tour", Level, Standing > 4 ? std::vector<int>{29, 20} : std::vector<int>{29}, Standing);
    server::players::openTime(server);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#road4", {.prepare = roadAt<10, 4>}) {
    player.moveServerClock(86400);
    enterTownAt(player, 10);
}
TOUR_ENTRY_WITH("logic.home.MenuLayer#road5", {.prepare = roadAt<16, 5>}) {
    player.moveServerClock(2 * 86400);
    enterTownAt(player, 16);
}
// The same town on a Friday afternoon, when the guild war fights: its entry leads the event row, and the
// cross-server tournament, the cross-server guild battle and the king war stand beside it, four entries where the
// square's five heroes stand.
TOUR_ENTRY_WITH("logic.home.MenuLayer#crowdedGuildWar", {.prepare = fiveHeroesAtTwentyFive}) {
    constexpr std::int64_t kFridayAfternoon = 4 * 86400 + 14 * 3600 + 5 * 60;  // the week counted from Monday 00:00
    std::int64_t ahead = kFridayAfternoon - data::weekSecond(player.serverTime());
    if (ahead <= 0) ahead += data::kSecondsPerWeek;
    player.moveServerClock(double(ahead));
    enterTownAt(player, 25);
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::CURRENT_STATE{4});
    protocol.dispatch(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_SignUp});
    player.wait(1);
}
// A town of level 45 on a Thursday at noon, while the escort race takes its sign-ups: its entry, the escort's cart
// under its pennant, stands in the event row.
TOUR_ENTRY_WITH("logic.home.MenuLayer#biaoche", {.prepare = [](server::Server& s) { advancedAt(s, 45); }}) {
    constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600;  // the week counted from Monday 00:00
    std::int64_t ahead = kThursdayNoon - data::weekSecond(player.serverTime());
    if (ahead <= 0) ahead += data::kSecondsPerWeek;
    player.moveServerClock(double(ahead));
    enterTownAt(player, 45);
}
// The same town with a line of the server's chat running across it, clear of the five heroes.
TOUR_ENTRY_WITH("logic.home.MenuLayer#crowdedChat", {.prepare = fiveHeroesAtTwentyFive}) {
    player.moveServerClock(12 * 3600);
    enterTownAt(player, 25);
    the<chat::NotifyManager>().addServerChatNotify("唐小刀", "今天的签到奖励不错。", 0);
    player.wait(2);
}

}  // namespace nf::test

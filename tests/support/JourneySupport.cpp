#include "support/JourneySupport.h"

#include <cstdint>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/SceneManager.h"
#include "framework/editor/EditorSession.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/fight/FightManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "heroes/Heroes.h"
#include "host/Input.h"
#include "host/Socket.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "support/CampaignSteps.h"
#include "support/JourneyPlayer.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/StageDataColumns.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKWidget.h"
#include "world/PlayerIds.h"

namespace nf::test {

void addCharacter(server::Server& server, const std::string& account, int level, const std::string& name) {
    auto& db = server.db();
    // The schema has to stand before the id is drawn and the rows go in, since a fresh database
    // may have no tables yet.
    server::players::ensureSchema(db);
    // Numbered on the first own server, as its first login there would.
    const int serverId = server::world::serverOfLogin(server.config().groupId, 1);
    // This one id keys the rows in all three tables; user_id keeps the name that accountOf looks
    // up later.
    const auto id = server::world::newAccountId(db, serverId);
    db.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (?, ?, ?, 1)",
            {id, account, std::int64_t{serverId}});
    db.exec("INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, ?, 1, 77, ?, 0)",
            {id, name, std::int64_t{level}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300), (?, 5, 100)",
            {id, id, id});
}

bool confirmTestPayment(JourneyPlayer& player) {
    if (!player.waitFor("TestPaySheet")) return false;
    player.settle();
    return player.tap("btn_confirm");
}

// Splits the main line-up by occupied cells and leaves each hero on the cell he had. With heroes
// on cells 1, 3, 4, 5 and 7, the first line-up gets 1, 4 and 7, the second 3 and 5. An empty cell
// does not advance the count, so gaps do not disturb the alternation.
bool setTravelLineups(JourneyPlayer& player) {
    using travel::AdventureManager;
    auto& lineups = player.game().get<lineup::ZhengbaManager>();
    const auto& main = lineups.getFightList(static_cast<int>(data::EnumFightStrategyType::StrategyType_PVE));
    lineup::LineupRecord first, second;
    int placed = 0;
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto id = main.at(p)) (placed++ % 2 == 0 ? first : second).set(p, id);
    // One change at a time: the editor keeps one pending line-up until the server confirms it.
    lineups.updateFormation(AdventureManager::kFirstLineup, first);
    if (!player.waitFor([&] { return lineups.getFightList(AdventureManager::kFirstLineup) == first; },
                        "the first travel line-up", kNet))
        return false;
    lineups.updateFormation(AdventureManager::kSecondLineup, second);
    return player.waitFor([&] { return player.game().get<AdventureManager>().checkIsDoubleStrategy(); },
                          "the travel line-ups", kNet);
}

// Settles even after a timeout. The result is taken before settling, so true means the screen did
// come to the top, not that it is still there afterwards.
bool settleOn(JourneyPlayer& player, std::string_view screen, int budget) {
    const bool on = player.waitFor([&] { return player.top() && player.top()->className() == screen; },
                                   std::string(screen), budget);
    player.settle();
    return on;
}

// The cast turns both a missing widget and one that is not a label into null, so "" can also mean
// a wrong path or a label without text.
std::string shownText(JourneyPlayer& player, std::string_view path) {
    auto* label = dynamic_cast<QKLabel*>(player.find(path));
    return label ? label->getText() : std::string();
}

// Works on its own copy of the view and eats it from the front. "3天12时" loses "3天", then "12时",
// and passes because nothing is left; "12时" alone fails at the first word.
bool inDaysAndHours(std::string_view text) {
    // Digits, then the word, both twice: "3天12时".
    const auto number = [&text](std::string_view word) {
        // Zero means no digit in front; npos means the text is empty or digits to its end, which
        // must be caught before substr.
        const std::size_t digits = text.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos || !text.substr(digits).starts_with(word)) return false;
        // The size counts bytes, so a multi-byte word is removed whole.
        text.remove_prefix(digits + word.size());
        return true;
    };
    // The order matters: each call consumes its part, and && runs them left to right and stops at
    // the first miss.
    return number("天") && number("时") && text.empty();
}

bool shownOnTop(JourneyPlayer& player, std::string_view path) {
    const auto* widget = player.find(path);
    return widget && widget->isVisible();
}

bool enterTownAs(JourneyPlayer& player, std::string_view account) {
    if (!player.loginAs(account)) return false;
    auto& connection = player.game().get<connection::CommonManager>();
    const bool complete =
        player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete", kNet);
    player.settle();
    return complete;
}

// Builds in an order the later steps rely on: the character row, then the heroes, then their
// levels, and only then the line-up, which is chosen by quality and level. The rows are written
// under the id that addCharacter has just stored.
void addAdvancedCharacter(server::Server& server, const std::string& account) {
    constexpr int kLevel = 40, kChapters = 3, kTowerFloor = 8, kVip = 5;
    // Heroes of every quality beside the main hero and the starters.
    constexpr int kHeroes[] = {4, 2, 7, 11, 12, 19, 20, 28, 34, 13, 36, 5, 8, 9, 14, 15, 16, 22};
    constexpr int kGoodsKinds = 60, kPieces = 16;
    constexpr int kFirstPlaceFunction = 700, kMostPlaces = 9;
    // The order in which places are filled: five open places give cells 5, 2, 8, 4 and 6. It must
    // keep at least kMostPlaces entries, because the line-up loop indexes it without a check of
    // its own.
    constexpr int kCells[] = {5, 2, 8, 4, 6, 1, 3, 7, 9};
    addCharacter(server, account, kLevel);
    auto& db = server.db();
    const std::int64_t id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    // Raises the starting 20000, 300 and 100 to 2000000, 30000 and 10000.
    db.exec("UPDATE resources SET amount = amount * 100 WHERE account = ?", {id});
    db.exec("UPDATE players SET vip = ? WHERE account = ?", {std::int64_t{kVip}, id});
    // The stand-in's own helpers keep their tables as its handlers do; they need a call of the account, whose
    // session has no client behind it: nothing they might tell it goes anywhere.
    host::NetLoop loop;
    // The socket refers to the loop, so the loop is declared first and is destroyed last.
    server::Session session(server, std::make_unique<host::Socket>(loop), 0);
    // Set by hand because no login runs on this session; the helpers below act for this account.
    session.account = id;
    server::Call call(server, session, 0);
    const auto& content = server.config().content;
    server::heroes::heroList(call);  // the main hero and the starters first
    for (const int hero : kHeroes) server::heroes::addHero(call, hero);
    // Spreads the heroes over levels 29 to 40 and stars 0 to 3 by their instance id: gmid 100 gets
    // level 40 - 4 = 36 and star 0. The main hero, whose gmid is the account id, is left out.
    db.exec("UPDATE heroes SET level = ? - gmid % 12, star = gmid % 4, exp = 0 WHERE account = ? AND gmid <> ?",
            {std::int64_t{kLevel}, id, id});
    server::bag::ensureBag(call);
    server::bag::Changes changes;
    const auto items = server::readTable<data::ItemDataColumns>(content);
    const auto pieces = server::readTable<data::EquipmentTemplateDataColumns>(content);
    int goods = 0, loose = 0;
    // The item table lists equipment too, so a row also found among the pieces counts against the
    // limit for pieces, any other against the limit for goods.
    for (const auto& [item, row] : items) {
        if (pieces.count(item)) {
            if (loose++ < kPieces) server::bag::addPiece(call, item, changes);
        } else if (goods++ < kGoodsKinds) {
            // Gives 10 to 99 of each, fixed by the id: item 30003 would come to 10 + 33 = 43.
            server::bag::addGoods(call, item, 10 + item % 90, changes);
        }
    }
    // The main line-up: the main hero in the middle, the strongest others around him, as many as it holds.
    const auto open = server::readTable<data::FunctionOpenConfigureColumns>(content);
    // Ends as the highest place open at this level, not as a count. If 701 to 705 are open and 706
    // needs level 45, it is 5; a closed place below an open one would still be counted.
    int places = 0;
    for (int n = 1; n <= kMostPlaces; ++n)
        if (const auto row = open.find(kFirstPlaceFunction + n); row != open.end() && row->second.level <= kLevel)
            places = n;
    // The inserts below need the table even when the server has not made it yet. addRoadCharacter
    // repeats this definition, and whichever runs first fixes the columns, so the two must stay
    // alike.
    db.exec(
        "CREATE TABLE IF NOT EXISTS lineups (account INTEGER NOT NULL, type INTEGER NOT NULL, pos INTEGER NOT "
        "NULL, gmid INTEGER NOT NULL, PRIMARY KEY (account, type, pos))");
    db.exec("CREATE TABLE IF NOT EXISTS lineup_started (account INTEGER PRIMARY KEY)");
    db.exec("INSERT INTO lineup_started VALUES (?)", {id});
    // The comparison yields 1 for the main hero and 0 for the rest, so he sorts first whatever his
    // quality and takes cell 5.
    const auto best =
        db.query("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid = ? DESC, quality DESC, level DESC LIMIT ?",
                 {id, id, std::int64_t{places}});
    for (std::size_t k = 0; k < best.size(); ++k)
        db.exec("INSERT INTO lineups VALUES (?, 1, ?, ?)", {id, std::int64_t{kCells[k]}, server::asInt(best[k][0])});
    // The first chapters cleared, every stage of them with three stars.
    db.exec(
        "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
        "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))");
    for (const auto& [stage, row] : server::readTable<data::StageDataColumns>(content))
        if (row.mapid >= 1 && row.mapid <= kChapters)
            db.exec("INSERT OR REPLACE INTO campaign_stages VALUES (?, ?, 0, 3, 0, 0)", {id, std::int64_t{stage}});
    // The tower's first floors, each with its three stars.
    db.exec("CREATE TABLE IF NOT EXISTS tower_progress (account INTEGER PRIMARY KEY, cur INTEGER)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS tower_stars (account INTEGER, floor INTEGER, star INTEGER, mask INTEGER, "
        "PRIMARY KEY (account, floor))");
    // The current floor is 8, and the loop below stops short of it: floors 1 to 7 have stars,
    // floor 8 has none.
    db.exec("INSERT OR REPLACE INTO tower_progress VALUES (?, ?)", {id, std::int64_t{kTowerFloor}});
    for (int floor = 1; floor < kTowerFloor; ++floor)
        db.exec("INSERT OR REPLACE INTO tower_stars VALUES (?, ?, 3, 3)", {id, std::int64_t{floor}});
}

// Unlike addAdvancedCharacter, this leaves heroes as the server's helpers create them and fills
// the line-up by order of joining rather than by strength.
void addRoadCharacter(server::Server& server, const std::string& account, int level, const std::vector<int>& recruited,
                      int standing) {
    constexpr int kCells[] = {5, 2, 8, 4, 6, 1, 3, 7, 9};
    addCharacter(server, account, level);
    auto& db = server.db();
    const std::int64_t id = accountOf(server, account);
    host::NetLoop loop;
    server::Session session(server, std::make_unique<host::Socket>(loop), 0);
    session.account = id;
    server::Call call(server, session, 0);
    server::heroes::heroList(call);  // the main hero and the starters
    for (const int hero : recruited) server::heroes::addHero(call, hero);
    db.exec(
        "CREATE TABLE IF NOT EXISTS lineups (account INTEGER NOT NULL, type INTEGER NOT NULL, pos INTEGER NOT "
        "NULL, gmid INTEGER NOT NULL, PRIMARY KEY (account, type, pos))");
    db.exec("CREATE TABLE IF NOT EXISTS lineup_started (account INTEGER PRIMARY KEY)");
    db.exec("INSERT OR IGNORE INTO lineup_started VALUES (?)", {id});
    // Sorting by rowid keeps the order of insertion: the starters from heroList, then the recruits
    // as listed. With standing 3, the main hero and the next two take cells 5, 2 and 8.
    const auto heroes = db.query("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid = ? DESC, rowid LIMIT ?",
                                 {id, id, std::int64_t{standing}});
    // The second bound covers a standing above nine: heroes beyond the ninth stay off the line-up.
    for (std::size_t k = 0; k < heroes.size() && k < std::size(kCells); ++k)
        db.exec("INSERT INTO lineups VALUES (?, 1, ?, ?)", {id, std::int64_t{kCells[k]}, server::asInt(heroes[k][0])});
}

std::int64_t accountOf(server::Server& server, const std::string& account) {
    return server.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

// The account must exist already, because an unknown name would put the rows under id 0. Stages
// won before are overwritten, and a lastStage below 1 adds none.
void winStagesThrough(server::Server& server, const std::string& account, int lastStage) {
    auto& db = server.db();
    const std::int64_t id = accountOf(server, account);
    db.exec(
        "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
        "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))");
    for (int stage = 1; stage <= lastStage; ++stage)
        db.exec("INSERT OR REPLACE INTO campaign_stages VALUES (?, ?, 1, 3, 0, 0)", {id, std::int64_t{stage}});
}

// The account must exist, and each item must be new to its bag and listed once: these are plain
// inserts under a primary key of account and item, so counts are not added up.
void giveBagItems(server::Server& server, const std::string& account, const std::vector<std::pair<int, int>>& goods) {
    auto& db = server.db();
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    db.exec(
        "CREATE TABLE IF NOT EXISTS bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT "
        "NULL, PRIMARY KEY (account, item))");
    for (const auto& [item, count] : goods)
        db.exec("INSERT INTO bag_items VALUES (?, ?, ?)", {id, std::int64_t{item}, std::int64_t{count}});
}

engine::Vec2 centreOf(const QKWidget& widget) {
    return widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
}

// With a single point this is a press and a release on the spot; with none, nothing is sent.
void dragAlong(JourneyPlayer& player, const std::vector<engine::Vec2>& points, bool quick) {
    using Type = host::InputEvent::Type;
    const auto send = [&](Type type, engine::Vec2 at, int frames) {
        host::InputEvent event;
        event.type = type;
        event.x = at.x;
        // Input events count y from the top, the points from the bottom: at a design height of
        // 640, a point at y 100 is sent as 540.
        event.y = player.designSize().height - at.y;
        event.button = 1;
        player.game().get<InputService>().router().handle(event);
        player.frames(frames);
    };
    constexpr int kMoves = 8, kRest = 10;
    if (points.empty()) return;
    send(Type::MouseDown, points.front(), 1);
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        // Counting from 1 to kMoves makes the last move land exactly on the leg's end. A leg from
        // 0 to 80 gives 10, 20 and so on up to 80.
        for (int i = 1; i <= kMoves; ++i)
            send(Type::MouseMove, points[leg - 1] + (points[leg] - points[leg - 1]) * (float(i) / kMoves),
                 quick ? 0 : 1);
        if (quick) player.frames(kRest);
    }
    send(Type::MouseUp, points.back(), 1);
}

// Asks again before each drag, since whyNotTappable gives a reason until the widget is in reach.
// Sixteen steps of a third of the list's height cover a little over five heights of dragging.
bool scrollToTappable(JourneyPlayer& player, QKWidget& list, QKWidget& widget) {
    constexpr int kSteps = 16;
    const engine::Vec2 middle = centreOf(list);
    // A third keeps the drag's end inside the list, as the edge is half a height from the middle.
    const float step = list.getSize().height / 3;
    for (int i = 0; i < kSteps && player.whyNotTappable(widget); ++i) {
        // A widget below the list's middle comes up as the content is dragged up; one above it, down.
        const bool below = centreOf(widget).y < middle.y;
        player.drag(middle, {middle.x, middle.y + (below ? step : -step)});
        player.settle();
    }
    // Checked once more because the last drag may be the one that brought it into reach.
    return !player.whyNotTappable(widget);
}

// The request must have been sent already: the first wait is for the fight to begin, and the way
// on depends on whether the client has registered a fight scene.
bool skipFightToResult(JourneyPlayer& player, std::string_view resultScreen) {
    constexpr int kFight = 30 * 240;
    auto& fm = player.game().get<fight::FightManager>();
    if (!player.waitFor([&] { return fm.isFighting; }, "the fight", kNet)) return false;
    if (SceneManager::hasScene(SceneType::FIGHT)) {
        // The fight's scene plays it; skipping (its button shows only in some fight types) ends it at once.
        if (!player.waitFor("FightUiLayer", kNet)) return false;
        fm.setTiaoGuo();
    } else {
        player.game().get<LoadingService>().hideAllLoading();
        the<SceneManager>().changeScene(engine::ScenePtr(std::make_shared<BaseScene>()), {},
                                        QKSceneChangeType_PushBack);
        // Lets the pushed scene take over before the fight is entered on it; the skip is set ahead
        // of OnEnterFightScene so that it already holds when the fight starts.
        player.frames(2);
        fm.setTiaoGuo();
        fm.OnEnterFightScene();
    }
    if (!player.waitFor(resultScreen, kFight)) return false;
    // The result screen can be up before its button takes taps, so both are asked for. The button
    // is looked up anew on each try, and the null check must come first.
    const auto leave = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
    return player.waitFor(leave, "the result's buttons", kNet);
}

// Starts on the map and ends there again. When a step fails the player stays on whatever screen he
// had reached.
bool fightStageFromMap(JourneyPlayer& player, std::string_view stage) {
    if (!player.tap(std::string(stage) + ".btn_base") || !player.waitFor("MissionDetailLayer", kNet)) return false;
    player.settle();
    if (!player.tap("btn_attack") || !skipFightToResult(player)) return false;
    // The button can be tapped at once, because skipFightToResult returns true only after finding
    // it in reach.
    if (!player.tap("leaveBtn") || !player.waitFor("MissionLayer", kNet)) return false;
    player.settle();
    return true;
}

// Call it while the screen is still on top, right after the claim. The budget holds for each of
// the two waits, not for both together.
bool closeRewardsBackTo(JourneyPlayer& player, std::string_view screen, int budget) {
    // Without this wait, the later one for the screen would succeed at once, before the list had
    // opened.
    if (!player.waitFor([&] { return player.topName() != screen; }, "the rewards' list", budget)) return false;
    player.settle();
    player.game().get<AlertManager>().close();
    if (!player.waitFor(screen, budget)) return false;
    player.settle();
    return true;
}

bool toastSays(const JourneyPlayer& player, std::string_view text) { return toastsSaying(player, text) > 0; }

// Looks at the direct child layers of the scene's base layer and compares the whole text, not a
// part. Without a scene or base layer the count is 0.
int toastsSaying(const JourneyPlayer& player, std::string_view text) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return 0;
    int n = 0;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* toast = dynamic_cast<ToastMessage*>(layer.get()))
            if (auto* label = toast->findOptional<QKLabel>("text"); label && label->getText() == text) ++n;
    return n;
}

void visibleNamed(engine::Node& node, std::string_view name, std::vector<QKWidget*>& out) {
    for (const auto& c : node.getChildren()) {
        // A hidden node takes its whole subtree out of the search, so a visible child under it is
        // not reported.
        if (!c->isVisible()) continue;
        // A match is added before its children are searched, and what out already holds is kept.
        if (auto* w = dynamic_cast<QKWidget*>(c.get()); w && c->getName() == name) out.push_back(w);
        visibleNamed(*c, name, out);
    }
}

std::vector<std::string> townButtonsInReach(JourneyPlayer& player) {
    std::vector<std::string> reached;
    BaseScene* scene = player.scene();
    BaseLayer* root = scene ? scene->getBaseLayer() : nullptr;
    // A non-empty answer, so that a test expecting no button in reach cannot pass merely because
    // there was no scene.
    if (!root) return {"(no scene)"};
    // The lambda is handed itself as self, since it cannot name itself in its own body. It also
    // descends into hidden nodes and leaves the verdict on each button to whyNotTappable.
    const auto walk = [&](const auto& self, engine::Node& node) -> void {
        for (const auto& child : node.getChildren()) {
            if (auto* button = dynamic_cast<QKButton*>(child.get()); button && !player.whyNotTappable(*button))
                reached.push_back(child->getName());
            self(self, *child);
        }
    };
    for (const auto& child : root->getChildren())
        if (auto* town = dynamic_cast<BaseLayer*>(child.get()); town && town->className() == "MenuLayer")
            walk(walk, *town);
    return reached;
}

// The chooser opens on the whole stack, so the count is reached by tapping down: with 5 held and 2
// wanted, three taps on btn_jian, and the bag must then show 3.
bool takeCoinBags(JourneyPlayer& player, int count) {
    constexpr int kCoinBag = 30003;
    auto& bag = player.game().get<model::BagManager>();
    const int held = bag.getItemNumById(kCoinBag);
    if (count < 1 || count > held || !player.waitFor("OpenMore")) return false;
    player.settle();
    const auto* chooser = player.top();
    const auto* chosen = chooser ? chooser->findOptional<QKLabel>("txt_num") : nullptr;
    // The taps are counted from held, so any other starting number would use the wrong amount.
    if (!chosen || chosen->getText() != std::to_string(held)) return false;
    for (int n = held; n > count; --n)
        if (!player.tap("btn_jian")) return false;
    if (!player.tap("btn_qianghua")) return false;
    // Compares with the number read at the start, so true means that the client's bag has followed
    // the server.
    if (!player.waitFor([&] { return bag.getItemNumById(kCoinBag) == held - count; }, "the coin bags used", kNet))
        return false;
    player.settle();
    return true;
}

int sentCount(const JourneyPlayer& player, std::string_view name) {
    // The space before and the bracket after make the name match whole: " Foo (" does not count a
    // message called FooBar.
    const std::string word = " " + std::string(name) + " (";
    int n = 0;
    for (const auto& line : player.lastMessages())
        if (line.find(" -> ") != std::string::npos && line.find(word) != std::string::npos) ++n;
    return n;
}

s2c::HeroRecord tourHero(int templateId, long long gmId, int level) {
    s2c::HeroRecord r;
    r.id = templateId;
    r.userid = gmId;
    r.level = level;
    r.curexp = 0;
    r.starlevel = 1;
    return r;
}

void tourPlayer(long long playerId, int level, long long coins) {
    s2c::PLAYER_INFO info;
    info.playerId = playerId;
    info.playerName = "林清风";
    info.profession = 77;
    info.level = level;
    info.exp = 0;
    info.coin = coins;
    the<net::Protocol>().dispatch(info);
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::CardRoleManager>().unlockRefresh();
}

// Twelve heroes get ids 9001 to 9012 in the order of the templates, so 9001 to 9004, used in the
// line-up below, are templates 4, 2, 7 and 11.
void grantTourHeroes() {
    constexpr int kTourHeroes[] = {4, 2, 7, 11, 12, 19, 20, 27, 28, 33, 34, 13};
    s2c::GET_ROLE list;
    // The list is optional in the message and has to be created before anything is pushed into it.
    list.rolelist.emplace();
    model::HeroGmId gmId = 9001;
    for (const int templateId : kTourHeroes) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId++;
        // Levels run from 20 to 26 and stars from 0 to 2, fixed by the template: 13 gets level 26
        // and one star.
        r.level = 20 + templateId % 7;
        r.curexp = 0;
        r.starlevel = templateId % 3;
        list.rolelist->push_back(r);
    }
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(list);
    auto& heroes = the<model::CardRoleManager>();
    the<connection::CommonManager>().setLoginCompleteState(true);
    heroes.unlockRefresh();
    heroes.refreshAllRolePower();
    // Sent after the hero list, so that the ids it places already belong to known heroes.
    protocol.dispatch(
        s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{9001, 4}, {9002, 1}, {9003, 3}, {9004, 7}}});
}

editor::EditorSession& startEditing(JourneyPlayer& player) {
    auto& game = player.game();
    const engine::Size design = player.designSize();
    // The key registry comes with a debug level, which the editing mode always has.
    if (!game.find<KeyRegistry>())
        game.emplace<KeyRegistry>(game.get<InputService>().router(), game.get<Director>().clock());
    // The game keeps the session and the caller gets a reference, valid as long as the game holds
    // it. The callback puts the session's scenes on screen through the same game's SceneManager.
    auto& session = game.emplace<editor::EditorSession>(
        design.width, design.height,
        [&game](std::shared_ptr<engine::Scene> scene) { game.get<SceneManager>().changeScene(scene); });
    session.init();
    return session;
}

}  // namespace nf::test

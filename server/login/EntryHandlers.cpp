// The player's own requests around the login: registration (then the entry), the heartbeat, rename, the display
// settings, the bug report, new-marks, head icons, the real-name status and the profession change.
#include <fmt/format.h>

#include <cstdlib>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "growth/SkyBooks.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/login.h"
#include "tables/ConstantDataColumns.h"
#include "world/TypedNames.h"

namespace nf::server {
namespace {

// Registration sends this code inside CREATE_PLAYER_RESULT, while a rename passes it to
// call.refuse.
constexpr int kNameTaken = 6;
/// The heroes a new character may begin as, and the longest name the stand-in keeps (in UTF-8 characters).
constexpr int kFirstHero = 77, kLastHero = 80;
// The limit counts characters through world::characters rather than bytes, so a name in a
// multi-byte script gets the same length as a Latin one.
constexpr std::size_t kMaxNameCharacters = 24;

// The presence test must come first, since the later tests dereference the optional. A name of 24
// characters passes and one of 25 fails. Registration and rename share this check.
bool validName(const std::optional<std::string>& name) {
    return name && !name->empty() && world::characters(*name) <= kMaxNameCharacters && world::printable(*name);
}

// Failures here answer with a non-zero code in CREATE_PLAYER_RESULT instead of call.refuse; 0
// means the character exists.
const bool regist = Handlers::add<c2s::REGIST_DATA>([](Call& call, const c2s::REGIST_DATA& r) {
    // A missing hero id becomes 0, which lies outside 77 to 80 and is rejected below.
    const int hero = r.heroId.value_or(0);
    if (!validName(r.roleName) || hero < kFirstHero || hero > kLastHero) {
        call.push(s2c::CREATE_PLAYER_RESULT{errors::kBadRequest});
        return;
    }
    // The players table has no unique constraint on name, so this lookup is what keeps a new name
    // distinct.
    if (call.server.db().scalar("SELECT 1 FROM players WHERE name = ?", {*r.roleName})) {
        call.push(s2c::CREATE_PLAYER_RESULT{kNameTaken});
        return;
    }
    // False means the account already has a character. On success the player row, the starting
    // resources and the full counters have been committed together.
    if (!players::create(call, *r.roleName, r.sex.value_or(0), hero)) {
        call.push(s2c::CREATE_PLAYER_RESULT{errors::kBadRequest});
        return;
    }
    // The result goes out before the entry. afterLogin looks the player up again, now finds the
    // new row, and so runs the full entry sequence instead of asking for registration.
    call.push(s2c::CREATE_PLAYER_RESULT{0});
    players::afterLogin(call);
});

const bool heartbeat = Handlers::add<c2s::HEART_BEAT_REQUEST>(
    [](Call& call, const c2s::HEART_BEAT_REQUEST&) { call.push(s2c::HEART_BEAT_RESPONSE{}); });

/// What a rename costs, from the shipped constants: one rename item while the bag holds one, else ingots.
struct RenamePrice {
    // Zero in either field means that the constants gave no such price, and the rename then skips
    // that way of paying.
    int item = 0;
    std::int64_t sycee = 0;
};

// Scans all constant rows. A value that is not a number parses as 0, and if an id were repeated
// the last row would win.
RenamePrice renamePrice(const std::filesystem::path& content) {
    RenamePrice price;
    for (const auto& row : readRows<data::ConstantDataColumns>(content)) {
        if (row.id == "Player.ReName.prop") price.item = std::atoi(row.value.c_str());
        if (row.id == "Player.Sycee.Rename") price.sycee = std::atoll(row.value.c_str());
    }
    return price;
}

// The name is stored as typed, through a bound parameter; the price and the new name change together.
const bool rename = Handlers::add<c2s::UPDATE_PLAYER_NAME>([](Call& call, const c2s::UPDATE_PLAYER_NAME& r) {
    if (!validName(r.newName)) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    // The player's own row is left out, so sending the current name again is not reported as
    // taken.
    if (db.scalar("SELECT 1 FROM players WHERE name = ? AND account != ?", {*r.newName, call.session.account}))
        return call.refuse(kNameTaken);
    const RenamePrice price = renamePrice(call.server.config().content);
    bag::ensureBag(call);
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        const bool byItem = price.item > 0 && bag::takeGoods(call, price.item, 1, changes);
        // Ingots are asked for only when no item was taken. Returning here leaves the transaction
        // uncommitted, so the name stays as it was.
        if (!byItem && price.sycee > 0 && !call.pay(tx, players::kSycee, price.sycee)) return;
        db.exec("UPDATE players SET name = ? WHERE account = ?", {*r.newName, call.session.account});
        tx.commit();
    }
    // No bag change means the item did not pay, so the ingot balance is sent; otherwise the bag
    // changes are. Both go out after the commit, so the client hears only of stored values.
    if (changes.empty())
        players::pushResources(call, {players::kSycee});
    else
        bag::pushChanges(call, changes);
    call.push(s2c::UPDATE_PLAYER_NAME_RESULT{*r.newName});
});

// The settings, marks and icons tables come from ensureKeptTables, which the entry also calls
// before reading them. Every statement is IF NOT EXISTS, so handlers can run this on each request.
void ensureEntryTables(Database& db) {
    players::ensureKeptTables(db);
    db.exec(
        "CREATE TABLE IF NOT EXISTS bug_reports (id INTEGER PRIMARY KEY, account INTEGER NOT NULL,"
        " text TEXT NOT NULL)");
}

const bool saveSettings = Handlers::add<c2s::SETTING_SAVE_CONFIG>([](Call& call, const c2s::SETTING_SAVE_CONFIG& r) {
    auto& db = call.server.db();
    ensureEntryTables(db);
    Database::Transaction tx(db);
    // There is one row per account, and each save overwrites all three flags. A missing flag
    // counts as false: a request carrying only vipVisible = true stores 1, 0, 0.
    db.exec(
        "INSERT INTO player_settings (account, vip, equip, ladder) VALUES (?, ?, ?, ?) ON CONFLICT (account)"
        " DO UPDATE SET vip = excluded.vip, equip = excluded.equip, ladder = excluded.ladder",
        {call.session.account, std::int64_t{r.vipVisible.value_or(false)}, std::int64_t{r.equipVisible.value_or(false)},
         std::int64_t{r.ladderGradeVisible.value_or(false)}});
    tx.commit();
    call.push(s2c::SETTING_SAVE_CONFIG_RESULT{true});
});

const bool sendBug = Handlers::add<c2s::SETTING_SEND_BUG>([](Call& call, const c2s::SETTING_SEND_BUG& r) {
    auto& db = call.server.db();
    ensureEntryTables(db);
    // SQLite assigns the omitted id, so each report adds a row; a missing text is stored as an
    // empty string.
    db.exec("INSERT INTO bug_reports (account, text) VALUES (?, ?)", {call.session.account, r.text.value_or("")});
    call.push(s2c::SETTING_SEND_BUG_RESULT{});
});

const bool funcStates =
    Handlers::add<c2s::REQUEST_SET_FUNC_STATE>([](Call& call, const c2s::REQUEST_SET_FUNC_STATE& r) {
        auto& db = call.server.db();
        ensureEntryTables(db);
        // One transaction stores the whole list or none of it. If a function id appears twice, the
        // later mark wins. An update keeps the row's rowid, by which the entry orders the marks it
        // sends. No reply is pushed.
        Database::Transaction tx(db);
        for (const auto& state : r.states.value_or(std::vector<c2s::FuncState>{}))
            db.exec(
                "INSERT INTO function_marks (account, function_id, mark) VALUES (?, ?, ?) ON CONFLICT"
                " (account, function_id) DO UPDATE SET mark = excluded.mark",
                {call.session.account, std::int64_t{state.functionId.value_or(0)},
                 std::int64_t{state.newMark.value_or(false)}});
        tx.commit();
    });

const bool changeIcon = Handlers::add<c2s::CHANGE_ICON_REQUEST>([](Call& call, const c2s::CHANGE_ICON_REQUEST& r) {
    const int hero = r.heroId.value_or(0);
    auto& db = call.server.db();
    ensureEntryTables(db);
    const auto player = players::find(db, call.session.account);
    // The icon of the current profession needs no head_icons row; any other icon does. This
    // matches the icon list sent at the entry.
    const bool owned =
        player && (hero == player->profession || db.scalar("SELECT 1 FROM head_icons WHERE account = ? AND hero = ?",
                                                           {call.session.account, std::int64_t{hero}}));
    if (!owned) return call.refuse(errors::kBadRequest);
    db.exec("UPDATE players SET use_icon = ? WHERE account = ?", {std::int64_t{hero}, call.session.account});
    call.push(s2c::CHANGE_ICON_NOTIFY{hero});
});

// Echoes the request's antiCode with zeros for the rest and stores nothing.
const bool realName = Handlers::add<c2s::REAL_NAME_REQUEST>([](Call& call, const c2s::REAL_NAME_REQUEST& r) {
    call.push(s2c::REAL_NAME_RESULT{r.antiCode.value_or(0), 0, 0, 0});
});

const bool realNameReward = Handlers::add<c2s::REAL_NAME_REWARD_REQUEST>(
    [](Call& call, const c2s::REAL_NAME_REWARD_REQUEST&) { call.push(s2c::REAL_NAME_REWARD_RESULT{}); });

// The main hero becomes another of the four: the same hero (its instance id is the player id) under a new template.
const bool changeProfession = Handlers::add<c2s::REQUEST_CHANGE_PROFESSION>([](Call& call,
                                                                               const c2s::REQUEST_CHANGE_PROFESSION&
                                                                                   r) {
    const int hero = r.heroId.value_or(0);
    if (hero < kFirstHero || hero > kLastHero) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    // The query below reads the heroes table, and SQLite reports an error if it does not exist
    // yet.
    heroes::ensureTables(db);
    // The main hero's gmid equals the account, so gmid <> account skips it and choosing the
    // current profession again passes.
    if (db.scalar("SELECT 1 FROM heroes WHERE account = ? AND hero = ? AND gmid <> ?",
                  {account, std::int64_t{hero}, account}))
        return call.refuse(errors::kBadRequest);  // another hero of the account already is that template
    {
        // The template is held twice, in players.profession and in the main hero's row; one
        // transaction keeps the two equal.
        Database::Transaction tx(db);
        db.exec("UPDATE players SET profession = ? WHERE account = ?", {std::int64_t{hero}, account});
        db.exec("UPDATE heroes SET hero = ? WHERE account = ? AND gmid = ?", {std::int64_t{hero}, account, account});
        tx.commit();
    }
    s2c::ProfessionInfo info;
    info.id = hero;
    info.userid = account;
    info.spellId.emplace();  // a main hero's skills are its leading spells
    // The main hero keeps what it wore: the client puts those books back on it by instance id.
    info.bibleInfo.emplace();
    // The account doubles as the main hero's instance id here. Books without an instance id are
    // skipped, because the list carries nothing else to name them by.
    for (const auto& book : growth::wornBooks(call, account))
        if (book.instanceId) info.bibleInfo->push_back(*book.instanceId);
    call.push(s2c::CHANGE_PROFESSION_RESULT{info});
});

}  // namespace
}  // namespace nf::server

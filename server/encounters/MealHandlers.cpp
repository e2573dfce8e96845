// The meals on the stand-in: three windows a day in the server's zone (the meal rows), each taken once for the
// stamina of "Diet.Power". The state goes out after the entry and on every ask; a meal taken is answered with its
// stamina and then the state, in which the meal shows taken. Statuses follow the client's own rule over the last
// meal's time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "encounters/EncounterConstants.h"
#include "game/data/EncounterTables.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/encounters.h"
#include "tables/DietDataColumns.h"

namespace nf::server {
namespace {

constexpr int kDefaultPower = 60;
constexpr int kNoMealOpen = 13105;

void ensureMeals(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS encounter_meals (account INTEGER PRIMARY KEY, last INTEGER NOT NULL)");
}

int mealPower(Server& server) { return encounters::constantOr(server, "Diet.Power", kDefaultPower); }

/// The last meal's time as the client reads it: "2027-1-2 12:30:05" in the server's zone; empty for none.
std::string lastMealText(Call& call) {
    auto& db = call.server.db();
    ensureMeals(db);
    const auto last = db.scalar("SELECT last FROM encounter_meals WHERE account = ?", {call.session.account});
    if (!last) return {};
    const data::DateRecord d = data::GetCorrectDateRecord(double(*last));
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d:%02d", d.year, d.month, d.day, d.hour.value_or(0),
                  d.min.value_or(0), d.sec.value_or(0));
    return text;
}

/// The meal rows with their windows read, in id order.
std::vector<data::DietRow> mealRows(Server& server) {
    std::vector<data::DietRow> rows;
    for (const auto& [id, columns] : readTable<data::DietDataColumns>(server.config().content)) {
        data::DietRow row;
        static_cast<data::DietDataColumns&>(row) = columns;
        row.finish();
        rows.push_back(std::move(row));
    }
    return rows;
}

s2c::GET_DINING mealStateOf(Call& call) {
    const std::string last = lastMealText(call);
    s2c::GET_DINING state{last, std::vector<s2c::MealRecord>{}};
    for (const auto& row : mealRows(call.server))
        state.info->push_back({row.id, int(row.getStatus(last, call.server.now()))});
    return state;
}

const bool mealAtLogin = LoginPushes::add([](Call& call) { call.push(mealStateOf(call)); });

const bool mealAsk = Handlers::add<c2s::GET_DINING_REQUEST>(
    [](Call& call, const c2s::GET_DINING_REQUEST&) { call.push(mealStateOf(call)); });

const bool dine = Handlers::add<c2s::DINING_REQUEST>([](Call& call, const c2s::DINING_REQUEST&) {
    const std::string last = lastMealText(call);
    const double now = call.server.now();
    bool open = false;
    for (const auto& row : mealRows(call.server)) open = open || row.getStatus(last, now) == data::DietRow::Open;
    if (!open) return call.refuse(kNoMealOpen);
    auto& db = call.server.db();
    const int power = mealPower(call.server);
    {
        Database::Transaction tx(db);
        db.exec("INSERT OR REPLACE INTO encounter_meals (account, last) VALUES (?, ?)",
                {call.session.account, std::int64_t(now)});
        tx.commit();
    }
    players::returnCounter(call.server, call.session.account, players::kStamina, power);
    players::pushCounter(call.server, call.session, players::kStamina);
    call.push(s2c::DINING{power});
    call.push(mealStateOf(call));
});

}  // namespace
}  // namespace nf::server

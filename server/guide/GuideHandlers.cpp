// The tutorial's list of finished guides: the client sends the whole list after each guide it finishes, the stand-in
// keeps it with the player and returns it in the next player record. Nothing is answered.
#include <algorithm>
#include <cctype>

#include "Server.h"
#include "login/Players.h"
#include "messages/guide.h"

namespace nf::server {
namespace {

/// Far more than every guide's id between underscores.
constexpr std::size_t kLongestList = 8192;

/// "_3_7_": ids between underscores, nothing else.
bool wellFormed(const std::string& list) {
    if (list.size() > kLongestList) return false;
    if (list.empty()) return true;
    if (list.front() != '_' || list.back() != '_') return false;
    return std::all_of(list.begin(), list.end(),
                       [](char c) { return c == '_' || std::isdigit(static_cast<unsigned char>(c)); });
}

const bool guideRegistered = Handlers::add<c2s::UPDATE_BEGINNERS_GUIDE_SETP_REQUEST>(
    [](Call& call, const c2s::UPDATE_BEGINNERS_GUIDE_SETP_REQUEST& req) {
        const std::string list = req.list.value_or("");
        if (!wellFormed(list)) return call.refuse(errors::kBadRequest);
        auto& db = call.server.db();
        players::ensureSchema(db);
        Database::Transaction tx(db);
        db.exec("UPDATE players SET openlist = ? WHERE account = ?", {list, call.session.account});
        tx.commit();
    });

}  // namespace
}  // namespace nf::server

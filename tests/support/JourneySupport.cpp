#include "support/JourneySupport.h"

#include <cstdint>

#include "Server.h"
#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "login/Players.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {

void addCharacter(server::Server& server, const std::string& account, int level, const std::string& name) {
    auto& db = server.db();
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES (?, 1)", {account});
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    db.exec("INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, ?, 1, 77, ?, 0)",
            {id, name, std::int64_t{level}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300), (?, 5, 100)",
            {id, id, id});
}

bool toastSays(const JourneyPlayer& player, std::string_view text) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return false;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* toast = dynamic_cast<ToastMessage*>(layer.get()))
            if (auto* label = toast->findOptional<QKLabel>("text"); label && label->getText() == text) return true;
    return false;
}

}  // namespace nf::test

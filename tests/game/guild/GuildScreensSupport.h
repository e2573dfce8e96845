#pragma once
// The guild the client is in, for the guild screens' tests and tour: the personal record and the guild record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKWidget.h"

namespace nf::test {

struct ToldGuild {
    int level = 3;
    int post = 1;
    int exp = 1200, boom = 860;
    std::string name = "铁衣门";
    std::string notice = "本周六晚八点帮派战，全员准时集合，后山首领已开，请大家踊跃挑战，多多上香，共建帮派。";
    std::string bannerId = "2_3_5_1";
};

/// The leader of the n-th guild (from 0) on the boards the tour shows: a name as a player would choose one.
inline std::string boardLeader(int n) {
    static constexpr const char* kLeaders[] = {"萧寒江", "沈落雁", "陆远山", "白露横江", "顾长风",
                                               "苏晚晴", "叶孤帆", "柳长亭", "唐小棠",   "岳千峰"};
    return kLeaders[n % std::size(kLeaders)];
}

/// Sets the records as the server's pushes would leave them, without the requests that those pushes cause.
inline void tellGuild(const ToldGuild& told = {}) {
    auto& guild = the<guild::FactionManager>();
    guild.initPersonalInfo(10001, told.post);
    guild.getPersonalInfo().dedication = 300;
    guild::GuildInfo info;
    info.guildId = 10001, info.name = told.name, info.level = told.level, info.exp = told.exp, info.boom = told.boom;
    info.memberCount = 18, info.presidentName = "沈青崖", info.power = 1250000, info.notice = told.notice;
    info.declaration = "以武会友，守望相助", info.bannerId = told.bannerId;
    guild.factionInfo = info;
}

/// The shown widgets of that name below a node, every ancestor shown too (a list's cells reuse their names).
inline void shownWidgets(const engine::Node& root, std::string_view name, std::vector<QKWidget*>& found) {
    for (const auto& child : root.getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name)
            if (auto* widget = dynamic_cast<QKWidget*>(child.get())) found.push_back(widget);
        shownWidgets(*child, name, found);
    }
}

/// The first of them, or null.
inline QKWidget* shownWidget(const engine::Node& root, std::string_view name) {
    std::vector<QKWidget*> found;
    shownWidgets(root, name, found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace nf::test

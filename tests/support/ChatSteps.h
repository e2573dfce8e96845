#pragma once
// The way a journey answers a team invitation: the town's chat button, the chat's team channel, and the answer
// buttons of the invitation rows on show there.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/features/chat/PublicMessageCell.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKTableView.h"

namespace nf::test {

/// Opens the chat from the town's button and chooses its team channel; false when the channel is not offered.
inline bool openTeamChannel(JourneyPlayer& player) {
    if (!player.tap("btn_chat") || !player.waitFor("ChatMainLayer")) return false;
    player.settle();
    auto* team = player.find("btn_team");
    EXPECT_TRUE(team && team->isVisible()) << "the team side is offered";
    if (!team || !team->isVisible() || !player.tap(*team)) return false;
    player.settle();
    return true;
}

/// The answer button (btn_jieshou, btn_jujue) on show in each invitation row of the team channel that `which` picks.
inline std::vector<QKWidget*> invitationAnswers(JourneyPlayer& player, const char* button,
                                                const std::function<bool(const chat::ChatMessage&)>& which) {
    std::vector<QKWidget*> found;
    if (auto* table = dynamic_cast<QKTableView*>(player.find("table_chat")))
        for (auto* cell : table->visibleCells())
            for (const auto& child : cell->getChildren())
                if (auto* line = dynamic_cast<chat::PublicMessageCell*>(child.get()))
                    if (line->isVisible() && which(line->message()) && line->find(button)->isVisible())
                        found.push_back(line->find(button));
    return found;
}

}  // namespace nf::test

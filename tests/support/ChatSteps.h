#pragma once
// The chat as journeys play it: a line on show by its sender, a line that reached another player, the way to answer
// a team invitation (the town's chat button, the chat's team channel, and the answer buttons of the invitation rows
// on show there).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/features/chat/PublicMessageCell.h"
#include "messages/chat.h"
#include "support/JourneyPlayer.h"
#include "support/OtherPlayer.h"
#include "widgets/QKTableView.h"

namespace nf::test {

/// The chat window's line on show whose line a player sent, or null.
inline chat::PublicMessageCell* lineOf(JourneyPlayer& player, std::int64_t sender) {
    auto* table = dynamic_cast<QKTableView*>(player.find("table_chat"));
    if (!table) return nullptr;
    for (auto* cell : table->visibleCells())
        for (const auto& child : cell->getChildren())
            if (auto* line = dynamic_cast<chat::PublicMessageCell*>(child.get()))
                if (line->isVisible() && line->message().playerId == sender) return line;
    return nullptr;
}

/// Whether a chat line of that text reached the other player (from the mark on), waiting for it as OtherPlayer does.
inline bool heardBy(OtherPlayer& other, const std::string& text, std::size_t from = 0) {
    return other
        .waitFor<s2c::CHAT_RECEIVE>(
            [&](const s2c::CHAT_RECEIVE& m) {
                for (const auto& line : m.chat.value_or(std::vector<s2c::ChatMessage>{}))
                    if (line.content == text) return true;
                return false;
            },
            from)
        .has_value();
}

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

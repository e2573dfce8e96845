// chat_1000_vs_20: the frame time (this thread's processor time, the median of 90 frames) of the chat window scrolling
// its public channel after 1,000 players' lines came in, over the same after 20: the window makes rows only for what
// shows and the channel keeps its newest lines, so the two should cost the same. Each frame moves the messages a few
// points, runs the game's frame and draws the scene off screen, reading a pixel back; both scroll the same first
// stretch of rows. The two windows are opened in turns in one process, each in a game of its own, at 1136 wide, five
// times each (three in a quick run), and the fastest of each counts.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/Renderer.h"
#include "framework/net/Protocol.h"
#include "game/common/BaseScene.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKTableView.h"

namespace nf::bench {
namespace {

constexpr int kFew = 20, kMany = 1000, kFrames = 90;
constexpr float kStep = 9;

/// Players' lines of the public channel, a few seconds apart, some with emoticons and a guild's name.
std::vector<s2c::ChatMessage> lines(int count) {
    static const char* const texts[] = {"今日天气甚好，一起去无量山？[03]", "谁来组队打论武 [01][02]",
                                        "今晚论武见！[12]", "求带一程，新来的", "青云阁招人，五十级以上"};
    static const char* const names[] = {"苏晚", "铁衣", "青鸾", "白石", "沈墨"};
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    std::vector<s2c::ChatMessage> all;
    for (int i = 0; i < count; ++i) {
        s2c::ChatMessage m;
        m.chatType = 1, m.timestamp = now - std::int64_t(count - i) * 5000, m.playerId = 100001 + i % 5;
        m.roleId = 1, m.icon = 1, m.name = names[i % 5], m.content = texts[i % 5];
        m.vipLevel = i % 9, m.level = 30 + i % 20, m.headPicFrame = 1;
        if (i % 3 == 0) m.guildId = 7, m.guildName = "青云阁";
        all.push_back(std::move(m));
    }
    return all;
}

/// The median time of a frame of the chat window scrolling, once the channel received so many lines.
double scrollingFrame(int received) {
    test::JourneyPlayer player({.name = "bench/chat", .failTest = false});
    engine::Renderer* renderer = test::JourneyPlayer::drawingContext();
    if (!renderer) throw std::runtime_error("no drawing context");
    the<model::MainPlayer>().setLevel(40, 0);
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{lines(received)});
    the<chat::ChatManager>().showChatLayer();
    player.wait(1);
    auto* table = dynamic_cast<QKTableView*>(player.find("table_chat"));
    if (!table) throw std::runtime_error("the chat window did not open");
    // Both windows scroll through as many rows as the window with fewer lines has.
    const float range = float(kFew) * chat::PublicMessageCell::kHeight - table->getViewSize().height;
    const engine::Size design = player.designSize();
    float travelled = 0;
    const auto frame = [&] {
        travelled = travelled + kStep > range ? 0 : travelled + kStep;
        table->setContentOffset({0, table->minContentOffset().y + travelled});
        player.frame();
        renderer->beginFrame(design, {{0, 0}, design}, design);
        if (auto* root = player.scene()) root->visit(*renderer, engine::Affine{}, 1.0f);
        renderer->endFrame();
        std::uint8_t probe[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    };
    for (int i = 0; i < 10; ++i) frame();
    // In this thread's processor time: a busy machine's other work does not count.
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        const double start = threadSeconds();
        frame();
        times.push_back(threadSeconds() - start);
    }
    player.takeFaults();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<Figure> measure() {
    { test::JourneyPlayer warmUp({.failTest = false}); }  // what every player shares is made once, before the runs
    // The two windows in turns, the fastest of each.
    const auto times = fastestInTurns({[] { return scrollingFrame(kFew); }, [] { return scrollingFrame(kMany); }},
                                      quick() ? 3 : 5, false);
    return {{"chat_1000_vs_20", times[1] / times[0], "ratio", 1.1}, {"chat_1000_frame_ms", times[1] * 1000, "ms"}};
}

const bool registered = registerFigures({"chat_1000_vs_20", "chat_1000_frame_ms"}, measure);

}  // namespace
}  // namespace nf::bench

#pragma once
// The my-mines page: the player's two mine holes side by side. An idle hole offers its start (through the choose-mine
// screen), a mining one counts down behind its door light and shows its defence team on a tap, a finished one offers
// its harvest with the output under a light; a robbed one shows the robber and the loss, and the second hole opens
// from its unlock level. The mining sound repeats every 2 s while a mine is mined and the page is in view.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/features/mines/MiningLayer.h"

namespace s2c {
struct MineRecord;
}

namespace nf::mines {

/// The status a hole is drawn with: the server's, but a mining hole past its end on the client clock is finished.
int drawnStatus(const s2c::MineRecord& record, double now);
/// The entries of a resource text ("kind,goods,amount" joined by "&"); none for an empty text or "0".
std::vector<std::array<std::string, 3>> resourceEntries(const std::string& text);

class MiningItem final : public BaseLayer, public MiningPage {
public:
    static constexpr std::string_view kLayout = "mines/caikuang";
    MiningItem();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void setData() override;
    void stopPage() override;
    int statusOf(int hole) const { return status_[std::size_t(hole - 1)]; }

private:
    void refresh();
    void drawMine(int hole);
    void drawRobbery(int hole, const s2c::MineRecord& record);
    void refreshCdTime();
    void addplayEffect();
    void start(int hole);

    std::array<int, 2> status_{0, 0};
    std::optional<TimerId> timeId_;
};

}  // namespace nf::mines

#pragma once
// The world boss across servers: a row a server, by the stages its players reached today, with its strongest
// player (a tap on his hero's head shows him) and the server's short name; the own server's place below. One stands
// on the stack at a time: a new list redraws the open one.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::trials {

/// A server's short name: "s" and its number within its group.
std::string bossServerName(int serverId);

class BossFightRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bossfight.BossFightRankLayer";
    static constexpr std::string_view kLayout = "trials/demondjishapaiming";
    static constexpr float kRowHeight = 90;

    BossFightRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    void refreshUI();

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::trials

#pragma once
// The champions tournament's decided games, newest first: each game's two players (the attacker on the left), the
// winner's side lit, their summit bonus, the game's title by round and game, and its replay.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/tournaments/MultiServerFightManager.h"

namespace nf::tournaments {

class KuaFuRecordLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuRecordLayer";
    static constexpr std::string_view kLayout = "tournaments/zhenbashai/ZhenbashaiBattlefield2";
    static constexpr std::string_view kCell = "tournaments/zhenbashai/ZhenbashaiCell4";
    /// The hero whose head stands in for a missing one.
    static constexpr int kDefaultHead = 77;

    KuaFuRecordLayer();
    /// The bracket's round and the first game of it whose result the bracket does not show yet.
    void setData(int round, int game);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    const std::vector<ChampionsGame>& records() const { return records_; }
    kit::RowList& list() { return list_; }

private:
    void fillRow(QKWidget& row, int position);

    int round_ = 0, game_ = 0;
    std::vector<ChampionsGame> records_;
    WidgetPtr cell_;
    kit::RowList list_;
};

}  // namespace nf::tournaments

#pragma once
// The server championship's screens: the main screen with the player's record, hosting, the rank list and the
// line-ups it fields (ZhengbaLayer), its rules (ZhenbashaiRuleLayer) and its report feed (ZhenbashaiBattlefieldLayer).
// Each shows the line-up manager's championship state and sends its requests.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf::tournaments {

class ZhengbaLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhengbaLayer";
    static constexpr std::string_view kLayout = "tournaments/ZhengbaLayer";
    /// The rank list shows this many places.
    static constexpr int kRankRows = 5;

    ZhengbaLayer();
    static ZhengbaLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    void refreshUI();
    void fillRank(QKWidget& row, int index);

    kit::RowList ranks_;
    /// The opponent matched, while no challenge has been fought since (the match count then).
    std::optional<lineup::OtherLineup> opponent_;
    int matchedAt_ = 0;
};

class ZhenbashaiRuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhenbashaiRuleLayer";
    static constexpr std::string_view kLayout = "tournaments/ZhenbashaiRuleLayer";

    ZhenbashaiRuleLayer();
    static ZhenbashaiRuleLayer& open();
    void registerEvents() override;
};

class ZhenbashaiBattlefieldLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhenbashaiBattlefieldLayer";
    static constexpr std::string_view kLayout = "tournaments/ZhenbashaiBattlefieldLayer";

    ZhenbashaiBattlefieldLayer();
    static ZhenbashaiBattlefieldLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// 1 the player's own fights, 2 the server-wide streaks.
    void setKind(int kind);
    int kind() const { return kind_; }

private:
    void refreshUI();
    void fillLine(QKWidget& row, int index);

    int kind_ = 1;
    kit::RowList lines_;
};

}  // namespace nf::tournaments

#pragma once
// The aid hall: the player's own help request on the left (add one, its item and progress, claim what was given, a
// new request on a new day) and the members' requests as cards of four to a row on the right, each with a give button;
// the ways to the giving rank, the gifts received, the achievements and the rules, and the give-all box.
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::guild {

struct GuildGiveInfo;

class JiShiTangMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.JiShiTangMainLayer";
    static constexpr std::string_view kLayout = "guild/JiShiTangMain";
    static constexpr int kPerRow = 4;

    /// Which of the own panel's controls show.
    struct OwnPanel {
        bool add = false, icon = false, claim = false, claimable = false, more = false, info = false;
        std::string_view infoKey;
    };
    /// What the own panel shows for the own request (none: no request) and whether a new day has begun.
    static OwnPanel ownPanel(const GuildGiveInfo* mine, bool newDay);

    JiShiTangMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void refreshUI();
    const kit::RowList& cards() const { return cards_; }

private:
    void showMyInfo();
    void setCellInfo(QKWidget& card, int index);
    void give(const GuildGiveInfo& member);
    void moreRequest();

    kit::RowList cards_;
};

}  // namespace nf::guild

#pragma once
// Between the summit map and a fight for a position: the player's main line-up on the left (his heroes move between
// his cells by dragging, each move going to the server at once), the position on the right with its holder and his
// heroes, or nobody; what the position yields; the guild bonus, the line-up and the challenge, or the occupation of
// an empty position.
#include <string_view>

#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/summit/PeakScreens.h"
#include "messages/summit.h"

namespace nf::summit {

class PeakVSLayer final : public kit::TopBarScreen, public VersusScreen {
public:
    static constexpr std::string_view kLayout = "summit/LunJianVSLayer";
    static constexpr float kCloseArea = 100;
    static constexpr int kCheck = 1, kStart = 0, kHolderFree = 1;

    PeakVSLayer();
    void loadData(const s2c::OCCUPIED_PEAK_REPONSE& data, int layer, int pos) override;
    void refreshAgain() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    /// Draws both sides, and the opening animation on a first show.
    void refreshUI();
    bool held() const { return userData.info.has_value(); }
    int floorId() const { return floorId_; }
    int pos() const { return pos_; }

private:
    void drawLeftArea();
    void drawRightArea();
    void challenge();
    void onCheck(int isInBattle);
    void start(int check);
    /// Closes this screen with whatever stands above it, once.
    void closeSelf();

    s2c::OCCUPIED_PEAK_REPONSE userData;
    int floorId_ = 0, pos_ = 0;
    bool firstShow = true, closed_ = false;
    kit::LineupEditor editor_;
};

}  // namespace nf::summit

#pragma once
// The running escort race: a side view of the track with the own cart in the middle, the ground scrolling under it at
// its speed and the rivals driving past by their distances in the race model, moved on smoothly between two race
// infos (a player whose guild has no cart sees every cart at rest, spread by distance). Around the track: the own
// distance and rank, the countdowns of the rest and of the race's end, the own attack's panel and the buttons of a
// late sign-up, the attack line-up, the own attack's detail, a rest, the rules and the rewards; a drawer with the
// race's three live rankings, and a banner that announces the server's kill broadcasts one after another.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/escort/MapInfoHelper.h"

namespace nf {
class QKArmature;
}

namespace nf::escort {

class BiaoCheMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheFightMain";
    static constexpr double kTrackTickMs = 15, kClockTickMs = 1000;
    /// Kinds of motion of a cart widget.
    enum class Motion { Tracking = 0, LeavingLeft = 1, LeavingRight = 2, EnteringLeft = 3, EnteringRight = 4 };

    struct CarWidget {
        WidgetPtr node;
        std::int64_t guildId = 0;
        double score = 0;
        std::optional<Motion> kind;
        QKArmature* animation = nullptr;
    };

    BiaoCheMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    /// One tick of the track (0.015 s of the race).
    void updateFunc();
    void showRestColdTime();
    void drawAttackInfo();
    void lateSignUp();
    void rest();

    // The rank drawer: tab 1 carts by distance, 2 players by kills, 3 the guilds that attacked the own cart.
    static constexpr int kTabs = 3;
    static constexpr std::size_t kMaxWaiting = 20;
    /// Opens the drawer on tab 1, or closes it.
    void onRankBtnClick();
    void showRankList(int tab);
    bool drawerOpen() const { return rankState_ == 1; }
    int rankType() const { return rankType_; }
    kit::RowList& rankList() { return rankList_; }
    /// A kill broadcast joins the queue (the oldest of 20 waiting makes room); the banner shows it in its turn.
    void pushMsg(const chat::Notify31Record& message);
    const std::deque<chat::Notify31Record>& waitingMessages() const { return pushMsgList_; }
    bool pushing() const { return isPushing_; }

    const std::vector<CarWidget>& cars() const { return cars_; }
    const CarWidget* carOf(std::int64_t guildId) const;
    bool overview() const { return !myCarBuilt_; }
    double raceTime() const { return tempTime_.value_or(0); }
    double scoreScale() const { return scoreScale_; }
    double mapPosScale() const { return mapPosScale_; }
    double cartWidth() const { return cartWidth_; }
    float groundX() const;

private:
    void initActions();
    void initRanks();
    void fillRankRow(QKWidget& row, int index);
    void refreshMyRankInfo();
    void pushNextMsg();
    void checkNodeList(const InfoNode& own);
    void showMyRank(const InfoNode& own);
    void moveGround();
    void refreshNodeList(const InfoNode& own);
    void brushCarNodeStatus(const InfoNode& own);
    void carRun(const InfoNode& own);
    void brushBuffs();
    CarWidget& buildCarNode(const InfoNode& node);
    void brushCarBuffStatus(CarWidget& car, const InfoNode& node);
    void applyPause(CarWidget& car, const InfoNode* node);
    void showRally(CarWidget& car);
    void removeCar(std::size_t index);
    void nextLane();
    double distanceOf(const InfoNode& node) const;

    WidgetPtr template_;
    QKWidget* track_ = nullptr;
    QKWidget* ground_[2] = {nullptr, nullptr};
    std::vector<CarWidget> cars_;
    bool myCarBuilt_ = false;
    std::optional<double> tempTime_;
    double cartWidth_ = 0, mapPosScale_ = 0, scoreScale_ = 1, mapSpeedScale_ = 0, mapSpeed_ = 1;
    int posIndex_ = 1;
    bool needBrushBuff_ = false;
    std::int64_t endTime_ = 0, restColdTime_ = 0;

    int rankState_ = 0, rankType_ = 1;
    float drawerX_ = 0;
    std::array<WidgetPtr, kTabs> rowTemplates_;
    kit::RowList rankList_;
    std::deque<chat::Notify31Record> pushMsgList_;
    bool isPushing_ = false;
};

}  // namespace nf::escort

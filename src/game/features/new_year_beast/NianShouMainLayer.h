#pragma once
// The personal New-Year beast's field: the player's beasts walk about and a tap is a hit; hits drop money that a
// tap collects; the hit that reaches the limit drives the beast on, and the notice tells where it went. Beside the
// field: the player's beasts away with their time left, today's counters, the event's dates, the time left today
// and the countdown to the next own beast. The end of today's window closes the field and the notice.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TouchBlocker.h"
#include "game/features/new_year_beast/NianShouManager.h"

namespace nf::new_year_beast {

class NianShouMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.NianShouMainLayer";
    static constexpr std::string_view kLayout = "new_year_beast/NianShouMain";
    static constexpr int kAwaySlots = 4, kMostMultiple = 4;
    static constexpr double kHitMs = 400, kSlowMs = 1500;

    /// One beast on the field.
    struct Figure {
        engine::NodeRef node;
        int id = 0, count = 0, round = 1;
        double refreshTime = 0;
        std::optional<double> leftTime;
        bool counting = false;
        std::int64_t toPlayer = 0;
        float speed = 90;
        int multiple = 1;
        std::optional<TimerId> slowTimer;
        engine::NodeRef bomb;
    };

    NianShouMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    void setInfo(const DriveBeastInfo& info);

    // What a test looks at.
    const std::vector<Figure>& figures() const { return myNianShouList_; }
    int coinCount() const { return int(dropMoneyList_.size()); }
    bool blocked() const { return blocker_.up(); }
    int awayShown() const { return int(otherPlayerList_.size()); }
    double secondsToNextBeast() const { return upNianshoutime_; }

    /// The hit bar of a beast: percent and text of the hits left.
    static float barPercent(int count, int limit);
    static std::string barText(int count, int limit);

private:
    void headerTexts();
    void clearField();
    void buildField();
    void buildAway(bool recompute);
    void buildCoins();
    void setOff(int position);
    void hit(int position, Vec2 at);
    void slowDown(int position);
    void addCoin(const s2c::BeastMoney& money, Vec2 from, std::optional<int> exitType);
    engine::NodeRef makeCoin(int index, Vec2 at);
    void onRemoved(const DriveBeastInfo& info);
    void leave(std::optional<int> position, int exitType);
    void tick();
    void stopTimer(std::optional<TimerId>& timer);
    Figure* figureAt(int position);
    Vec2 centre() const;

    WidgetPtr beastTemplate_;
    std::vector<Figure> myNianShouList_;
    std::multimap<int, engine::NodeRef> dropMoneyList_;
    std::vector<BeastPtr> otherPlayerList_;
    std::vector<double> awayLeft_;
    std::optional<int> selectIndex_, selectMoneyIndex_;
    Vec2 chilckPos_{};
    double upActivityTime_ = 0, upNianshoutime_ = 0;
    std::int64_t lastRefreshTime_ = 0;
    int limit_ = 1;
    double others_ = 0, mine_ = 0;
    bool runSound_ = false;
    std::optional<TimerId> tick_, hitTimer_;
    engine::NodeRef groundEffect_;
    kit::TouchBlocker blocker_;
};

}  // namespace nf::new_year_beast

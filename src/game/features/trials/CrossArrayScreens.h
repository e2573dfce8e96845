#pragma once
// The grid trial's screens: the hub page, the zone choice and a zone's detail; the map of a floor with its organ
// panel and the success list of a beaten boss; the guard screen and the trial's line-up screen before a fight.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKArray.h"
#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/RewardStrip.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/DropRecord.h"
#include "game/model/HeroIds.h"

namespace nf {
class QKTableView;
class QKScrollView;
}  // namespace nf

namespace nf::engine {
class Node;
}

namespace nf::data {
struct RushNpcRow;
}

namespace nf::model {
class CardRole;
}

namespace nf::trials {

/// The trial's page in the activity hub: its picture, a word on the trial and the way in.
class CrossArrayHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.chaungzhen.CrossArrayHomeLayer";
    static constexpr std::string_view kLayout = "trials/CrossArrayHomeLayer";

    CrossArrayHomeLayer();
    void registerEvents() override;
    /// Keeps the record the hub may hand over; the page draws nothing from it.
    void loadHomeData(std::optional<std::string> homeInfo);

private:
    std::optional<std::string> homeInfo_;
};

/// The zones side by side on a strip: passed, open, locked or in progress, with the challenges left.
class CrossArrayChooseLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "trials/CrossArrayChoose";
    static constexpr float kViewWidth = 1300, kInnerWidth = 1860, kStep = 200;

    CrossArrayChooseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void refreshUI();

    /// The strip's offset for the zones passed: one step a zone, held within the strip.
    static float stripOffset(int maxType, float inner = kInnerWidth, float view = kViewWidth);
    float offset() const;

private:
    void tapZone(int zone);
    void page(float by);
    void updateArrows();
    void scrollTo(float x, bool animated);

    bool firstShow_ = true;
    TimerId firstTimer_ = 0, pageTimer_ = 0;
    QKScrollView* strip_ = nullptr;
};

/// A zone's rewards and recommended power, with the start and the sweep.
class CrossArrayChooseDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/CrossArrayChooseDetail";

    CrossArrayChooseDetailLayer();
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    void setType(int zoneId);
    int zone() const { return type_; }

private:
    void start();
    void sweep();

    int type_ = 0;
    std::vector<data::DropRecord> boxRewards_, passRewards_;
    kit::RewardStrip boxStrip_, passStrip_;
};

/// A floor of the trial: a button per cell under its cloud or showing what it holds, the zone, the floor, the
/// organ buffs in force, the rules and the give-up.
class CrossArrayMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/CrossArrayMain";

    CrossArrayMainLayer();
    ~CrossArrayMainLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void onSceneEnter() override;

    void initMap();
    void setGridState(int cell, std::optional<int> buffKind = std::nullopt, bool changed = false);
    void freshBuff();
    void setGuardInfo(QKWidget& overlay, int npcId);
    /// The cell's button, when the screen has made it.
    QKWidget* cellWidget(int cell) const;
    bool showingBuffEffect() const { return isShowBuffEffect; }

private:
    void tapCell(int cell);
    void popIn(QKWidget& widget);
    void playCellEffect(int cell, int animation, std::function<void()> done);
    void removeOverlay(QKWidget& cell, std::string_view tag);
    void openSuccess();

    WidgetPtr cellTemplate_, guardTemplate_, bossTemplate_, boxTemplate_;
    std::map<int, std::weak_ptr<QKWidget>> cells_;
    /// Each cell's running effect.
    std::map<int, std::weak_ptr<engine::Node>> effects_;
    bool isShowBuffEffect = false;
    bool bShowReward = false;
    std::vector<data::DropRecord> itemList;
    int isLast = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// What an organ just taken does: a good or a bad line. Closed by a tap on the veil.
class CrossArrayOrganLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/CrossArrayRandom";

    CrossArrayOrganLayer();
    void setInfo(int num, const std::string& describe);
};

/// A beaten boss's rewards; after the last boss of a zone its closing also closes the map.
class CrossArraySuccessLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/RewardListMessage";

    CrossArraySuccessLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void loadData(std::vector<data::DropRecord> rewards, int lastBoss);
    /// The list's cells and width, for n rewards.
    static std::pair<int, float> listShape(int rewards);

private:
    std::vector<data::DropRecord> rewards_;
    int lastBoss_ = 0;
    kit::RewardStrip strip_;
};

/// The trial's line-up beside a guard's or boss's formation: own heroes are dragged between stations, the line-up
/// screen opens above, and the challenge fights the cell.
class CrossArrayArmyVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/CrossArrayArmyVSLayer";

    CrossArrayArmyVSLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void setBossData(const data::RushNpcRow* guard, int cell);
    int cell() const { return gridIndex_; }

private:
    void drawLeftArea();
    void drawRightArea();
    void challenge();

    const data::RushNpcRow* bossData_ = nullptr;
    int gridIndex_ = 0;
    kit::LineupEditor editor_;
};

/// The trial's line-up with every own hero: each with his hit-point share, the fallen greyed; the challenge closes
/// this screen and the guard screen and fights the cell.
class CrossArrayArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/ChooseMercenary";

    CrossArrayArmyLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void refreshUI();
    /// The hero list's entry of a hero template while it is in view, else null.
    QKWidget* listEntry(int templateId) const { return editor_.listButton(templateId); }

    int gridIndex = 0;

private:
    void drawStations();
    void decorate(QKWidget& entry, const model::CardRole& hero);
    void drop(const kit::LineupDrop& drop);
    void OnBattle(model::HeroGmId id, int position);
    void challenge();

    kit::LineupEditor editor_;
};

}  // namespace nf::trials

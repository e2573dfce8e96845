// Floor breaking's side panels: the floors' rewards, the feed of players' wins and the countdown to the event's end.
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RecordRankPane.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/floor_breaking/LongMenPoLayer.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/floor_breaking/LongMenPoText.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::floor_breaking {
namespace {

constexpr std::string_view kGain = "effect/ui/gamble_stone.xml";
// Feed amounts are shortened from kShortFrom on, but counted in units of kTenThousands, so a
// five-digit amount is still written out in full.
constexpr long long kTenThousands = 10000, kShortFrom = 100000;
constexpr int kGainZ = 10;
// showNextTimer takes one off time_ per tick, so the tick must stay one second long for time_ to
// remain a count of seconds.
constexpr double kTickMs = 1000;

}  // namespace

// Redraws the nine reward rows from the manager's floor records. firstRefreshed is the first floor
// whose reward was replaced; 0 or less plays no effect.
void LongMenPoLayer::drawAward(int firstRefreshed) {
    const auto& floorMap = the<LongMenPoManager>().getFloorInfo();
    const int count = std::min(int(floorMap.size()), LongMenPoManager::kFloors);
    const auto& ordinals = data::textList("EnumWuxueLevelType");
    for (int i = 1; i <= LongMenPoManager::kFloors; ++i) {
        const std::string panel = "panel_jiangli" + std::to_string(i);
        auto* row = find(panel);
        const auto& floor = the<LongMenPoManager>().getFloorInfoById(i);
        // A floor without a record comes back as an empty one, so its item is unset and the row is
        // hidden, as it is when getReward finds nothing. With records for floors 1 to 4, rows 5 to
        // 9 disappear.
        const auto reward = i <= count && floor.item
                                ? data::getReward({floor.item->type, floor.item->itemId, floor.item->number})
                                : std::nullopt;
        row->setVisible(reward.has_value());
        if (!reward) continue;
        // The ordinals count from 0 and the floors from 1, so floor 1 takes ordinals[0]; a list
        // that is too short falls back to the plain number.
        find<QKLabel>(panel + ".txt_floor")
            ->setText(std::size_t(i) <= ordinals.size() ? ordinals[std::size_t(i - 1)] : std::to_string(i));
        auto* frame = find<QKPanel>(panel + ".bg_icon");
        frame->setBackGroundImage(data::GetColorIconByQuality(reward->quality.value_or(1)));
        const int itemId = reward->itemid.value_or(0), type = reward->type.value_or(0);
        // The id and type are captured by value because reward ends with this pass of the loop,
        // long before a click.
        onClick(*frame, [itemId, type] { ShowItemTipLayer(itemId, type); });
        auto* icon = find<QKImage>(panel + ".img_icon");
        icon->setTexture(reward->path.value_or(""));
        kit::addPieceImg(*icon, kit::MarkedGoods(*reward));
        find<QKLabel>(panel + ".txt_num")->setText("x" + std::to_string(reward->number.value_or(0)));
        // Only rows from the first replaced floor on get the one-shot effect: with firstRefreshed
        // 4, floors 4 to 9 play it, as far as they have a reward.
        if (isFreshAward_ && firstRefreshed > 0 && i >= firstRefreshed)
            kit::EffectPlayer::play(*frame, kGain,
                                    {.at = {frame->getContentSize().width / 2, frame->getContentSize().height / 2},
                                     .z = kGainZ,
                                     .loop = false});
    }
}

void LongMenPoLayer::drawPushMsgList() {
    const int rows = int(the<LongMenPoManager>().getPushMsgList().size());
    // The list is built on the first call only; later calls just set the row count again. The rows
    // keep no copy of the feed, since fillFeedRow reads it from the manager.
    if (!tableView_) {
        auto* area = find("panel_dt");
        tableView_ = kit::RowList(*area, *find("panel_dt.panel_cell"),
                                  [this](QKWidget& row, int index) { fillFeedRow(row, index); });
    }
    tableView_.setCount(rows);
}

void LongMenPoLayer::fillFeedRow(QKWidget& row, int index) {
    const auto& feed = the<LongMenPoManager>().getPushMsgList();
    // The row count dates from the last drawPushMsgList while the feed is read live, so an index
    // beyond its end leaves the row untouched.
    if (index < 0 || std::size_t(index) >= feed.size()) return;
    const s2c::LongMenWin& win = feed[std::size_t(index)];
    auto* name = kit::part<QKLabel>(row, "txt_name");
    auto* where = kit::part<QKLabel>(row, "txt_dt");
    auto* what = kit::part<QKLabel>(row, "txt_reward");
    if (!name || !where || !what) return;
    name->setText(win.playerName.value_or(""));
    // A win without a floor id counts as floor 0 and takes the text that names no floor.
    const int floorId = win.floorId.value_or(0);
    where->setText(floorId > 0 ? say("LongMenPoLayer_txt3", floorId) : data::text("LongMenPoLayer_txt15"));
    const s2c::DropItem drop = win.item.value_or(s2c::DropItem{});
    const auto reward = data::getReward({drop.type, drop.itemId, drop.number});
    const long long number = drop.number.value_or(0);
    // Integer division drops the remainder: 123456 passes 12 to the text, 100000 passes 10, and
    // 99999 is printed as it is.
    const std::string amount =
        number >= kShortFrom ? say("fun_wan_desc", number / kTenThousands) : std::to_string(number);
    what->setText((reward ? reward->name.value_or("") : std::string()) + "X" + amount);
    what->setColor(data::GetColorByQuality(reward ? reward->quality.value_or(1) : 1));
    // Each text starts where the one before it ends.
    where->setPositionX(name->getPositionX() + name->getContentSize().width);
    // This uses the position just given to where, so the order matters: a name at 10 and 80 wide
    // puts where at 90, and with where 60 wide, what starts at 150.
    what->setPositionX(where->getPositionX() + where->getContentSize().width);
}

// Sets the seconds left anew on each call, but starts the timer only when none is running.
void LongMenPoLayer::startCountdown() {
    using Events = events::OperationActivitiesManager;
    const auto activity = the<Events>().ActivityWithType(Events::Type_LongMenPo);
    const double now = the<model::MainPlayer>().getNowtime();
    // The clock's fraction is cut off before subtracting: an end at 1000 and a clock of 940.7 give
    // 60 seconds. Without an activity or an end time, or once it has passed, the result is 0 and
    // the first tick closes the screen.
    time_ = activity && activity->endTime ? std::max<long long>(0, *activity->endTime - (long long)std::floor(now)) : 0;
    // A second timer would take two seconds off time_ every second.
    if (end_timerID_) return;
    end_timerID_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { showNextTimer(); });
}

void LongMenPoLayer::showNextTimer() {
    --time_;
    // The test covers a countdown that began at 0 as well, which the decrement has just taken to
    // -1.
    if (time_ <= 0) {
        time_ = 0;
        // The timer goes before the screen is closed, so the message and the closing happen once;
        // the cleared id lets startCountdown start a new one.
        if (end_timerID_) the<Director>().removeTimer(*end_timerID_);
        end_timerID_.reset();
        toastMessage(data::text("treasureMain_tiemout"));
        // The event screen itself closes, with whatever stands over it (the shop, a question, a reward list).
        the<AlertManager>().closeAllToLayer(*this);
        return;
    }
    find<QKLabel>("txt_time")->setText(kit::daysLeft(time_));
}

}  // namespace nf::floor_breaking

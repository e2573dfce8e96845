/*
 * Turns the manager's pools and selection into what the wheel's screens draw, and works out the
 * wheel's angles, prayer counts and time text. A slot's record is looked up in the pool of its
 * kind by slotReward, and the reward found, or null, can go straight to drawReward. PoolGrids lays
 * out a whole pool by cloning one cell per reward and drawing it with the same drawReward. Pools
 * are read from the manager at each call, so reward pointers last only until a new configuration
 * replaces them.
 */
#include "game/features/prayer_wheel/PrayerWheelCells.h"

#include <cmath>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::prayer_wheel {
namespace {

constexpr const char* kTemplate = "panel_jiangli1";
constexpr float kStepX = 92, kStepY = 84;

// Any kind but the top one falls to the fine grid, the same split poolOfKind makes.
const char* gridName(int kind) { return kind == LangHuanManager::PoolType_Treasures ? "panel_jipin" : "panel_jingpin"; }

// A part the cell does not have is passed over, so cells with different sets of parts can share
// the drawing code.
void show(QKWidget& cell, std::string_view name, bool on) {
    if (auto* part = kit::part(cell, name)) part->setVisible(on);
}

/// The fragment mark shows on goods that are no equipment and are a fragment.
bool fragment(int itemId) {
    const auto* row = data::ItemData().objectByID(itemId);
    // An item without a table row counts as no fragment, and the null test has to stand first.
    return row && row->itemType() != data::EnumGameItemType::Equipment && row->isFragment();
}

}  // namespace

// Slot 1 gives 405 mod 360 = 45, slot 2 gives 0 and slot 8 gives 90. The added 360 matters for a
// slot above 10, where the C++ remainder is negative: slot 12 gives -90 and so 270.
int stopAngle(int slot) { return (((10 - slot) * UNIT_ANGLE) % 360 + 360) % 360; }

// Holding 7 gives 7, while 0, 1 and 25 all give 10. The result can therefore exceed what is held,
// so it does not tell whether the player can pay.
int multiplePrayers(int held) { return held > 1 && held < 10 ? held : 10; }

// Looks up each slot by number instead of counting entries, because a freed slot can stay in the
// map as an entry without an id.
bool wheelFull(const std::map<int, Selection>& selection) {
    for (int slot = 1; slot <= LangHuanManager::zhuanPanNum; ++slot) {
        const auto it = selection.find(slot);
        if (it == selection.end() || !it->second.id) return false;
    }
    return true;
}

std::string timeLeftText(long long seconds) {
    if (seconds <= 0) return data::text("treasureMain_tiemout");
    // The units are cut, not rounded: 93784 seconds are 1 day, 2 hours and 3 minutes, and the last
    // 4 seconds are lost. Below a minute all three read 0, until 0 seconds brings the other text.
    return data::stringUtils::format(data::text("common_time_3"), seconds / data::kSecondsPerDay,
                                     seconds / data::kSecondsPerHour % 24, seconds / data::kSecondsPerMinute % 60)
        .value_or("");
}

const std::map<int, PoolReward>* poolOfKind(int kind) {
    return the<LangHuanManager>().getRewardPool(kind == LangHuanManager::PoolType_Treasures
                                                    ? LangHuanManager::PoolType_Treasures
                                                    : LangHuanManager::PoolType_Boutique);
}

// Reading can change the record, which is why it is not const. Only the pool of the record's own
// kind is searched, and a pool that is not there yet frees the slot just as a missing reward does,
// so call it once the configuration has arrived.
const PoolReward* slotReward(Selection& record) {
    if (!record.id) return nullptr;
    const auto* pool = poolOfKind(record.kind.value_or(0));
    // Without a pool the iterator is a mere placeholder, and the test below checks the pool first
    // so that it is never compared.
    const auto it = pool ? pool->find(*record.id) : std::map<int, PoolReward>::const_iterator{};
    if (pool && it != pool->end()) return &it->second;
    // A reward the pools do not hold cannot be drawn: the slot is free again.
    record.id.reset();
    record.kind.reset();
    return nullptr;
}

// Hides all parts first and then shows those the reward needs, so a slot drawn before keeps
// nothing of its old reward. A reward without display data leaves the cell as empty as no reward
// does.
void drawReward(QKWidget& cell, std::string_view frame, std::string_view count, const PoolReward* reward) {
    for (std::string_view name : {frame, std::string_view("img_icon"), count, std::string_view("img_jipin"),
                                  std::string_view("img_jingpin"), std::string_view("img_suipian")})
        show(cell, name, false);
    if (!reward) return;
    const auto shown = data::getReward({reward->type, reward->itemId, reward->record.num.value_or(0)});
    if (!shown) return;
    const int quality = shown->quality.value_or(1);
    if (auto* button = kit::part<QKButton>(cell, frame)) {
        button->setTextureNormal(data::GetColorIconByQuality(quality));
        button->setVisible(true);
    }
    if (auto* icon = kit::part<QKImage>(cell, "img_icon")) {
        icon->setTexture(shown->path.value_or(""));
        icon->setVisible(true);
    }
    if (auto* number = kit::part<QKLabel>(cell, count)) {
        number->setText(std::to_string(reward->record.num.value_or(0)));
        number->setVisible(true);
    }
    // A reward whose record has no kind gets the fine badge.
    show(cell, reward->record.kind == LangHuanManager::PoolType_Treasures ? "img_jipin" : "img_jingpin", true);
    if (fragment(reward->itemId))
        if (auto* mark = kit::part<QKImage>(cell, "img_suipian")) {
            // The mark follows the quality of the frame: quality 4 takes "s4.png".
            mark->setTexture("ui_new/common/icon_bg/s" + std::to_string(quality) + ".png");
            mark->setVisible(true);
        }
}

// --- the pools' grids ------------------------------------------------------------------------------------------

PoolGrids::PoolGrids(BaseLayer& screen) : screen_(&screen) {
    QKWidget* cell = screen.find(std::string("panel_jipin.") + kTemplate);
    template_ = std::dynamic_pointer_cast<QKWidget>(cell->shared());
    // The template's place from its grid's top left corner, which every grid keeps whatever its height.
    origin_ = {cell->getPosition().x, screen.find("panel_jipin")->getSize().height - cell->getPosition().y};
    // Comes last: the shared pointer above keeps the cell alive, and its place had to be read
    // against the grid it stood in.
    cell->removeFromParent();
}

// A default-built PoolGrids has no screen and gives null here, which makes drawing do nothing and
// the lookups come back empty.
QKWidget* PoolGrids::grid(int kind) const { return screen_ ? screen_->find(gridName(kind)) : nullptr; }

void PoolGrids::draw(int kind, const CellHook& hook) {
    QKWidget* panel = grid(kind);
    if (!panel || !template_) return;
    // The old cells go before the pool is looked at, so a missing pool leaves the grid empty. Cell
    // pointers obtained earlier end here.
    panel->removeAllChildren();
    const auto* pool = the<LangHuanManager>().getRewardPool(kind);
    if (!pool) return;
    int i = 0;
    for (const auto& [id, reward] : *pool) {
        auto cell = template_->clone();
        // The tag is how cellOf finds the cell again.
        cell->setTag(id);
        cell->setVisible(true);
        cell->setPosition({origin_.x + kStepX * float(i % LangHuanManager::PoolCol),
                           panel->getSize().height - origin_.y - kStepY * float(i / LangHuanManager::PoolCol)});
        panel->addChild(cell);
        drawReward(*cell, "bg_icon", "txt_num", &reward);
        // Runs after the reward is drawn, so what the hook shows or marks is not hidden again by
        // drawReward.
        if (hook) hook(*cell, reward);
        ++i;
    }
}

// The grid owns the cell returned, so the pointer holds until the next draw of that kind.
QKWidget* PoolGrids::cellOf(int kind, int rewardId) const {
    QKWidget* panel = grid(kind);
    if (!panel) return nullptr;
    for (const auto& child : panel->getChildren())
        if (child->getTag() == rewardId) return dynamic_cast<QKWidget*>(child.get());
    return nullptr;
}

int PoolGrids::cells(int kind) const {
    QKWidget* panel = grid(kind);
    return panel ? int(panel->getChildren().size()) : 0;
}

}  // namespace nf::prayer_wheel

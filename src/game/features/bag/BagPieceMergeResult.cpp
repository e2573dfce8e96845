/*
 * Plays the popup in two stages: the start effect runs under a one-shot timer, then the result
 * effect appears with the item's frame, icon and name. The frame stays hidden through the first
 * stage but gives both effects their position. What is drawn comes from the item table by id, so
 * the bag need not hold the item.
 */
#include "game/features/bag/BagPieceMergeResult.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {
ScreenRegistration<BagPieceMergeResult> bagPieceMergeResultRegistration{std::string(BagPieceMergeResult::kPath)};
// Both effects get this low z, so that the frame, icon and name are drawn over them.
constexpr int kBehind = -100;
constexpr float kStartRise = 50, kResultRise = 100;
constexpr const char* kStartName = "merge_start";
}  // namespace

BagPieceMergeResult::BagPieceMergeResult(int itemId) : BaseLayer(std::string(kLayout)), itemId_(itemId) {
    setClassName("BagPieceMergeResult");
    setName("BagPieceMergeResult");
}

void BagPieceMergeResult::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    play_zhaomu_chouquxiahun();
    find("img_quality_bg")->setVisible(false);
    PlayStartEffect();
}

void BagPieceMergeResult::registerEvents() {
    onClick("panel_effect", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void BagPieceMergeResult::PlayStartEffect() {
    auto* frame = find("img_quality_bg");
    // The effect is placed relative to the frame's layout position, which is still unchanged at
    // this point.
    const Vec2 at = frame->getPosition() + Vec2{0, kStartRise};
    if (!kit::EffectPlayer::play(*ui(), kStartEffect, {.at = at, .z = kBehind, .loop = false, .name = kStartName}))
        return;
    // The timer fires once, after 18 * 1000 / 24 = 750 ms. The start effect is stopped by its name
    // before the result is built, so the two don't overlap.
    addTimer(kStartMs, 1, [this](double) {
        kit::EffectPlayer::stop(*ui(), kStartName);
        PlayResultEffect();
    });
}

void BagPieceMergeResult::PlayResultEffect() {
    const auto* row = data::ItemData().objectByID(itemId_);
    // An id without a table row shows no result, and the popup waits for the tap that closes it.
    if (!row) return;
    auto* frame = find<QKImage>("img_quality_bg");
    const Vec2 at = frame->getPosition() + Vec2{0, kResultRise};
    if (!kit::EffectPlayer::play(*ui(), kResultEffect, {.at = at, .z = kBehind})) return;
    // The frame itself moves up by kResultRise to sit on the light. A second call would start from
    // the moved position and raise it by another 100.
    frame->setPosition(at);
    frame->setVisible(true);
    auto* name = find<QKLabel>("txt_name");
    name->setText(row->name);
    name->setFontFillColor(data::GetColorByQuality(row->quality));
    name->setVisible(true);
    auto* icon = find<QKImage>("img_icon");
    // A head frame has no icon of its own here: the icon is emptied, the border takes the fixed
    // quality 5, and the frame picture is added from the row's usable value.
    if (row->itemType() == data::EnumGameItemType::HeadPicFrame) {
        icon->setTexture("");
        frame->setTexture(data::GetColorIconByQuality(kHeadFrameQuality));
        kit::addFrameImg(*frame, row->usable);
        return;
    }
    icon->setTexture(row->GetPath());
    frame->setTexture(data::GetColorIconByQuality(row->quality));
    kit::addFrameImg(*frame, std::nullopt, false);
}

void BagPieceMergeResult::open(int itemId) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<BagPieceMergeResult>(itemId), LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::bag

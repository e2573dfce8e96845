/*
 * Draws the two mine holes from the manager's records and keeps them up to date. A redraw goes
 * through refresh, which draws both holes and then picks the sound from the statuses just stored.
 * Between redraws a timer counts down once a second and, when a mine ends, asks the server for new
 * data and redraws that hole as finished without waiting for the answer. The status_ array links
 * these paths: drawMine writes it, the sound reads it, and the timer uses it to send its request
 * once. Taps only send requests or open other screens; they change no record here.
 */
#include "game/features/mines/MiningItem.h"

#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/mines/ChooseMineralLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mines.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

// The button swings 30 above and 30 below its place, each move taking 0.8 seconds, so a full swing
// takes 1.6.
constexpr float kBob = 30, kBobSeconds = 0.8f;
constexpr float kLightScale = 0.3f;
// Values of the first field of a resource entry. For goods the second field decides the icon as
// well.
constexpr int kCoin = 3, kSycee = 4, kGoods = 1;

// The layout numbers its widgets by hole, from 1: "btn_caikuang" and hole 2 give "btn_caikuang2".
std::string holeName(std::string_view name, int hole) { return std::string(name) + std::to_string(hole); }

}  // namespace

/// The icon of a resource entry ("kind,goods,amount"); empty keeps the layout's.
std::string resourceIcon(int kind, int goods) {
    if (kind == kCoin) return "ui_new/common/xx_tongbi_icon.png";
    if (kind == kSycee) return "ui_new/common/yuanbao2.png";
    if (kind == kGoods && goods == 30021) return "ui_new/smithy/intensify_stone_s.png";
    if (kind == kGoods && goods == 40039) return "ui_new/common/xx_baoshi_icon.png";
    if (kind == kGoods && goods == 40040) return "ui_new/common/xx_baoshi1_icon.png";
    return {};
}

// "3,0,500&1,30021,2" gives {3, 0, 500} and {1, 30021, 2}, all still as text. An entry of fewer
// than three fields is dropped, and fields after the third are ignored.
std::vector<std::array<std::string, 3>> resourceEntries(const std::string& text) {
    std::vector<std::array<std::string, 3>> out;
    if (text.empty() || text == "0") return out;
    for (const auto& entry : data::stringToTable(text, "&")) {
        const auto parts = data::stringToTable(entry, ",");
        if (parts.size() >= 3) out.push_back({parts[0], parts[1], parts[2]});
    }
    return out;
}

// The end is in milliseconds and rounded up to seconds: 1500200 becomes 1501, so the hole is still
// mining at 1500 and finished at 1501. A mining record without an end counts as ended at 0. The
// record itself is not changed.
int drawnStatus(const s2c::MineRecord& record, double now) {
    const int status = record.status.value_or(kIdle);
    if (status == kMining && std::ceil(double(record.endTime.value_or(0)) / 1000) <= now) return kFinished;
    return status;
}

MiningItem::MiningItem() : BaseLayer(std::string(kLayout)) { setClassName("MiningItem"); }

void MiningItem::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int hole = 1; hole <= 2; ++hole) {
        kit::setLabelText(find(holeName("bg_kaicaishijian", hole) + ".txt_time"), "00:00:00");
        // The start buttons bob up and down for ever.
        auto* button = find(holeName("btn_caikuang", hole));
        // Read before the action starts. Both moves go to absolute points around this place, so
        // the button does not drift however long it runs.
        const Vec2 at = button->getPosition();
        button->runAction(std::make_shared<engine::RepeatForever>(
            std::make_shared<engine::Sequence>(std::vector<engine::FiniteActionPtr>{
                std::make_shared<engine::MoveTo>(kBobSeconds, Vec2{at.x, at.y + kBob}),
                std::make_shared<engine::MoveTo>(kBobSeconds, Vec2{at.x, at.y - kBob})})));
    }
    // Called once directly so that the countdown does not show zeros until the first tick. It may
    // already redraw a hole, so the layout must be built by now.
    refreshCdTime();
    timeId_ = addTimer(data::kMsPerSecond, Timers::kForever, {}, [this](double) { refreshCdTime(); });
}

void MiningItem::registerEvents() {
    for (int hole = 1; hole <= 2; ++hole) {
        onClick(holeName("btn_caikuang", hole), [this, hole] { start(hole); });
        onClick(holeName("btn_shouhuo", hole), [hole] { the<MiningManager>().requestGetMineReward(hole); });
        // Reacts only while the hole is mining, since drawMine switches the panel's touch off in
        // the other states.
        onClick(holeName("panel", hole), [hole] { the<MiningManager>().showOwnMiningformation(hole); });
    }
    onClick("btn_suo", [] {
        auto& mining = the<MiningManager>();
        const int level = mining.getMineTwoUnlockLevel();
        // The level is compared at the tap, not when the page is drawn, so a level gained
        // meanwhile counts at once.
        if (the<model::MainPlayer>().getLevel() >= level)
            mining.requestUnlockMine();
        else
            toastMessage(data::stringUtils::format(data::text("common_level_unlock"), level).value_or(""));
    });
}

// Can run twice, through stopPage and again when the layer is removed: resetting the id keeps the
// timer from being removed a second time.
void MiningItem::removeEvents() {
    the<MiningManager>().stopMiningLoop();
    if (timeId_) the<Director>().removeTimer(*timeId_);
    timeId_.reset();
    BaseLayer::removeEvents();
}

void MiningItem::stopPage() {
    removeEvents();
    the<MiningManager>().stopMiningSound();
}

void MiningItem::onShow() {
    BaseLayer::onShow();
    refresh();
}

void MiningItem::setData() { refresh(); }

// The order matters: addplayEffect reads the statuses that the two drawMine calls store.
void MiningItem::refresh() {
    drawMine(1);
    drawMine(2);
    addplayEffect();
}

// Only an idle hole with a record goes on to the chooser. The server's own status is tested here,
// not the drawn one.
void MiningItem::start(int hole) {
    const auto* record = the<MiningManager>().mineRecord(hole);
    if (!record || record->status.value_or(kIdle) != kIdle) return;
    auto& chooser = the<AlertManager>().addLayerToQueueAndCacheByFile(kChooseMineralPath);
    // The chooser learns its hole before show() is called, so it does not come up without one.
    if (auto* choose = dynamic_cast<ChooseMineralLayer*>(&chooser)) choose->loadData(hole);
    the<AlertManager>().show();
}

void MiningItem::drawMine(int hole) {
    auto& mining = the<MiningManager>();
    const auto* record = mining.mineRecord(hole);
    auto* startButton = find(holeName("btn_caikuang", hole));
    auto* countdown = find(holeName("bg_kaicaishijian", hole));
    auto* harvest = find<QKButton>(holeName("btn_shouhuo", hole));
    auto* tips = find(holeName("bg_tips", hole));
    auto* area = find(holeName("panel", hole));
    auto* robbery = find(holeName("Panel_jiekuangxinxi", hole));
    auto* ground = find("bg");
    // Every draw starts from the same state, with the four main widgets visible, panels hidden and
    // effects stopped. The branches below then only hide or start what their status needs, and
    // nothing of the previous status is left over.
    for (auto* w : {startButton, countdown, static_cast<QKWidget*>(harvest), tips}) w->setVisible(true);
    area->setVisible(false);
    area->setTouchEnabled(false);
    robbery->setVisible(false);
    // The effects carry the hole's number in their names, so stopping one hole's light leaves the
    // other's running.
    const std::string door = holeName("doorlight", hole), light = holeName("harvestlight", hole);
    kit::EffectPlayer::stop(*ground, door);
    if (auto* parent = dynamic_cast<QKWidget*>(harvest->getParent())) kit::EffectPlayer::stop(*parent, light);

    const int type = record ? record->type.value_or(0) : 0;
    int drawn = kIdle;
    if (record && type != 0) {
        drawn = drawnStatus(*record, the<model::MainPlayer>().getNowtime());
        bool robbed = record->robStatus.value_or(0) != 0;
        if (drawn == kIdle) {
            countdown->setVisible(false);
            harvest->setVisible(false);
            mining.setMineStauts(hole, kIdle, 0);
            // An idle hole shows no robbery, even if its record still carries a rob status.
            robbed = false;
        } else if (drawn == kMining) {
            startButton->setVisible(false);
            harvest->setVisible(false);
            kit::EffectPlayer::play(*ground, "effect/doorlight.xml",
                                    {.at = harvest->getPosition(), .index = hole - 1, .name = door});
            // The end is passed on in milliseconds, as the record has it; the other two statuses
            // pass 0.
            mining.setMineStauts(hole, kMining, record->endTime.value_or(0));
            tips->setVisible(false);
            area->setVisible(true);
            area->setTouchEnabled(true);
        } else {
            startButton->setVisible(false);
            countdown->setVisible(false);
            if (auto* parent = dynamic_cast<QKWidget*>(harvest->getParent()))
                kit::EffectPlayer::play(*parent, "level_up_light",
                                        {.at = harvest->getPosition(), .scale = kLightScale, .name = light});
            mining.setMineStauts(hole, kFinished, 0);
            tips->setVisible(false);
            // The output waiting at the harvest.
            const auto entries = resourceEntries(record->rewardResource.value_or(""));
            // The harvest has two boxes. With one entry the second box is hidden, and a third
            // entry would not be drawn.
            for (int i = 1; i <= 2; ++i) {
                auto* box = find(holeName("btn_shouhuo", hole) + (i == 1 ? ".bg_changchu" : ".bg_changchu2"));
                box->setVisible(i <= int(entries.size()));
                if (i > int(entries.size())) continue;
                const auto& e = entries[std::size_t(i - 1)];
                kit::setLabelText(kit::part(*box, "txt_changchu"), e[2]);
                const auto icon = resourceIcon(std::atoi(e[0].c_str()), std::atoi(e[1].c_str()));
                // An unknown resource gives an empty icon name, and the box then keeps the picture
                // it has.
                if (auto* image = kit::part<QKImage>(*box, "img_tongbi"); image && !icon.empty())
                    image->setTexture(icon);
            }
        }
        if (robbed) drawRobbery(hole, *record);
        // The second hole's pictures follow the first's at an offset of 4: type 2 is img_ks2 for
        // hole 1 and img_ks6 for hole 2.
        harvest->setTextureNormal("ui_new/mining/img_ks" + std::to_string(hole == 1 ? type : type + 4) + ".png");
    }
    status_[std::size_t(hole - 1)] = drawn;
    // Comes after the general drawing because a locked hole, with no record or type 0, overrides
    // it: the widgets made visible above are hidden again and the lock is shown.
    if (hole == 2) {
        find("btn_suo")->setVisible(false);
        find("bg_jiwsuosm")->setVisible(false);
        find("txt_jiesuoshuoming")->setVisible(false);
        // The hint over a locked hole says it is shut: "idle, tap to mine" stood over its padlock.
        kit::setLabelText(tips, data::text(type == 0 ? "Mining_tips_locked" : "Mining_tips_idle"));
        if (type == 0) {
            for (auto* w : {startButton, countdown, robbery, static_cast<QKWidget*>(harvest)}) w->setVisible(false);
            find("btn_suo")->setVisible(true);
            find("txt_jiesuoshuoming")->setVisible(true);
            // Once the player's level allows it, the lock only waits for a tap: the level to reach would read as a
            // hole still out of reach.
            const int level = mining.getMineTwoUnlockLevel();
            kit::setLabelText(find("txt_jiesuoshuoming"),
                              the<model::MainPlayer>().getLevel() >= level
                                  ? data::text("Mining_tap_to_unlock")
                                  : data::stringUtils::format(data::text("common_level_unlock"), level).value_or(""));
        }
    }
}

// Called only for a hole that is mining or finished and has a rob status. The robber and the loss
// are drawn independently, so either may be absent.
void MiningItem::drawRobbery(int hole, const s2c::MineRecord& record) {
    auto* panel = find(holeName("Panel_jiekuangxinxi", hole));
    panel->setVisible(true);
    kit::part(*panel, "bg_huifang")->setVisible(false);
    kit::part(*panel, "bg_jiede2")->setVisible(false);
    auto* info = kit::part(*panel, "bg_roleinfo");
    info->setVisible(false);
    if (const auto& robber = record.robInfo) {
        // A robber without a head of his own shows his profession's; the record stays as the server sent it.
        const int icon = robber->icon.value_or(0) > 0 ? *robber->icon : robber->profession.value_or(0);
        if (auto* slot = kit::part(*info, "bg_touxiang")) {
            slot->removeAllChildren();
            kit::PlayerHeadInfo head{.icon = kit::PlayerHead::heroHead(icon), .frameId = robber->headPicFrame};
            // Only a robber with an icon of his own hands his id and server to the head; the
            // profession's picture goes without them.
            if (robber->icon.value_or(0) > 0) {
                head.playerId = robber->playerId;
                head.showType = 5;
                head.serverId = robber->serverId;
            }
            auto node = kit::PlayerHead::create(head);
            node->setScale(0.6f);
            slot->addChild(node);
        }
        kit::setLabelText(kit::part(*info, "txt_name"),
                          "S" + std::to_string(robber->serverId.value_or(0)) + robber->name.value_or(""));
        kit::setLabelText(kit::part(*info, "txt_zhandouli"), std::to_string(robber->power.value_or(0)));
        info->setVisible(true);
    }
    const auto entries = resourceEntries(record.robResource.value_or(""));
    // The panel has two boxes for the loss, so entries after the second are not shown.
    for (int i = 1; i <= 2 && i <= int(entries.size()); ++i) {
        auto* box = kit::part(*panel, i == 1 ? "bg_jiede" : "bg_jiede2");
        box->setVisible(true);
        const auto& e = entries[std::size_t(i - 1)];
        kit::setLabelText(kit::part(*box, "txt_tongbi"), e[2]);
        const auto icon = resourceIcon(std::atoi(e[0].c_str()), std::atoi(e[1].c_str()));
        if (auto* image = kit::part<QKImage>(*box, "img_tongbi"); image && !icon.empty()) image->setTexture(icon);
    }
}

// Works from the server's status, not the drawn one. An end of 1500200 counts as second 1501, so
// at 1490 the label shows 11 seconds left.
void MiningItem::refreshCdTime() {
    auto& mining = the<MiningManager>();
    const double now = the<model::MainPlayer>().getNowtime();
    for (int hole = 1; hole <= 2; ++hole) {
        const auto* record = mining.mineRecord(hole);
        if (!record || record->status.value_or(kIdle) != kMining) continue;
        const long long remaining = (long long)(std::ceil(double(record->endTime.value_or(0)) / 1000) - now);
        auto* label = find(holeName("bg_kaicaishijian", hole) + ".txt_time");
        if (remaining > 0) {
            kit::setLabelText(label, data::clockText(double(remaining)));
            continue;
        }
        kit::setLabelText(label, "00:00:00");
        // One request per end.
        if (status_[std::size_t(hole - 1)] == kMining) {
            // Setting the status to finished stops the next ticks from asking again while the
            // record still says mining. The request has to come before drawMine, which overwrites
            // the status.
            mining.requestMiningInfo();
            status_[std::size_t(hole - 1)] = kFinished;
        }
        // Until a new record arrives this runs on each tick, and drawMine shows the hole as
        // finished through drawnStatus.
        drawMine(hole);
    }
}

void MiningItem::addplayEffect() {
    auto& mining = the<MiningManager>();
    if (mining.getPage() != 2) return;
    // The running sound stops before a new choice, so repeated refreshes do not pile up sounds,
    // and two finished holes end in silence.
    mining.stopMiningSound();
    // One mining hole is enough for the repeating sound. With one hole idle and the other
    // finished, the sound is started without the loop.
    const bool mined = status_[0] == kMining || status_[1] == kMining;
    if (mined) {
        mining.playMiningSound();
        mining.startMiningLoop();
    } else if (status_[0] == kIdle || status_[1] == kIdle) {
        mining.playMiningSound();
    }
}

}  // namespace nf::mines

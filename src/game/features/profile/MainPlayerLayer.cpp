/*
 * Fills the player's record popup from the MainPlayer model and sends its buttons on to the
 * managers and popups that do the work. onShow redraws everything; while the popup is open, a
 * change of challenge times redraws the counters, a change of head frame redraws the frame, and a
 * timer redraws the counters once a second. The timer's id in timer_ is shared by refreshBaseUI,
 * which starts it, and removeEvents, which forgets it. The line-up and head frame managers may be
 * absent when the popup is drawn, and then count as zero or as no mark.
 */
#include "game/features/profile/MainPlayerLayer.h"

#include "engine/Utf8.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/TuhaoPopLayer.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/profile/ChangeIconLayer.h"
#include "game/features/profile/HeadPicFrameLayer.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::profile {

namespace {
ScreenRegistration<MainPlayerLayer> mainPlayerLayerRegistration{std::string(MainPlayerLayer::kPath)};

constexpr double kPlayerTickMs = 1000;
constexpr int kFullBar = 100;
constexpr int kNewVipFrom = 16, kVipEffectTo = 18;
constexpr float kVipEffectScale = 0.8f;
constexpr Vec2 kFrameRedPointOffset{10, 0};
// The poster's title column: the seal stands this share of a character under it, and the column and the seal end
// this share of the poster's height above its foot.
constexpr float kSealGapShare = 0.25f, kPosterMargin = 0.06f;
// Entry n - 1 belongs to the widget img_point_n and to line n of the MainPlayerLayer_counters
// texts, so a change of order here has to be made in all three.
constexpr data::EnumRecoverableResType kCounters[MainPlayerLayer::kCounterRows] = {
    data::EnumRecoverableResType::PUSH_MAP, data::EnumRecoverableResType::QUNHAO, data::EnumRecoverableResType::CLIMB};

// When the formatting yields nothing the result is an empty string, so the label goes blank.
std::string formatted(std::string_view key, auto... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

std::string vipEffectName(int vip) { return "vip_" + std::to_string(vip); }
}  // namespace

MainPlayerLayer::MainPlayerLayer() : BaseLayer(std::string(kLayout)) { setClassName("MainPlayerLayer"); }

void MainPlayerLayer::open() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void MainPlayerLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("img_point_4")->setVisible(false);
    // Rows count from 1, both in the widget names and in the text list. The fourth point, hidden
    // above, has no counter behind it.
    for (int row = 1; row <= kCounterRows; ++row)
        find<QKLabel>("img_point_" + std::to_string(row) + ".txt_what")
            ->setText(data::textListAt("MainPlayerLayer_counters", row));
}

void MainPlayerLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_rename", [] { the<connection::CommonManager>().showReNameLayer(); });
    onClick("btn_shezhi", [] { the<settings::SettingManager>().showSettingLayer(); });
    onClick("btn_genhuanzhujue", [] { the<settings::SettingManager>().showZhuanhuanLayer(); });
    onClick("btn_genhuantouxiang", [] { ChangeIconLayer::open(); });
    onClick("btn_genhuanbiankuang-Copy1", [] {
        the<HeadPicFrameManager>().OpenChangeIconLayer();
        HeadPicFrameLayer::open();
    });
    onClick("btn_VIPtequan", [this] { onVipTequanClickHandle(); });
    for (const char* name : {"btn_rename", "btn_shezhi", "btn_genhuanzhujue", "btn_genhuantouxiang",
                             "btn_genhuanbiankuang-Copy1", "btn_VIPtequan"})
        find(name)->setClickScaleEnabled(true);
    listen(model::MainPlayer::ChallengeTimesChange, [this](int) { refreshBaseUI(); });
    listen(HeadPicFrameManager::Change_Frame, [this](int) { refreshFrame(); });
}

void MainPlayerLayer::removeEvents() {
    BaseLayer::removeEvents();  // the scope ends both listeners and the countdown timer
    // The id has to go with the timer it named: refreshBaseUI starts a timer only while timer_ is
    // empty, so a leftover id would keep the countdown from running again after the next
    // registration.
    timer_.reset();
}

void MainPlayerLayer::onShow() {
    BaseLayer::onShow();
    refreshBaseUI();
    refreshUI();
    refreshTiemsUI();
}

void MainPlayerLayer::refreshBaseUI() {
    refreshTiemsUI();
    // At most one timer runs. Each show and each ChallengeTimesChange comes through here, and
    // without the test every one of them would add another.
    if (!timer_) timer_ = addTimer(kPlayerTickMs, Timers::kForever, nullptr, [this](double) { refreshTiemsUI(); });
}

void MainPlayerLayer::refreshUI() {
    if (!isShow) return;
    auto& player = the<model::MainPlayer>();
    const int vip = player.getVipLevel();
    refreshVip(vip);
    find<QKLabel>("txt_sycee")->setText(static_cast<double>(player.getSycee()));
    find<QKLabel>("txt_coin")->setText(static_cast<double>(player.getCoin()));
    find<QKLabel>("txt_zhenqi")->setText(static_cast<double>(player.getZhenqi()));
    // For a profession outside the protagonist table the picture stays as it is.
    if (data::ProtagonistData().IsMainPlayer(player.getProfession()))
        find<QKImage>("img_icon")
            ->setTexture("ui_new/team/team_role_" + std::to_string(player.getProfession()) + ".png");
    find<QKImage>("Image_MainPlayerLayer_1.img_head")->setTexture(player.getIconPath());
    refreshFrame();
    find<QKLabel>("Label_MainPlayerLayer_1")->setText(std::to_string(player.getPlayerId()));
    find<QKLabel>("txt_name")->setText(player.getPlayerName());
    refreshPoster(player.getPlayerName());
    const int level = player.getLevel();
    find<QKLabel>("txt_level")->setText(formatted("MainPlayerLayer_level_text", level));
    // Without a line-up manager the power shows 0 and the line-up's size 0 of 0.
    auto* lineup = Game::current().find<lineup::StrategyManager>();
    find<QKLabel>("txt_power")->setText(lineup ? static_cast<double>(lineup->getPower()) : 0);
    const auto expMax = player.getExpMax();
    auto* bar = find<QKLoadingBar>("bar_exp");
    // An expMax of 0 marks the top level: the text says so and the bar is full. The test also
    // keeps the division below from a zero divisor.
    if (expMax == 0) {
        find<QKLabel>("txt_exp")->setText(data::text("common_max_level"));
        bar->setPercent(kFullBar);
    } else {
        find<QKLabel>("txt_exp")->setText(std::to_string(player.getExpCur()) + "/" + std::to_string(expMax));
        // The division is done in double before scaling: 150 of 600 gives 0.25 and so 25 percent,
        // where whole numbers would give 0.
        bar->setPercent(
            static_cast<float>(static_cast<double>(player.getExpCur()) / static_cast<double>(expMax) * kFullBar));
    }
    find<QKLabel>("txt_role_max")
        ->setText(formatted("common_person", lineup ? lineup->getFightRoleNum() : 0, lineup ? lineup->getMaxNum() : 0));
    const auto& constants = data::ConstantData();
    // This cap and the next are a constant multiple of the level: a multiple of 2 at level 30
    // shows 60.
    find<QKLabel>("txt_equip_max")
        ->setText(formatted("common_equip_max", constants.getValue("Equip.StrengthenMax.Multiple") * level));
    find<QKLabel>("txt_level_max")
        ->setText(formatted("common_player_max", constants.getValue("Role.LevelMax.Multiple") * level));
    const auto* frames = Game::current().find<HeadPicFrameManager>();
    setRedPoint(*find("btn_genhuanbiankuang-Copy1"), frames && frames->haveFirstGetFrame(), "haveFirstGetFrame",
                kFrameRedPointOffset);
}

void MainPlayerLayer::refreshPoster(const std::string& name) {
    // The title stands as a poster's brush title does: a character a line, from the layout's place down, at most the
    // layout's size, smaller for a longer name, so that the column and the seal under it end inside the poster.
    auto* poster = find("img_icon");
    auto* title = find<QKLabel>("img_icon.txt_poster_name");
    auto* seal = find("img_icon.img_poster_seal");
    // The name is split by code points, since a line break put between the bytes of one character
    // would spoil it.
    const auto letters = engine::decodeUtf8(name);
    std::string column;
    // The break goes before each character but the first, so "ABC" becomes three lines with no
    // empty fourth one adding to the height measured below.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) column += '\n';
        engine::appendUtf8(column, letters[i]);
    }
    // Taken once, before the first change of size. Read again later it could be an already reduced
    // size, and the title would shrink further with each refresh.
    if (!titleSize_) titleSize_ = title->getFontSize();
    const float sealGap = *titleSize_ * kSealGapShare;
    // The height left for column and gap. With the title at 400, a poster 500 high and a seal 40
    // high, it is 400 - 30 - 40 = 330.
    const float room = title->getPositionY() - poster->getSize().height * kPosterMargin - seal->getSize().height;
    // The column is measured at the full size, so a short name after a long one grows back.
    title->setFontSize(*titleSize_);
    title->setText(column);
    // Column and gap shrink by the same factor. At size 40 the gap is 10; a column of 430 makes
    // 440 against a room of 330, so the size becomes 30 and the two together come to about 330.
    if (const float tall = title->getSize().height + sealGap; tall > room)
        title->setFontSize(*titleSize_ * room / tall);
    seal->setVisible(!letters.empty());
    // The gap is worked out from the size now in use, not from titleSize_, so that it has shrunk
    // with the column.
    seal->setPositionY(title->getPositionY() - title->getSize().height - title->getFontSize() * kSealGapShare);
}

// The level picks the widgets: 0 hides all three, 12 shows img_vip with its text, 17 shows img_vip
// and img_new_vip without the text and plays vip_17, and 19 shows the same two without an effect.
void MainPlayerLayer::refreshVip(int vip) {
    find("btn_VIPtequan")->setVisible(false);  // the declaration is offered elsewhere
    auto* badge = find<QKImage>("img_vip");
    auto* text = find<QKLabel>("txt_vip");
    auto* newBadge = find<QKImage>("img_new_vip");
    badge->setVisible(vip > 0);
    text->setVisible(vip > 0 && vip < kNewVipFrom);
    newBadge->setVisible(vip >= kNewVipFrom);
    if (vip > 0) text->setText(formatted("MainPlayerLayer_vip_text", vip));
    // Every effect of the range is stopped first, because the badge may still carry one from an
    // earlier refresh, perhaps for a different level.
    for (int level = kNewVipFrom; level <= kVipEffectTo; ++level)
        kit::EffectPlayer::stop(*newBadge, vipEffectName(level));
    if (vip >= kNewVipFrom && vip <= kVipEffectTo) {
        const auto size = newBadge->getContentSize();
        kit::EffectPlayer::play(*newBadge, vipEffectName(vip),
                                {.at = {size.width / 2, size.height / 2}, .z = 1, .scale = kVipEffectScale});
    }
}

void MainPlayerLayer::refreshFrame() {
    if (auto* head = findOptional<QKImage>("Image_MainPlayerLayer_1.img_head"))
        kit::addFrameImg(*head, the<model::MainPlayer>().getHeadPicFrameId());
}

void MainPlayerLayer::refreshTiemsUI() {
    const auto& player = the<model::MainPlayer>();
    for (int row = 1; row <= kCounterRows; ++row) {
        const std::string path = "img_point_" + std::to_string(row);
        auto* value = find<QKLabel>(path + ".txt_value");
        auto* time = find<QKLabel>(path + ".txt_time");
        const model::RecoverableResRecord* record = player.GetChallengeTimesInfo(kCounters[row - 1]);
        const int left = record ? record->getLeftChallengeTimes() : 0;
        value->setText(std::to_string(left));
        // A countdown shows only while something is recovering: the record has a timer, that timer
        // has time left, and the counter is below its maximum. A full or missing counter shows its
        // number alone.
        const bool counting = record && record->cdLeaveTimeOjb && record->cdLeaveTimeOjb->getOneRecoverTime() > 0 &&
                              left < record->maxValue;
        time->setVisible(counting);
        if (counting) time->setText(record->cdLeaveTimeOjb->getOneRecoverTimeString());
    }
}

void MainPlayerLayer::onVipTequanClickHandle() {
    auto& common = the<connection::CommonManager>();
    // Players who fail this test get a message and no input popup.
    if (!common.isTuhao()) return (void)toastMessage(data::text("common_vip_not_tuhao1"));
    connection::TuhaoOptions options;
    options.MaxLength = kMaxDeclaration;
    options.title = data::text("mainPlayerLayer_tuhao_xuanyan");
    common.showTuhaoPopLayer(
        [](const std::string& text) {
            // Name and VIP level are read when the text is confirmed, not when the popup opens, so
            // the notice carries the current ones.
            const auto& player = the<model::MainPlayer>();
            openFeature<chat::NotifyManager>("chat", [&](auto& notices) {
                notices.addTuhaoChatNotify(player.getPlayerName(), text, player.getVipLevel());
            });
        },
        [] {}, options);
}

}  // namespace nf::profile

#include "game/features/profile/MainLevelUpLayer.h"

#include <algorithm>
#include <charconv>

#include "engine/ActionProperty.h"
#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/TownTables.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::profile {

namespace {
ScreenRegistration<MainLevelUpLayer> mainLevelUpLayerRegistration{std::string(MainLevelUpLayer::kPath)};

constexpr std::string_view kPutRole = "put_role", kShowInfo = "show_info";
// A skip jumps each animation to this frame, past the end of both.
constexpr double kSkipFrame = 100;
constexpr double kButtonFadeSeconds = 0.8;
constexpr int kLevelUpShare = 2;
// The landing light's update at which the sparks start.
constexpr int kSparksAtUpdate = 13;
// The effects at the hero's feet (the portrait's lower rim): the landing ring and the sparks spread wider than the
// frame beneath it, the light rising once over the hero is of his size, and the looping light behind the frame ends
// by its top. The ones beneath stand behind the portrait.
constexpr float kGroundScale = 1.2f, kSparksScale = 1.0f, kRiseScale = 0.6f, kLightScale = 0.95f;
// Their layers, landing, sparks and rise in this order; below 0 is behind the portrait.
constexpr int kLandingZ = -2, kSparksZ = -1, kRiseZ = 3;
// Unlock lines without a colour of their own: a readable green on the paper.
constexpr Color3 kUnlockGreen{40, 150, 60};

std::optional<Color3> parseColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Color3{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value)};
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const auto bar = text.find('|', from);
        out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

LayoutAnimation* animationOf(const BaseLayer& layer) { return layer.ui() ? LayoutAnimation::of(*layer.ui()) : nullptr; }

void showValues(QKWidget& row, double before, double after) {
    if (auto* old = dynamic_cast<QKLabel*>(row.getChildByName("txt_old"))) old->setText(before);
    if (auto* now = dynamic_cast<QKLabel*>(row.getChildByName("txt_new"))) now->setText(after);
}

void fadeIn(QKWidget& widget) {
    widget.setVisible(true);
    widget.setOpacity(0);
    widget.runAction(std::make_shared<engine::FadeIn>(kButtonFadeSeconds));
}
}  // namespace

LevelUnlocks levelUnlocks(int oldLevel, int newLevel) {
    std::string text;
    Color3 color = kUnlockGreen;
    for (int level = oldLevel + 1; level <= newLevel; ++level)
        for (const data::OpenRow& row : data::OpenData()) {
            if (row.level != level) continue;
            if (!row.openfunction.empty()) text += (text.empty() ? "" : "|") + row.openfunction;
            if (const auto c = parseColor(row.color)) color = *c;
        }
    return {text.empty() ? std::vector<std::string>{} : split(text), color};
}

MainLevelUpLayer::MainLevelUpLayer() : BaseLayer(std::string(kLayout)) { setClassName("MainLevelUpLayer"); }

MainLevelUpLayer& MainLevelUpLayer::open(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<MainLevelUpLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    layer.loadData(record);
    alerts.show();
    return layer;
}

void MainLevelUpLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    isCanNotClose = true;  // until a closing button shows, nothing leaves the popup
    find("btn_close")->setVisible(false);
    find("panel_button")->setVisible(false);
    find("panel_info")->setVisible(false);
    find<QKLabel>("img_open.lb")->setVisible(false);
    const auto* hero = data::RoleData().objectByID(the<model::MainPlayer>().getProfession());
    if (hero) find<QKImage>("panel_role.img_role")->setTexture(hero->getBigImagePath());
    ui->setTouchEnabled(true);
    for (const char* row :
         {"txt_reached", "txt_level", "img_level", "img_tili", "panel_info", "img_equip", "img_open", "img_open_2"})
        rows_.push_back({find(row), find(row)->getPosition(), find(row)->getBoundingBox().minY()});
}

void MainLevelUpLayer::registerEvents() {
    onClick("btn_close", [this] { closeAndGuide(); });
    onClick("btn_queding", [this] { closeAndGuide(); });
    onClick("btn_fx", [] {
        openFeature<encounters::QiyuManager>("encounters", [](auto& qiyu) { qiyu.goShare(kLevelUpShare); });
    });
    // A tap anywhere on the popup, its frame included, skips the presentation (silently).
    for (QKWidget* area : {ui(), find("panel_frame")})
        onClick(
            *area, [this] { skip(); }, nullptr);
}

void MainLevelUpLayer::loadData(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record) {
    oldStamina_ = record.oldStamina.value_or(0);
    newStamina_ = record.newStamina.value_or(0);
    newLevel = the<model::MainPlayer>().getLevel();
    oldLevel = newLevel - record.levelUp.value_or(0);
    find<QKLabel>("txt_level")->setText(newLevel);
}

void MainLevelUpLayer::onShow() {
    BaseLayer::onShow();
    setVisible(true);
    if (first_) return;  // being covered and shown again replays nothing
    first_ = true;
    refreshUI();
}

void MainLevelUpLayer::onHide() {
    BaseLayer::onHide();
    setVisible(false);
}

void MainLevelUpLayer::refreshUI() {
    play_lingdaolitisheng();
    fillUnlocks();
    fillRows();
    auto* animation = animationOf(*this);
    if (!animation || !animation->hasAnimation(kPutRole)) return putRoleEnded();
    animation->setAnimationCallBack(kPutRole, QKANIMATION_END, [this] { putRoleEnded(); });
    animation->runAnimation(kPutRole, 1);
}

void MainLevelUpLayer::fillUnlocks() {
    const LevelUnlocks unlocks = levelUnlocks(oldLevel, newLevel);
    auto* first = find<QKLabel>("img_open.txt_des");
    auto* second = find<QKLabel>("img_open_2.txt_des");
    first->setFontFillColor(unlocks.color);
    second->setFontFillColor(unlocks.color);
    if (!unlocks.pieces.empty() && !unlocks.pieces[0].empty()) {
        find("img_open.lb")->setVisible(true);
        first->setText(unlocks.pieces[0]);
    }
    second->setText(unlocks.pieces.size() > 1 ? unlocks.pieces[1] : std::string());
    find("img_open")->setVisible(!first->getText().empty());
    find("img_open_2")->setVisible(!second->getText().empty());
    placeRows();
}

void MainLevelUpLayer::placeRows() {
    // The frame and its closing buttons stand in one place at every level, where the tap that closed the last
    // level-up closes this one; the rows come down by half of each empty line's band, so that it is shared above
    // and below them rather than left under them.
    float lowest = rows_.front().bottom, shown = lowest;
    for (const Row& row : rows_) {
        lowest = std::min(lowest, row.bottom);
        if (row.widget->isVisible()) shown = std::min(shown, row.bottom);
    }
    for (const Row& row : rows_) row.widget->setPosition({row.at.x, row.at.y - (shown - lowest) / 2});
}

void MainLevelUpLayer::fillRows() {
    const auto& constants = data::ConstantData();
    const double roleCap = constants.getValue("Role.LevelMax.Multiple");
    const double equipCap = constants.getValue("Equip.StrengthenMax.Multiple");
    showValues(*find("img_level"), oldLevel, newLevel);
    showValues(*find("img_tili"), oldStamina_, newStamina_);
    showValues(*find("panel_info.img_role"), roleCap * oldLevel, roleCap * newLevel);
    showValues(*find("img_equip"), equipCap * oldLevel, equipCap * newLevel);
}

void MainLevelUpLayer::putRoleEnded() {
    if (putRoleDone_) return;
    putRoleDone_ = true;
    auto* role = find("panel_role");
    // The portrait is a bust in its frame: the hero's feet are the frame's lower rim. The light lands there and its
    // sparks breathe there, behind the portrait (in their own order), so that they spread out from under the frame
    // and never lie on the hero; the light rises once over him from there. The looping light behind the frame
    // rises from the rim too, and fades out by the frame's top.
    const auto* portrait = find("panel_role.img_role");
    const Vec2 feet{portrait->getPositionX(),
                    portrait->getPositionY() - portrait->getContentSize().height * portrait->getScaleY() / 2};
    const engine::NodeRef roleRef = role->shared();
    if (auto* landing = kit::EffectPlayer::play(*role, "level_role_down",
                                                {.at = feet, .z = kLandingZ, .loop = false, .scale = kGroundScale})) {
        auto updates = std::make_shared<int>(0);
        landing->addZQListener(QKARMATURE_UPDATE, [updates, roleRef, feet](QKArmature&, int) {
            if (++*updates != kSparksAtUpdate) return;
            if (auto panel = roleRef.lock<QKWidget>())
                kit::EffectPlayer::play(*panel, "level_up_lizi", {.at = feet, .z = kSparksZ, .scale = kSparksScale});
        });
    }
    kit::EffectPlayer::play(*role, "level_role_up", {.at = feet, .z = kRiseZ, .loop = false, .scale = kRiseScale});
    auto* light = find("panel_effect");
    const Vec2 lightFoot = light->convertToNodeSpace(role->convertToWorldSpace(feet));
    kit::EffectPlayer::play(*light, "level_up_light", {.at = lightFoot, .z = 1, .scale = kLightScale});
    find("panel_info")->setVisible(true);
    auto* animation = animationOf(*this);
    if (!animation || !animation->hasAnimation(kShowInfo)) return showInfoEnded();
    animation->setAnimationCallBack(kShowInfo, QKANIMATION_END, [this] { showInfoEnded(); });
    animation->runAnimation(kShowInfo, 1);
}

void MainLevelUpLayer::showInfoEnded() {
    if (showInfoDone_) return;
    showInfoDone_ = true;
    checkBtns();
}

void MainLevelUpLayer::skip() {
    if (skipEffect) return;
    skipEffect = true;
    auto* animation = animationOf(*this);
    if (!animation) return;
    // Past its end an animation runs its end step, so the effects, the rows and the buttons show at once.
    animation->updateToFrame(kPutRole, kSkipFrame);
    animation->updateToFrame(kShowInfo, kSkipFrame);
}

void MainLevelUpLayer::checkBtns() {
    auto& player = the<model::MainPlayer>();
    const auto* row = data::ConstantData().objectByID("ShareWayLevelupOpen");
    const double shareLevel = row && row->number > 0 ? row->number : kDefaultShareLevel;
    const bool share = player.getLevel() >= shareLevel && player.getServerSwitchStatue(data::ServerSwitchType::JiaYuan);
    closing_ = share ? find("panel_button") : find("btn_close");
    fadeIn(*closing_);
}

void MainLevelUpLayer::closeAndGuide() {
    if (closed_) return;
    closed_ = true;
    // The tutorial is told first: closing brings the town back on top, where it would start the function's guide
    // itself rather than offer it in the function-unlocked popup.
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->OnMainLevelUpLayerClose();
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::profile

/*
 * Embeds the assist entrance in a host screen's panel_assist and keeps its pet and strategy
 * pictures current for one line-up type. attach finds or creates the widget and hands it the type;
 * forwardRegister and forwardRemove let a host pass its own event set-up and removal on to it.
 * Once registered, strategy events lead to refreshStrategy, pet events to refreshEudemonInfo, and
 * line-up changes to trainerCheck, which compares with lastLineup_ to announce a pet's trainer who
 * has just joined.
 */
#include "game/features/assist/AssistFightEntranceLayer.h"

#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/model/CardEudemon.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::assist {

namespace {

constexpr std::string_view kEquipEffect = "effect/book_get_effect.xml";
// Also the child name by which showEquipEffect finds a running effect and removeEvents stops it,
// so all of them must use this same name.
constexpr std::string_view kEquipEffectName = "book_get_effect_anim";
constexpr int kEntranceEffectZ = 100;
constexpr std::string_view kTrainingMark = "isEudemonTraining";
constexpr std::string_view kTrainerMarker = "sprite_eudemon";
constexpr std::string_view kTrainerMarkerImage = "ui_new/SkillStrategy/img_gantanhao.png";
constexpr double kTrainerToastMs = 500;

// Without a player record the level is 0, so a function with an opening level above 0 counts as
// locked.
int playerLevel() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getLevel() : 0;
}

int openLevelOf(int function) { return data::FunctionOpenConfigure().getOpenLevel(function).value_or(0); }

void hide(QKWidget* widget) {
    if (widget) widget->setVisible(false);
}

}  // namespace

AssistFightEntranceLayer::AssistFightEntranceLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("AssistFightEntranceLayer");
    setName(std::string(kName));
}

// Returns nullptr when the host has no panel_assist; otherwise the widget the host already holds,
// or a new one.
AssistFightEntranceLayer* AssistFightEntranceLayer::attach(BaseLayer& host, int lineUpType,
                                                           std::function<void()> callback) {
    auto* panel = host.findOptional("panel_assist");
    if (!panel) return nullptr;
    // A host that switches line-up type asks again: the widget it holds takes the new type.
    for (const LayerPtr& child : host.childLayers())
        if (auto* held = dynamic_cast<AssistFightEntranceLayer*>(child.get())) {
            // The new callback replaces the held one even when it is empty, which brings back the
            // default opening in iconTableBtnClick.
            held->setLineUpType(lineUpType, std::move(callback));
            return held;
        }
    auto view = makeLayer<AssistFightEntranceLayer>();
    // The widget joins the host's layers first and is then moved under the panel, where it is
    // drawn. The search above and both forward methods rely on finding it in childLayers().
    host.addLayer(view);
    view->removeFromParent();
    view->setPosition({0, 0});
    panel->addChild(view, 1);
    view->setLineUpType(lineUpType, std::move(callback));
    return view.get();
}

void AssistFightEntranceLayer::forwardRegister(BaseLayer& host) {
    for (const LayerPtr& child : host.childLayers())
        if (auto* view = dynamic_cast<AssistFightEntranceLayer*>(child.get())) view->registerEvents();
}

void AssistFightEntranceLayer::forwardRemove(BaseLayer& host) {
    for (const LayerPtr& child : host.childLayers())
        if (auto* view = dynamic_cast<AssistFightEntranceLayer*>(child.get())) view->removeEvents();
}

void AssistFightEntranceLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    hide(find("bg_tips"));
    for (const char* part : {"img_quality", "img_equip", "img_add"}) hide(find("btn_pet." + std::string(part)));
    // Neither button is shown by this widget: it only keeps their pictures current.
    hide(find("btn_pet"));
    hide(find("btn_fazhen"));
}

void AssistFightEntranceLayer::setLineUpType(int type, std::function<void()> callback) {
    lineUpType_ = type;
    the<AssistFightManager>().refreshAssistRoleList(type);
    callback_ = std::move(callback);
    // The strategy parts and both buttons are hidden again for these two types, since a host may
    // switch to them on a widget that already shows pictures.
    if (type == lineup::LineUp__MERCENARY_TEAM || type == lineup::LineUp_HIRE_TEAM) {
        for (const char* part : {"img_lock", "img_quality", "img_equip", "img_add"})
            hide(find("btn_fazhen." + std::string(part)));
        hide(find("btn_fazhen"));
        hide(find("btn_pet"));
    }
    refreshEudemonInfo();
    // The baseline for trainerCheck, taken once: a trainer already in this line-up is then not
    // announced at the first update. Without the store it stays empty, and trainerCheck treats a
    // trainer found in the line-up as new.
    if (!lastLineup_)
        if (auto* store = Game::current().find<lineup::ZhengbaManager>()) lastLineup_ = store->getFightList(type);
}

void AssistFightEntranceLayer::registerEvents() {
    // Repeated calls do nothing until removeEvents clears the flag, so a host that forwards twice
    // does not double the handlers.
    if (registered_) return;
    registered_ = true;
    BaseLayer::registerEvents();
    onClick("btn_zhuzhan", [this] { iconTableBtnClick(); });
    onClick("btn_pet", [this] { eudemonBtnClick(); });
    onClick("btn_pet.img_quality", [this] { eudemonBtnClick(); });
    onClick("btn_fazhen", [this] { onStrategyClickHandle(); });
    // Reaching the level exactly is enough: with an opening level of 30, level 30 shows the button
    // and 29 the tip. The check runs only at registration.
    const bool open = openLevelOf(AssistFightManager::kOpenFunction) <= playerLevel();
    find("bg_tips")->setVisible(!open);
    find("btn_zhuzhan")->setVisible(open);
    if (!open) {
        hide(find("img_diwen"));
        hide(find("btn_pet"));
        hide(find("btn_fazhen"));
        if (auto* tips = findOptional<QKLabel>("bg_tips.txt_tips"))
            tips->setText(data::stringUtils::format(data::text("assist_entrance_locked"),
                                                    openLevelOf(AssistFightManager::kOpenFunction))
                              .value_or(""));
    }
    find("btn_pet.img_lock")->setVisible(playerLevel() < openLevelOf(kPetFunction));
    listen(formation_card::StrategyCardManager::UpdateStrategyMessage, [this](int operation) {
        // Only putting a card on or changing it plays the effect; other operations just redraw the
        // pictures.
        if (operation == formation_card::StrategyCardManager::handleDress ||
            operation == formation_card::StrategyCardManager::handleDressChange)
            showEquipEffect(*find("btn_fazhen"));
        refreshStrategy();
    });
    listen(pets::EudemonManager::EquipTeamEudemon, [this](int action) {
        if (action == 1) showEquipEffect(*find("btn_pet"));
        refreshEudemonInfo();
    });
    // Line-up changes are reported by three managers, and each may bring the pet's trainer in, so
    // all three lead to the same check.
    listen(lineup::ZhengbaManager::UPDATEFORMATIONSUCESS, [this] { trainerCheck(); });
    listen(lineup::StrategyManager::UPDATE_GENERRAL_LIST, [this] { trainerCheck(); });
    listen(trials::BloodFightManager::UPDATE_GENERRAL_LIST, [this](const std::optional<bool>&) { trainerCheck(); });
}

void AssistFightEntranceLayer::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
    kit::EffectPlayer::stop(*find("btn_fazhen"), kEquipEffectName);
    kit::EffectPlayer::stop(*find("btn_pet"), kEquipEffectName);
}

void AssistFightEntranceLayer::onShow() {
    BaseLayer::onShow();
    refreshStrategy();
    refreshEudemonInfo();
    kit::addSelectIconForStrategyCard(*find("btn_fazhen"), false);
}

void AssistFightEntranceLayer::iconTableBtnClick() {
    if (callback_) return callback_();
    the<AssistFightManager>().openAssistWithType(lineUpType_);
}

void AssistFightEntranceLayer::eudemonBtnClick() {
    openFeature<pets::EudemonManager>("pets", [this](auto& pets) { pets.openRoleEudemonInfoLayer(lineUpType_); });
}

void AssistFightEntranceLayer::onStrategyClickHandle() {
    kit::addSelectIconForStrategyCard(*find("btn_fazhen"), true);
    the<formation_card::StrategyCardManager>().openCardDressLayerByType(lineUpType_);
}

void AssistFightEntranceLayer::trainerCheck() {
    const lineup::LineupRecord current = the<lineup::ZhengbaManager>().getFightList(lineUpType_);
    const auto pet = askFeature<pets::EudemonManager>(
        pets::PetPtr{}, [this](auto& pets) { return pets.getEudemonInfoByFightId(lineUpType_); });
    // 0 stands for no pet or no trainer; a 0 from indexOf is read below as a hero who is not in
    // the line-up.
    const model::HeroGmId trainer = pet ? pet->getTrainingRoleId() : 0;
    // Only a trainer who has just come onto the line-up is news; one who stays is not told again.
    const bool newly =
        trainer != 0 && current.indexOf(trainer) != 0 && (!lastLineup_ || lastLineup_->indexOf(trainer) == 0);
    // Replaced only after the comparison. If trainer 7 was absent before and is present now, newly
    // is true; at the next update 7 is already in lastLineup_ and newly is false.
    lastLineup_ = current;
    refreshEudemonInfo(newly);
}

void AssistFightEntranceLayer::refreshEudemonInfo(bool newly) {
    auto* petButton = find("btn_pet");
    auto* icon = find<QKImage>("btn_pet.img_equip");
    auto* quality = find<QKImage>("btn_pet.img_quality");
    auto& marks = the<connection::CommonManager>();
    // Cleared first, because the early return for an empty pet place would otherwise leave an old
    // mark on the button.
    marks.setRedPoint(petButton, false, std::string(kTrainingMark), {0, 0});
    auto* pets = Game::current().find<pets::EudemonManager>();
    const std::int64_t petId = pets ? pets->getEudemonByFightId(lineUpType_) : 0;
    if (petId == 0) {
        // With no pet placed, the plus sign shows only if the player owns at least one.
        find("btn_pet.img_add")->setVisible(pets && !pets->getEudemonList().empty());
        hide(icon);
        hide(quality);
        return;
    }
    hide(find("btn_pet.img_add"));
    const auto pet = pets->getEudemonById(petId);
    if (!pet) return;
    icon->setTexture(pet->getIconPath());
    icon->setVisible(true);
    quality->setTexture(data::GetColorIconByQuality(pet->getQuality()));
    quality->setVisible(true);
    pets->BindEffectOnEquip(quality, petId);
    marks.setRedPoint(petButton, pets->isShowRedPointOpenTraining(lineUpType_), std::string(kTrainingMark), {0, 0});
    // The marker is made on first need and later found by name and only shown or hidden, so
    // repeated refreshes do not stack copies on the icon.
    auto* marker = Director::getChildByName(icon, kTrainerMarker);
    if (!pets::EudemonManager::isEudemonRoleIdFight(pet->getTrainingRoleId(), lineUpType_)) {
        if (marker) marker->setVisible(false);
        return;
    }
    if (!marker) {
        auto sprite = QKImage::create(std::string(kTrainerMarkerImage));
        sprite->setName(std::string(kTrainerMarker));
        sprite->setPosition({icon->getSize().width / 2, icon->getSize().height / 2});
        icon->addChild(sprite);
        marker = sprite.get();
    }
    marker->setVisible(true);
    // The toast comes once, 500 ms later; its callback captures nothing, so it does not depend on
    // this widget's state at that time.
    if (newly) addTimer(kTrainerToastMs, 1, [](double) { toastMessage(data::text("Eudemon_tips_5")); });
}

void AssistFightEntranceLayer::refreshStrategy() {
    auto* quality = find<QKImage>("btn_fazhen.img_quality");
    auto* icon = find<QKImage>("btn_fazhen.img_equip");
    auto* lock = find("btn_fazhen.img_lock");
    auto* add = find("btn_fazhen.img_add");
    // Everything starts hidden, so each case below only has to show its own parts and nothing
    // stays from the previous card or line-up type.
    for (QKWidget* w : {static_cast<QKWidget*>(quality), static_cast<QKWidget*>(icon), lock, add}) hide(w);
    auto& cards = the<formation_card::StrategyCardManager>();
    if (!cards.checkIsOpen()) {
        lock->setVisible(true);
        return;
    }
    if (const auto card = cards.getStrategyCardByStrategyType(lineUpType_)) {
        quality->setTexture(data::GetColorIconByQuality_118(card->getQuality()));
        // Unlike the pet button's quality picture, which has a click handler of its own, this one
        // takes no touches.
        quality->setTouchEnabled(false);
        quality->setVisible(true);
        icon->setTexture(card->getPath());
        icon->setVisible(true);
    }
    add->setVisible(!cards.getAllStrategyCard().empty());
}

void AssistFightEntranceLayer::showEquipEffect(QKWidget& target) {
    // An effect still running on this button is left alone instead of a second one being started
    // on top of it.
    if (Director::getChildByName(&target, kEquipEffectName)) return;
    kit::EffectPlayer::play(
        target, kEquipEffect,
        {.at = {0, 0}, .z = kEntranceEffectZ, .loop = false, .name = std::string(kEquipEffectName)});
}

}  // namespace nf::assist

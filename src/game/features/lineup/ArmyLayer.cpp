/*
 * Wires a drag-and-drop editor to the main line-up. A finished drag reaches releaseSelectCussor,
 * which turns it into a request to StrategyManager or drops it, and the events that follow redraw
 * the cells, the list, the head count and the power. The automatic fill has state of its own:
 * isAutoIng_ holds the heads back from the click until the result, and a timer then separates the
 * two halves of the animation. removeEvents must cancel that timer, because its callback uses the
 * screen.
 */
#include "game/features/lineup/ArmyLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightEntranceLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::lineup {
namespace {

ScreenRegistration<ArmyLayer> armyLayerRegistration{std::string(ArmyLayer::kPath)};

constexpr std::string_view kTitle = "ui_new/array/img_jingong.png";
constexpr int kEffectZ = 2;
// In seconds, unlike kAutoSecondHalfMs, which is in milliseconds.
constexpr double kPopDelay = 0.1, kPopStep = 0.08, kPopSeconds = 1.0 / 6;
constexpr float kPopScale = 1.7f, kPopOutScale = 2.0f;

StrategyManager& mainLineup() { return the<StrategyManager>(); }

}  // namespace

ArmyLayer::ArmyLayer() : BaseLayer(std::string(kLayout)) { setClassName("ArmyLayer"); }

// The screen is cached and keeps its fields between openings, so all three settings are written
// each time; otherwise the last caller's choice would still hold. An absent canOpenInfo counts as
// true.
ArmyLayer& ArmyLayer::open(std::optional<bool> canOpenInfo, bool selfPower) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<ArmyLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    screen.setSelfPower(selfPower);
    screen.setCanOpenInfo(canOpenInfo);
    screen.showNote(false);
    alerts.show();
    if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->UpdateRoleFate();
    screen.updateStrategyBaseMsg();  // the power counts the fates just assessed
    return screen;
}

// Builds the editor from callbacks that ask the managers when they are called, so a later change
// of the line-up needs a refresh, not a new editor. The starting order is the one the hero manager
// holds, or by quality when there is no manager or no order set.
void ArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const int sort = heroes && heroes->getSortType() ? *heroes->getSortType() : ZhengbaManager::sortByQuality;
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [](int p) { return mainLineup().getRoleByIndex(p); },
         .roleList = [](int sortType) { return the<ZhengbaManager>().getSortStrategy(StrategyType_PVE, sortType); },
         .drop = [this](const kit::LineupDrop& drop) { releaseSelectCussor(drop); },
         .canDrag = {},
         .tap =
             [this](const model::CardRole& hero) {
                 // Read at the tap, so setCanOpenInfo also works after the UI is built.
                 if (canOpenInfo_) openHeroDetail(hero.gmId);
             },
         .decorate =
             [](QKWidget& entry, const model::CardRole& hero) {
                 if (auto* mark = Director::getChildByName(&entry, "img_zhu"))
                     mark->setVisible(the<assist::AssistFightManager>().isInAssist(StrategyType_PVE, hero.gmId));
             },
         .redPoint =
             [](const model::CardRole& hero) {
                 // The position is tested first: a hero outside the line-up gets no red point and
                 // the book check is not made for him.
                 return hero.pos != 0 &&
                        askFeature<growth::MartialManager>(false, [&hero](auto& m) { return m.isHaveBook(hero); });
             }},
        {.entrySize = {140, LIST_ITEM_HEIGHT}, .sortType = sort, .skillOrder = StrategyType_PVE});
    if (auto* title = findOptional<QKImage>("img_title")) title->setTexture(std::string(kTitle));
    // showNote may have run while the widget did not exist; the field carries its choice into the
    // newly built UI.
    if (auto* note = findOptional("txt_shengxiao")) note->setVisible(showNote_);
    the<connection::CommonManager>().addAssistFightView(*this, StrategyType_PVE);
}

void ArmyLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_yijianshangzhen", [this] { onAutoClickHandle(); });
    // Asked once here, so the button keeps this state until the events are registered again. The
    // list it passes on is read at the click, in the order then shown.
    const bool swap = askFeature<growth::XiaKeExchangeManager>(false, [](auto& m) { return m.IsOpenEquipChange(); });
    find("Button_ArmyLayer_1")->setVisible(swap);
    onClick("Button_ArmyLayer_1", [this] {
        openFeature<growth::XiaKeExchangeManager>(
            "equipment swap", [this](auto& m) { m.openEquipChangeLayer(StrategyType_PVE, editor_.roleList()); });
    });
    // The point shows only when both the swap button and the skill button are hidden.
    find("img_point")->setVisible(!swap && !find("btn_skill")->isVisible());

    listen(StrategyManager::UPDATE_STARTEGY_POS, [this](int p) { onPositionChanged(p); });
    listen(StrategyManager::UPDATE_GENERRAL_LIST, [this] {
        updateStrategyBaseMsg();
        editor_.refreshTable();
    });
    listen(model::CardRoleManager::OBTAIN_PARTNER, [this](const model::HeroPtr&) { editor_.refreshTable(); });
    // A hero who grew changes the power and his place in the list; a pet or a month card only the power.
    const auto grown = [this] {
        updateStrategyBaseMsg();
        editor_.refreshTable();
    };
    listen(model::CardRoleManager::ROLE_TRANSFER_RESULT, [grown](const auto&) { grown(); });
    listen(model::CardRoleManager::ROLE_BREAKTHROUGH_RESULT, grown);
    listen(pets::EudemonManager::EquipTeamEudemon, [this](int) { updateStrategyBaseMsg(); });
    listen(top_up::MonthCardManager::MONTH_CARD_RefeshAttr, [this] { updateStrategyBaseMsg(); });
    listen(StrategyManager::AUTO_WAR_MATIX_RESULT, [this] { onAutoResult(); });
    assist::AssistFightEntranceLayer::forwardRegister(*this);
}

// Runs before the widgets go. The timer's callback captures this screen, so a timer left running
// could fire into a closed one; 0 means that no timer is pending.
void ArmyLayer::removeEvents() {
    editor_.reset();
    assist::AssistFightEntranceLayer::forwardRemove(*this);
    if (autoTimer_ != 0) the<Director>().removeTimer(autoTimer_);
    autoTimer_ = 0;
    BaseLayer::removeEvents();
}

// Replaces the editor with an empty one, and so releases the callbacks that captured this screen,
// before the base class takes the UI down.
void ArmyLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void ArmyLayer::showNote(bool show) {
    showNote_ = show;
    if (auto* note = findOptional("txt_shengxiao")) note->setVisible(show);
}

void ArmyLayer::onShow() {
    BaseLayer::onShow();
    refreshBaseUI();
    refreshUI();
}

// Clears the fill flag as well: if a fill was requested and its result never reached this screen,
// onPositionChanged would otherwise go on skipping the heads.
void ArmyLayer::refreshBaseUI() {
    editor_.reset();
    isAutoIng_ = false;
}

void ArmyLayer::refreshUI() {
    // Events may arrive while the screen is hidden; nothing is redrawn then, and onShow makes up
    // for it.
    if (!isShow) return;
    isAutoIng_ = false;
    editor_.refreshCells();
    updateStrategyBaseMsg();
    editor_.refreshTable();
}

// While a fill is awaited the changed head is not drawn, since playAutoMatixComEffect redraws all
// cells at once with its animation. The count, the power and the skill order follow each event
// even then.
void ArmyLayer::onPositionChanged(int position) {
    if (!isAutoIng_) editor_.updateIcon(position);
    updateStrategyBaseMsg();
    editor_.refreshSkillOrder();
}

// Writes the count as fielded/maximum, for example "4/6", and the power for the mode set by
// setSelfPower. The assist panel and the note "txt_miaoshu" exclude each other: the note shows
// only if the screen was opened for own power and the hero manager's isOnlySelfPower is set too.
void ArmyLayer::updateStrategyBaseMsg() {
    auto& main = mainLineup();
    kit::setLabelText(find("txt_shangzhenrenshu"),
                      std::to_string(main.getFightRoleNum()) + "/" + std::to_string(main.getMaxNum()));
    kit::setLabelText(find("txt_zhanlizhi_word"), std::to_string(main.getPower(isFromOnlySelfPowerTeam_)));
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const bool selfOnly = isFromOnlySelfPowerTeam_ && heroes && heroes->isOnlySelfPower;
    if (auto* assist = findOptional("panel_assist")) assist->setVisible(!selfOnly);
    if (auto* note = findOptional("txt_miaoshu")) note->setVisible(selfOnly);
}

// Stores the mode and updates the formation icon only. The power and the assist panel follow at
// the next updateStrategyBaseMsg, which open calls after this.
void ArmyLayer::setSelfPower(bool selfPower) {
    isFromOnlySelfPowerTeam_ = selfPower;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const bool selfOnly = selfPower && heroes && heroes->isOnlySelfPower;
    if (auto* cards = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*cards, StrategyType_PVE, !selfOnly);
}

// --- drops ---------------------------------------------------------------------------------------------------

void ArmyLayer::releaseSelectCussor(const kit::LineupDrop& drop) {
    // Positions from 1 are cells and kLineupList is the list. List to cell fields or moves a hero,
    // cell to cell changes places, and cell to list takes him out; any other pair, such as list to
    // list, does nothing.
    auto& main = mainLineup();
    if (drop.to >= 1 && drop.from == kit::kLineupList) return dropFromList(*drop.hero, drop.to);
    if (drop.to >= 1) {
        play_buzhenyidong();
        return main.requestChangeIndex(drop.from, drop.to);
    }
    if (drop.to == kit::kLineupList && drop.from >= 1) {
        play_buzhenluoxia();
        main.requestOutBattle(drop.hero->gmId);
    }
}

// The list also shows heroes who already stand in a cell. For such a hero the drop is a move from
// his present cell, so neither the capacity nor the assist check applies, and a drop on his own
// cell sends nothing.
void ArmyLayer::dropFromList(const model::CardRole& hero, int target) {
    auto& main = mainLineup();
    if (hero.pos != 0) {
        const auto there = main.getRoleByIndex(target);
        if (there && there->gmId == hero.gmId) return;
        play_buzhenyidong();
        return main.requestChangeIndex(hero.pos, target);
    }
    // Capacity matters only for an empty cell. With 6 of 6 fielded, a drop on an occupied cell
    // still goes on to the request, while one on a free cell ends in the message.
    if (!main.getRoleByIndex(target) && main.getList().at(target) == 0 && !main.canAddFightRole())
        return toastFullLineup(main.getMaxNum());
    // Copied out, because the dialog's answer comes after this call has returned, when the hero
    // reference may no longer hold.
    const model::HeroGmId gmId = hero.gmId;
    auto& assists = the<assist::AssistFightManager>();
    if (assists.isInAssist(StrategyType_PVE, gmId)) {
        the<connection::CommonManager>().showOperateSureLayer(
            [gmId, target](const std::any&) {
                // The hero leaves the assist line-up first and is then requested for the cell.
                // Declining only closes the dialog and leaves both line-ups as they were.
                the<assist::AssistFightManager>().updateRoleOff(StrategyType_PVE, gmId);
                play_buzhenyidong();
                mainLineup().requestToBattle(gmId, target);
            },
            [](const std::any&) { the<AlertManager>().close(); },
            {.title = data::text("common_tips"), .msg = data::text("common_tips_zhuzhan")});
        return;
    }
    play_buzhenyidong();
    main.requestToBattle(gmId, target);
}

// --- the automatic fill ----------------------------------------------------------------------------------------

void ArmyLayer::onAutoClickHandle() {
    // Set before the request, so that position events arriving ahead of the result already find
    // the flag.
    isAutoIng_ = true;
    mainLineup().requestAutoMatix();
}

// Ends the wait and starts the first half at the screen's centre; the second half follows 600 ms
// later and brings the new heads.
void ArmyLayer::onAutoResult() {
    isAutoIng_ = false;
    play_yijianshangzhen();
    const Vec2 centre{getSize().width / 2, getSize().height / 2};
    kit::EffectPlayer::play(*this, "effect/role_auto_matix_up.xml", {.at = centre, .z = kEffectZ, .loop = false});
    // A second result within those 600 ms restarts the wait, so the second half plays once instead
    // of twice.
    if (autoTimer_ != 0) the<Director>().removeTimer(autoTimer_);
    autoTimer_ = addTimer(kAutoSecondHalfMs, 1, [this](double) {
        autoTimer_ = 0;
        playAutoMatixComEffect();
    });
}

// Redraws the cells before copying any button, so the copies show the heroes of the new line-up
// and not the previous ones.
void ArmyLayer::playAutoMatixComEffect() {
    const Vec2 centre{getSize().width / 2, getSize().height / 2};
    kit::EffectPlayer::play(*this, "effect/role_auto_matix_down.xml", {.at = centre, .z = kEffectZ, .loop = false});
    editor_.refreshCells();
    for (int p = 1; p <= kGridCells; ++p) {
        auto* button = find<QKButton>("btn_icon" + std::to_string(p));
        // A cell whose button is hidden gets no copy, but its turn still passes, because the delay
        // depends on the cell number.
        if (!button->isVisible()) continue;
        // A copy of the head pops up and fades over the cell, one cell after another.
        auto copy = std::dynamic_pointer_cast<QKWidget>(button->clone());
        if (!copy || !button->getParent()) continue;
        // The copy lies over the real head, so it stays invisible until its turn; the zero-length
        // FadeTo then shows it at once.
        copy->setOpacity(0);
        button->getParent()->addChild(copy);
        using namespace engine;
        // Cell 1 starts after 0.1 s, cell 3 after 0.1 + 2 * 0.08 = 0.26 s. Each copy then grows
        // for 1/6 s and fades for another 1/6 s, and RemoveSelf must come last, or the faded
        // copies would pile up on the parent.
        const double wait = kPopDelay + (p - 1) * kPopStep;
        copy->runAction(Sequence::create(
            std::make_shared<DelayTime>(wait), std::make_shared<FadeTo>(0, std::uint8_t{255}),
            std::make_shared<ScaleTo>(kPopSeconds, kPopScale),
            Spawn::create(std::make_shared<FadeOut>(kPopSeconds), std::make_shared<ScaleTo>(kPopSeconds, kPopOutScale)),
            std::make_shared<RemoveSelf>()));
    }
}

}  // namespace nf::lineup

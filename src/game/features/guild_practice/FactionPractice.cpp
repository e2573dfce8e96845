/*
 * Shows the practice houses with a running countdown, and fills the popup that reports a finished
 * practice. houses_ holds the screen's own record of each house: loadHouseDetailInfo copies it
 * from the manager, and the timer then lowers its complete field locally. Whenever records are
 * loaded, showCutDownTime has to follow, because it draws the times, sets the finish buttons and
 * restarts the timer. Taps only send requests or open other layers; the houses change when the
 * manager's start and end events arrive. House numbers start at 1, while houses_ starts at 0.
 */
#include "game/features/guild_practice/FactionPractice.h"
#include "game/common/kit/PlayerMarks.h"

#include <string>
#include <utility>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeRules.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::guild_practice {
namespace {

ScreenRegistration<FactionPractice> ground{std::string(kGroundPath)};
ScreenRegistration<PracticeResult> result{std::string(kResultPath)};

constexpr const char* kPracticeEffect = "effect/factionPractice.xml";
constexpr const char* kSelectEffect = "effect/assistOpen.xml";
constexpr const char* kFinishedPicture = "ui_new/faction/xiulian/btn_wancheng.png";
constexpr const char* kFinishNowPicture = "ui_new/faction/xiulian/btn_liji.png";
constexpr float kGlowScale = 0.6f;
constexpr int kSelectZ = 100;
constexpr int kLeader = guild::FactionManager::Leader, kDeputy = guild::FactionManager::DeputyLeader;

// The post is read afresh on each call, so a promotion or demotion counts from the next call on.
bool leads() {
    const int post = playerPost();
    return post == kLeader || post == kDeputy;
}

}  // namespace

FactionPractice::FactionPractice() : TopBarScreen(std::string(kLayout)) {
    setClassName("FactionPractice");
    setLayerName(std::string(kGroundPath));
}

void FactionPractice::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::PracticeFaction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
}

void FactionPractice::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_yanjiu", [] {
        // Asked again at the tap although dataReady hides the button from others, since the post
        // can change while the screen is open.
        if (leads())
            the<FactionPracticeManager>().showPracticeStudyLayer();
        else
            toastMessage(data::text("common_no_power"));
    });
    onClick("btn_chuancheng", [] { the<FactionPracticeManager>().openPracticeInheritLayer(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("bangpaixiulianchang"); });
    for (int pos = 1; pos <= FactionPracticeManager::kHouseCount; ++pos) {
        onClick(*part(pos, "Panel_kaiqi.panel_nocard.btn_liji"), [this, pos] { tapFinish(pos); });
        onClick(*part(pos, "Panel_kaiqi.btn_jiahao"), [this, pos] { tapPlace(pos); });
    }
    listen(FactionPracticeManager::startPracticeSucess, [this](int pos) {
        // pos becomes an index into houses_ below, so a number outside the range is dropped here.
        if (pos < 1 || pos > FactionPracticeManager::kHouseCount) return;
        // The new record must be in houses_ before the countdown is rebuilt, as showCutDownTime
        // reads it from there.
        loadHouseDetailInfo(pos);
        showCutDownTime();
        playSelectRoleAnim(pos);
    });
    listen(FactionPracticeManager::endPracticeSucess, [this](const PracticeEnded& ended) {
        if (ended.pos < 1 || ended.pos > FactionPracticeManager::kHouseCount) return;
        // The house is redrawn from the manager's new record first, so the ground behind the popup
        // is already up to date.
        loadHouseDetailInfo(ended.pos);
        showCutDownTime();
        auto& popup =
            the<AlertManager>().addLayerByFile<PracticeResult>(kResultPath, LayerMode::BlockAndGray, LayerTween::None);
        // The popup gets its data before show is called.
        popup.setData(ended.attributeType, ended.instanceId);
        the<AlertManager>().show();
    });
}

void FactionPractice::removeEvents() {
    // The timer callback captures this and draws on the widgets, so it must not run once the
    // events are gone.
    removeTimer();
    TopBarScreen::removeEvents();
}

void FactionPractice::dataReady() {
    // All records are loaded before the timer starts, because its callback walks through every
    // house.
    for (int pos = 1; pos <= FactionPracticeManager::kHouseCount; ++pos) loadHouseDetailInfo(pos);
    find("btn_yanjiu")->setVisible(leads());
    showCutDownTime();
}

QKWidget& FactionPractice::panel(int pos) const { return *find("panel_xiulian" + std::to_string(pos)); }

QKWidget* FactionPractice::part(int pos, std::string_view path) const {
    // Builds the full path of a widget inside one house: house 2 with "Panel_kaiqi.btn_icon" gives
    // "panel_xiulian2.Panel_kaiqi.btn_icon".
    return find("panel_xiulian" + std::to_string(pos) + "." + std::string(path));
}

void FactionPractice::loadHouseDetailInfo(int pos) {
    HouseRecord& house = houses_[std::size_t(pos - 1)];
    // Overwrites the locally counted time of this house only; the other houses keep counting from
    // where they are.
    house = the<FactionPracticeManager>().getHouseInfoById(pos);
    auto* locked = part(pos, "Panel_unkaiqi");
    auto* open = part(pos, "Panel_kaiqi");
    auto* place = part(pos, "Panel_kaiqi.btn_jiahao");
    // A house is in one of three states, tested in this order: occupied when gmId is set, whatever
    // state says; open and free when only state is set; otherwise locked, with its opening
    // condition as text. Each branch sets the visibility of both main panels, so a house can move
    // from any state to any other.
    if (house.gmId != 0) {
        locked->setVisible(false);
        open->setVisible(true);
        part(pos, "Panel_kaiqi.panel_nocard")->setVisible(true);
        auto* frame = part(pos, "Panel_kaiqi.btn_icon");
        frame->setVisible(true);
        // The frame is only a picture here and must not take touches.
        frame->setTouchEnabled(false);
        setPicture(frame, data::GetColorRoadIconByQuality(house.quality));
        setPicture(part(pos, "Panel_kaiqi.panel_nocard.img_touxiang"), house.headImg);
        setPicture(part(pos, "Panel_kaiqi.panel_nocard.img_zhiye"), professionPicture(house.outline));
        kit::setLabelText(part(pos, "Panel_kaiqi.panel_nocard.txt_jr"), house.skillName);
        // This price stands only until drawTime, which replaces it with one worked out from the
        // remaining time.
        kit::setLabelText(part(pos, "Panel_kaiqi.panel_nocard.img_newprice_bg.txt_price"), std::to_string(house.sycee));
        place->setTouchEnabled(false);
        place->setVisible(false);
    } else if (house.state) {
        locked->setVisible(false);
        open->setVisible(true);
        part(pos, "Panel_kaiqi.btn_icon")->setVisible(false);
        part(pos, "Panel_kaiqi.panel_nocard")->setVisible(false);
        place->setTouchEnabled(true);
        place->setVisible(true);
    } else {
        locked->setVisible(true);
        open->setVisible(false);
        part(pos, "Panel_unkaiqi.btn_kaiqi")->setVisible(false);
        auto* condition = part(pos, "Panel_unkaiqi.txt_jr");
        condition->setVisible(true);
        kit::setLabelText(condition, house.openLimit);
    }
}

void FactionPractice::drawTime(int pos) {
    const HouseRecord& house = houses_[std::size_t(pos - 1)];
    kit::setLabelText(part(pos, "Panel_kaiqi.panel_nocard.txt_time"),
                      guild::FactionManager::getTimeString(house.complete));
    // A layout without a loading bar at this path is accepted: the time and price are still drawn.
    if (auto* bar = dynamic_cast<QKLoadingBar*>(part(pos, "Panel_kaiqi.panel_nocard.load_di"))) {
        bar->setDirection(QKLOADINGBAR_LEFT);
        bar->setPercent(float(progressPercent(house.completeTotal, house.complete)));
    }
    // The price follows the remaining time, so it is worked out again on each draw.
    kit::setLabelText(part(pos, "Panel_kaiqi.panel_nocard.img_newprice_bg.txt_price"),
                      std::to_string(finishPrice(house.complete)));
}

void FactionPractice::finishLook(int pos) {
    auto* button = part(pos, "Panel_kaiqi.panel_nocard.btn_liji");
    setPicture(button, kFinishedPicture);
    part(pos, "Panel_kaiqi.panel_nocard.img_newprice_bg")->setVisible(false);
    // The timer calls this on every tick for a finished house, so the check keeps the effects from
    // piling up on the button.
    if (!button->getChildByName("effect_btn_water")) kit::addBtnWaterEffect(*button, true, kGlowScale);
}

void FactionPractice::showCutDownTime() {
    // Without this a second call would leave two timers running, and each house would lose two
    // units per tick.
    removeTimer();
    for (int pos = 1; pos <= FactionPracticeManager::kHouseCount; ++pos) {
        const HouseRecord& house = houses_[std::size_t(pos - 1)];
        auto* button = part(pos, "Panel_kaiqi.panel_nocard.btn_liji");
        // The glow is taken off all houses first, and finishLook puts it back where the time is
        // up. A house that was finished and now holds a new practice thus loses it.
        kit::addBtnWaterEffect(*button, false);
        auto* holder = part(pos, "Panel_kaiqi.img_dicard");
        if (house.gmId == 0) {
            kit::EffectPlayer::stop(*holder, kPracticeEffect);
            continue;
        }
        drawTime(pos);
        // This method runs again whenever one house changes; the check lets the looping effects of
        // the others play on without a restart.
        if (!holder->getChildByName("effect_factionPractice"))
            kit::EffectPlayer::play(*holder, kPracticeEffect, {.at = {85, 240}, .z = 1, .loop = true});
        if (house.complete == 0) {
            finishLook(pos);
        } else {
            // finishLook hides the price and swaps the button picture, so both have to be put back
            // for a house that is counting again.
            part(pos, "Panel_kaiqi.panel_nocard.img_newprice_bg")->setVisible(true);
            setPicture(button, kFinishNowPicture);
        }
    }
    timer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) {
        // Records whether this tick lowered any house. With two houses at 3 and 1 the ticks give 2
        // and 0, 1 and 0, then 0 and 0; the fourth tick lowers nothing and ends the timer.
        bool dropped = false;
        for (int pos = 1; pos <= FactionPracticeManager::kHouseCount; ++pos) {
            HouseRecord& house = houses_[std::size_t(pos - 1)];
            if (house.gmId == 0) continue;
            if (house.complete > 0) {
                house.complete -= 1;
                dropped = true;
            }
            // Drawn after the subtraction, so the tick that reaches 0 also shows 0 and gives the
            // button its finished look at once.
            drawTime(pos);
            if (house.complete == 0) finishLook(pos);
        }
        // Every practice is over: nothing to count until a new one starts.
        if (!dropped) removeTimer();
    });
}

void FactionPractice::removeTimer() {
    // Does nothing when no timer is set, so callers need not check.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void FactionPractice::playSelectRoleAnim(int pos) {
    // The effect is stopped on all houses, pos included, so that it starts from its beginning and
    // plays on one house at a time.
    for (int other = 1; other <= FactionPracticeManager::kHouseCount; ++other)
        kit::EffectPlayer::stop(*part(other, "Panel_kaiqi.btn_jiahao"), kSelectEffect);
    kit::EffectPlayer::play(*part(pos, "Panel_kaiqi.btn_jiahao"), kSelectEffect, {.z = kSelectZ, .loop = false});
}

void FactionPractice::tapFinish(int pos) {
    const HouseRecord& house = houses_[std::size_t(pos - 1)];
    // The button serves two cases from here on. With no time left the practice ends straight away
    // and the request carries true; otherwise the player has to confirm a price first and the
    // request carries false.
    if (house.gmId == 0) return;
    if (house.complete <= 0) return the<FactionPracticeManager>().requestEndPractice(pos, true);
    // The price is the one at the tap, however long the dialog stays open.
    const std::int64_t price = finishPrice(house.complete);
    the<connection::CommonManager>().showOperateSureLayer(
        [price, pos](const std::any&) {
            // The balance is checked when the player confirms, not when the dialog opens, since it
            // may have changed in between. The lambda holds copies of price and pos and so does
            // not touch houses_.
            if (the<model::MainPlayer>().isEnoughSycee(price, true))
                the<FactionPracticeManager>().requestEndPractice(pos, false);
        },
        nullptr, {.msg = data::stringUtils::format(data::text("Field_Finish_at_once"), price).value_or("")});
}

void FactionPractice::tapPlace(int pos) {
    // The record is checked again here, so an occupied house never opens the choice of a hero.
    if (houses_[std::size_t(pos - 1)].gmId != 0) return;
    the<FactionPracticeManager>().showPracticeChooseLayer(pos);
}

// --- the result popup -----------------------------------------------------------------------------------------------

PracticeResult::PracticeResult() : ResultPopup(std::string(PracticeResult::kLayout)) {
    setClassName("PracticeResult");
    setLayerName(std::string(kResultPath));
}

// Fills the popup from the hero's present state, which is taken to include the level just gained:
// a hero now at level 5 is shown going from 4 to 5.
void PracticeResult::setData(int type, std::int64_t instanceId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto hero = heroes ? heroes->getRoleByGmid(instanceId) : nullptr;
    // Without a hero the popup keeps the layout's contents, filled_ is not set and filledIn is not
    // called.
    if (!hero) {
        logInfo("cannot find cardRole gmId = " + std::to_string(instanceId));
        return;
    }
    const int level = hero->getFactionPracticeLevelByType(type);
    const int profession = hero->practiceProfession();
    const auto& practice = data::GuildPracticeData();
    // Either row may be missing. At level 1 this asks for level 0, and if the table has no such
    // row the old value is shown as 0.
    const auto* before = practice.getPracticeInfoByTypeAndLevel(type, level - 1, profession);
    const auto* now = practice.getPracticeInfoByTypeAndLevel(type, level, profession);
    // Without a row for the present level the picture stays as the layout has it.
    if (now) setPicture(find("img_xiaoguo"), "ui_new/faction/xiulian/" + now->title_icon + ".png");
    setPicture(find("img_touxiang"), hero->getHeadPath());
    auto* frame = find("btn_icon");
    frame->setVisible(true);
    frame->setTouchEnabled(false);
    setPicture(frame, data::GetColorRoadIconByQuality(hero->quality));
    setPicture(find("img_zhiye"), professionPicture(profession));
    kit::setLabelText(find("txt_name"), hero->name);
    kit::setLabelText(find("img_lv.lb"), data::text("practiceResult_level"));
    kit::setLabelText(find("img_lv.txt_old"), std::to_string(level - 1));
    kit::setLabelText(find("img_lv.txt_new"), std::to_string(now ? now->level : level));
    // The flag comes from the new level's row and is used for both values, so the old and new
    // numbers are written in the same form.
    const bool percent = now && now->getAttributeValue().percent;
    kit::setLabelText(find("img_jn.lb"), now ? now->title : std::string());
    kit::setLabelText(find("img_jn.txt_old"), resultValueText(before ? before->getAttributeValue().value : 0, percent));
    kit::setLabelText(find("img_jn.txt_new"), resultValueText(now ? now->getAttributeValue().value : 0, percent));
    // Set before filledIn runs, so the flag already holds during that call.
    filled_ = true;
    filledIn();
}

}  // namespace nf::guild_practice

/*
 * Runs the screen on which one hero passes a practice level to another, and the popup that shows
 * the result. Two slots hold hero ids; a change in either one rebuilds or clears the rows of every
 * page, and the table, tip and scroll marks are redrawn from those rows. A tapped row leads
 * through a confirmation to a request to FactionPracticeManager. Its inheritanceSucess event locks
 * the row buttons and plays an effect, whose end rebuilds the rows and opens the popup. The popup
 * unlocks the buttons as its events are removed.
 */
#include "game/features/guild_practice/PracticeInherit.h"
#include "game/common/kit/PlayerMarks.h"

#include <string>
#include <utility>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeRoleSelect.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_practice {
namespace {

ScreenRegistration<PracticeInherit> screen{std::string(kInheritPath)};
// The popup is registered under the same path that succeeded() later passes to addLayerByFile.
ScreenRegistration<PracticeInheritResult> popup{std::string(kInheritResultPath)};

constexpr std::array<const char*, 2> kSlotBg{"ui_new/Zhuzhan/bg_zhuzhan2.png", "ui_new/Zhuzhan/bg_zhuzhan3.png"};
// Indexed by slot - 1, then by selected or not: slot 2 while selected reads [1][1],
// btn_touxiang4.png.
constexpr std::array<std::array<const char*, 2>, 2> kSlotIcon{
    {{"ui_new/faction/xiulian/btn_touxiang1.png", "ui_new/faction/xiulian/btn_touxiang2.png"},
     {"ui_new/faction/xiulian/btn_touxiang3.png", "ui_new/faction/xiulian/btn_touxiang4.png"}}};
constexpr const char* kInheritEffect = "effect/InheritOutPut.xml";
constexpr const char* kSlotSelectEffect = "effect/assistOpen.xml";
constexpr int kInheritEffectZ = 100;

// Slots keep ids and look the hero up at each use, so a hero that has left the manager reads as
// not chosen. Null comes back for id 0, for an absent manager and for an id the manager doesn't
// find.
std::shared_ptr<model::CardRole> chosenHero(std::int64_t gmId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes && gmId != 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

/// A hero's frame, head, profession and name in a widget group of the result popup.
void drawHero(QKWidget& group, const model::CardRole& hero) {
    auto* frame = child(group, "btn_icon");
    if (frame) {
        frame->setVisible(true);
        frame->setTouchEnabled(false);
        setPicture(frame, data::GetColorRoadIconByQuality(hero.quality));
    }
    setPicture(child(group, "img_touxiang"), hero.getHeadPath());
    setPicture(child(group, "img_zhiye"), professionPicture(hero.practiceProfession()));
    kit::setLabelText(child(group, "txt_name"), hero.name);
}

}  // namespace

PracticeInherit::PracticeInherit() : TopBarScreen(std::string(kLayout)) {
    setClassName("PracticeInherit");
    setLayerName(std::string(kInheritPath));
}

void PracticeInherit::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::InheritFaction,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE});
    auto* model = find("panel_tiaomu.bg_tiaomu");
    rowHeight_ = model->getSize().height;
    // The list has to exist before the onSelectBtnClick call below, which reaches list_.setCount
    // through reload().
    list_ = kit::RowList(*find("panel_tiaomu"), *model, [this](QKWidget& row, int index) { fillRow(row, index); });
    // Scrolling moves the content offset, so the marks are worked out again. Without two heroes
    // they stay as refresLeftRole left them, hidden.
    list_.view()->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) {
        if (bothChosen()) refreshArrowBtn();
    });
    page_ = 0;  // none yet: the first page is shown as a change
    onSelectBtnClick(1);
}

void PracticeInherit::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("bg_xuanzhong", [this] { onHeadBtnClick(1); });
    onClick("bg_touxiang", [this] { onHeadBtnClick(2); });
    for (int page = 1; page <= kPages; ++page)
        onClick("btn_" + std::to_string(page), [this, page] { onSelectBtnClick(page); });
    listen(FactionPracticeManager::inheritanceSucess, [this](const PracticeInherited& record) { succeeded(record); });
}

// Stops a running inheritance effect while the "bg" widget can still be found, before the base
// class takes its turn.
void PracticeInherit::removeEvents() {
    kit::EffectPlayer::stop(*find("bg"), kInheritEffect);
    TopBarScreen::removeEvents();
}

void PracticeInherit::removeUI() {
    list_ = {};
    TopBarScreen::removeUI();
}

// Starts again with two empty slots. The slots and rows are cleared first because reload,
// refresLeftRole and showTips all read them; selected_ is kept, so the same slot stays
// highlighted.
void PracticeInherit::dataReady() {
    slots_ = {};
    for (auto& list : lists_) list.clear();
    reload();
    refresLeftRole();
    showTips();
}

QKWidget& PracticeInherit::slotWidget(int slot) const { return *find(slot == 1 ? "bg_xuanzhong" : "bg_touxiang"); }

bool PracticeInherit::bothChosen() const { return chosenHero(slots_[0]) && chosenHero(slots_[1]); }

// Redraws both slots from slots_ and selected_, then shows the page buttons and list frame if both
// heroes are found.
void PracticeInherit::refresLeftRole() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto& box = slotWidget(slot);
        const auto hero = chosenHero(slots_[std::size_t(slot - 1)]);
        auto* frame = child(box, "btn_icon");
        if (hero) {
            frame->setVisible(true);
            frame->setTouchEnabled(false);
            setPicture(frame, data::GetColorRoadIconByQuality(hero->quality));
            setPicture(child(box, "img_touxiang"), hero->getHeadPath());
            setPicture(child(box, "img_zhiye"), professionPicture(hero->practiceProfession()));
        } else {
            // An id that no longer yields a hero is dropped here, so onHeadBtnClick sees the slot
            // as empty and opens the picker at the next tap.
            slots_[std::size_t(slot - 1)] = 0;
            frame->setVisible(false);
        }
        child(box, "img_touxiang")->setVisible(hero != nullptr);
        child(box, "img_zhiye")->setVisible(hero != nullptr);
        const bool selected = selected_ == slot;
        child(box, "img_arrow")->setVisible(selected);
        setPicture(child(box, "img_slotbg"), kSlotBg[selected ? 1 : 0]);
        setPicture(child(box, "Image_Qihe_1"), kSlotIcon[std::size_t(slot - 1)][selected ? 1 : 0]);
    }
    const bool both = bothChosen();
    for (int page = 1; page <= kPages; ++page) find("btn_" + std::to_string(page))->setVisible(both);
    find("img_lines")->setVisible(both);
    find("img_linexia")->setVisible(both);
    find("img_di")->setVisible(both);
    // Comes after the two lines were switched on above, and narrows them to the directions in
    // which the list can still scroll.
    if (both) refreshArrowBtn();
}

// The first unmet condition picks the tip: no giver, then no receiver, then no rows on the current
// page. With all three met the key stays empty and the label is hidden.
void PracticeInherit::showTips() {
    auto* tips = find("txt_tips");
    std::string key;
    if (!chosenHero(slots_[0]))
        key = "PracticeInherit_desc1";
    else if (!chosenHero(slots_[1]))
        key = "PracticeInherit_desc2";
    else if (rows(page_).empty())
        key = "PracticeInherit_desc3";
    tips->setVisible(!key.empty());
    if (!key.empty()) kit::setLabelText(tips, data::text(key));
}

// A tap on a filled slot empties it and stops there; a further tap opens the picker. selected_ is
// set first because both paths redraw the highlight from it.
void PracticeInherit::onHeadBtnClick(int slot) {
    selected_ = slot;
    if (slots_[std::size_t(slot - 1)] != 0) {
        removeRole(slot);
        showTips();
        return;
    }
    refresLeftRole();
    auto& heroes = the<model::CardRoleManager>();
    QKArray<int> candidates;
    for (const int templateId : heroes.cardRoleList) {
        const auto hero = heroes.getRoleById(templateId);
        // The giver must pass hasPracticeLevel, having nothing to hand on otherwise; the receiver
        // may be any hero in the list.
        if (hero && (slot == 2 || hasPracticeLevel(*hero))) candidates.push(templateId);
    }
    QKArray<int> excluded = the<FactionPracticeManager>().getHouseCardList();
    // The picker's lists hold template ids while the slots hold gmIds, hence the lookup. Excluding
    // the hero in the other slot keeps one hero from being offered as both giver and receiver.
    for (const std::int64_t gmId : slots_)
        if (const auto hero = chosenHero(gmId)) excluded.push(hero->id);
    auto picker = makeLayer<PracticeRoleSelect>();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    picker_ = picker;
    // The callback holds a reference it must lock, not this, since the picker may answer after the
    // screen is gone.
    const engine::NodeRef self = shared();
    picker->initDateByFilter(candidates, excluded,
                             data::text(slot == 1 ? "PracticeInherit_desc1" : "PracticeInherit_desc2"),
                             [self, slot](const std::shared_ptr<model::CardRole>& hero) {
                                 auto screen = self.lock<PracticeInherit>();
                                 if (!screen || !hero) return;
                                 if (auto open = screen->picker_.lock()) open->moveOut();
                                 screen->addRole(slot, hero->gmId);
                                 screen->showTips();
                                 play_buzhenluoxia();
                             });
    alerts.show();
}

// Puts a hero in a slot and rebuilds the rows. Passing the id already there is allowed and skips
// the selection effect; succeeded() uses that to refresh the rows after levels have changed.
void PracticeInherit::addRole(int slot, std::int64_t gmId) {
    const bool changed = slots_[std::size_t(slot - 1)] != gmId;
    slots_[std::size_t(slot - 1)] = gmId;
    refresLeftRole();
    if (changed) playSelectRoleAnim(slot);
    // refresLeftRole has just set the marks from the old rows; reload() below sets them again from
    // the new ones. With one slot still empty the lists stay cleared.
    for (auto& list : lists_) list.clear();
    const auto giver = chosenHero(slots_[0]), receiver = chosenHero(slots_[1]);
    if (giver && receiver) lists_ = inheritRows(*giver, *receiver);
    reload();
}

void PracticeInherit::removeRole(int slot) {
    slots_[std::size_t(slot - 1)] = 0;
    for (auto& list : lists_) list.clear();
    refresLeftRole();
    reload();
}

void PracticeInherit::reload() {
    list_.setCount(int(rows(page_).size()));
    showTips();
    if (bothChosen()) refreshArrowBtn();
}

// Tapping the current page does nothing, which is why initUI sets page_ to 0 before asking for
// page 1: with page_ at its initial 1 the call would return before drawing anything.
void PracticeInherit::onSelectBtnClick(int page) {
    if (page == page_) return;
    page_ = page;
    drawPageButtons(*this, page);
    reload();
}

void PracticeInherit::fillRow(QKWidget& row, int index) {
    const auto& list = rows(page_);
    if (index < 0 || index >= int(list.size())) return;
    // A copy, because the button's callback keeps the row, and addRole or removeRole may replace
    // the lists before it is tapped.
    const InheritRow shown = list[std::size_t(index)];
    kit::setLabelText(child(row, "txt1"), shown.inheritName);
    setPicture(child(row, "img_kuang.img_tu"), shown.inheritIcon);
    if (auto* frame = dynamic_cast<QKImage*>(child(row, "img_kuang")))
        frame->setTexture(page_ == 2 ? std::string(kFramePicture) : std::string());
    kit::setLabelText(child(row, "txt_level3"), "LV " + std::to_string(shown.inheritCurrLevel));
    kit::setLabelText(child(row, "txt_leveldang"), resultValueText(shown.inheritCurrValue, shown.inheritIsPercent));
    kit::setLabelText(child(row, "txt_level5"), "LV " + std::to_string(shown.inheritNextLevel));
    kit::setLabelText(child(row, "txt_level6"), resultValueText(shown.inheritNextValue, shown.inheritIsPercent));
    kit::setLabelText(child(row, "txt_price"), std::to_string(shown.inheritSycee));
    if (auto* button = child(row, "btn_xiulian")) onClick(*button, [this, shown] { onXiuLianBtnClick(shown); });
}

// Asks for confirmation at the row's price. Does nothing between a success and the removal of the
// result popup.
void PracticeInherit::onXiuLianBtnClick(const InheritRow& row) {
    if (!canTouch_) return;
    const std::int64_t price = row.inheritSycee;
    the<connection::CommonManager>().showOperateSureLayer(
        [row, price](const std::any&) {
            // The balance is checked on confirmation, not when the dialog opens, as it may change
            // in between. If it falls short, no request is sent.
            if (!the<model::MainPlayer>().isEnoughSycee(price, true)) return;
            the<FactionPracticeManager>().requestInheritance(row.gmIdA, row.inheritId, row.gmIdB);
        },
        nullptr, {.msg = data::stringUtils::format(data::text("PracticeInherit_cost"), price).value_or("")});
}

// Plays the effect once from its start and leaves the rest to its end callback, which does nothing
// if the screen has gone by then.
void PracticeInherit::succeeded(const PracticeInherited& record) {
    auto& holder = *find("bg");
    kit::EffectPlayer::stop(holder, kInheritEffect);
    canTouch_ = false;
    const engine::NodeRef self = shared();
    kit::EffectPlayer::play(holder, kInheritEffect,
                            {.at = {holder.getSize().width / 2, holder.getSize().height / 2},
                             .z = kInheritEffectZ,
                             .loop = false,
                             .onEnd = [self, record] {
                                 auto screen = self.lock<PracticeInherit>();
                                 if (!screen) return;
                                 // Same giver, same slot: the call is made for its rebuild of the
                                 // rows from the heroes' present levels.
                                 screen->addRole(1, screen->slots_[0]);
                                 screen->showTips();
                                 auto& result = the<AlertManager>().addLayerByFile<PracticeInheritResult>(
                                     kInheritResultPath, LayerMode::BlockAndGray, LayerTween::None);
                                 // The data goes in before show(), so that the popup is marked as
                                 // filled by the time its onShow decides whether to play the
                                 // opening.
                                 result.setData(record, screen);
                                 the<AlertManager>().show();
                             }});
}

void PracticeInherit::playSelectRoleAnim(int slot) {
    // Both slots are cleared first, so the selection effect runs on one slot at a time and
    // restarts if the same slot is filled again.
    for (int other = 1; other <= kSlots; ++other) kit::EffectPlayer::stop(slotWidget(other), kSlotSelectEffect);
    auto& box = slotWidget(slot);
    kit::EffectPlayer::play(box, kSlotSelectEffect,
                            {.at = {box.getSize().width / 2, box.getSize().height / 2}, .loop = false});
}

// Callers check bothChosen() first, since this may switch on lines that belong hidden while a slot
// is empty. The list is empty once removeUI has run, and then nothing is done.
void PracticeInherit::refreshArrowBtn() {
    if (!list_) return;
    const ScrollMarks marks = scrollMarks(find("panel_tiaomu")->getSize().height, rowHeight_, int(rows(page_).size()),
                                          list_.view()->getContentOffset().y);
    find("img_lines")->setVisible(marks.above);
    find("img_linexia")->setVisible(marks.below);
}

// --- the result popup -----------------------------------------------------------------------------------------------

PracticeInheritResult::PracticeInheritResult() : ResultPopup(std::string(kLayout)) {
    setClassName("PracticeInheritResult");
    setLayerName(std::string(kInheritResultPath));
}

void PracticeInheritResult::removeEvents() {
    // The inheritance buttons answer again once this popup is gone, whether it was filled or not.
    if (auto parent = parent_.lock()) parent->setCanTouch(true);
    ResultPopup::removeEvents();
}

void PracticeInheritResult::setData(const PracticeInherited& record, const std::shared_ptr<PracticeInherit>& parent) {
    // Stored before the early return below, so that removeEvents can unlock the parent's buttons
    // even if a hero isn't found.
    parent_ = parent;
    const auto giver = chosenHero(record.roleA), receiver = chosenHero(record.roleB);
    if (!giver || !receiver) return;
    const int type = record.inheritanceType != 0 ? record.inheritanceType : 1;
    // levelB is the receiver's level before, levelA the level taken over from the giver: with
    // levelA 5 and levelB 2 the popup shows 2 as old and 5 as new. Missing values count as 0 and
    // 1.
    const int before = record.levelB.value_or(0), after = record.levelA.value_or(1);
    drawHero(*find("img_namebg1"), *giver);
    drawHero(*find("img_namebg2"), *receiver);
    const auto& practice = data::GuildPracticeData();
    const int profession = receiver->practiceProfession();
    const auto* now = practice.getPracticeInfoByTypeAndLevel(type, after, profession);
    // Both entries are looked up for the receiver's profession. If there is none for the old
    // level, its value is shown as 0.
    const auto* old = practice.getPracticeInfoByTypeAndLevel(type, before, profession);
    const std::string title = now ? now->title : std::string();
    kit::setLabelText(find("img_lv.lb"),
                      data::stringUtils::format(data::text("practiceInResult_level"), title).value_or(""));
    kit::setLabelText(find("img_jn.lb"),
                      data::stringUtils::format(data::text("practiceInResult_attr"), title).value_or(""));
    kit::setLabelText(find("img_lv.txt_old"), std::to_string(before));
    kit::setLabelText(find("img_lv.txt_new"), std::to_string(after));
    // The new level's entry decides the format of both values, so old and new are shown in the
    // same unit.
    const bool percent = now && now->getAttributeValue().percent;
    kit::setLabelText(find("img_jn.txt_old"),
                      inheritResultValueText(old ? old->getAttributeValue().value : 0, percent));
    kit::setLabelText(find("img_jn.txt_new"),
                      inheritResultValueText(now ? now->getAttributeValue().value : 0, percent));
    filled_ = true;
    filledIn();
}

}  // namespace nf::guild_practice

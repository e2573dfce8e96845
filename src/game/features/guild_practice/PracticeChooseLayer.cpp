/*
 * Runs the choice of a hero and a practice for one house. loadData sets the house and clears the
 * last hero, onShow brings up the hero picker once, and the pick comes back through choose, which
 * redraws the head and the rows. Each row is computed from the hero and the guild's researched
 * level; its button leads to practise, which checks again and sends the start request through the
 * manager. The manager's start event then closes the screen. currBtnIndex_ is shared by the row
 * filling, the scroll marks and the page buttons, so it must be set before any of them runs.
 */
#include "game/features/guild_practice/PracticeChooseLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeRoleSelect.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_practice {
namespace {

// Registered under the path that the manager's showPracticeChooseLayer opens; the two must stay
// the same.
ScreenRegistration<PracticeChooseLayer> practiceChooseLayerRegistration{std::string(kChoosePath)};

// The pill pictures cover kPills consecutive item ids from this one; fillRow leaves the icon alone
// for ids outside that range.
constexpr int kPillFirst = 30118;
constexpr int kPills = 3;
constexpr Color3 kRed{255, 0, 0}, kBlack{0, 0, 0};

// Pictures count from 1 in id order: 30119 gives 30119 - 30118 + 1 = 2, so img_xld2.png. Only
// valid for ids in the pill range.
std::string pillPicture(int itemId) {
    return "ui_new/faction/xiulian/img_xld" + std::to_string(itemId - kPillFirst + 1) + ".png";
}

}  // namespace

PracticeChooseLayer::PracticeChooseLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("PracticeChooseLayer");
    setLayerName(std::string(kChoosePath));
}

void PracticeChooseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::PracticeXL,
              {data::HeadResType::FACTION_GX, data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    auto* area = find("panel_practiceitem");
    for (int page = 1; page <= kPages; ++page) {
        // One list a page over its own row template, only the current page's shown.
        auto holder = QKPanel::create();
        // showPage finds the holders by this name to show one and hide the others.
        holder->setName("panel_page" + std::to_string(page));
        holder->setSize(area->getSize());
        area->addChild(holder);
        // Each page has its own template row in the layout, named by the page number, as the rows
        // differ in height and parts.
        auto* model = find("panel_practiceitem.bg" + std::to_string(page));
        lists_[std::size_t(page - 1)] =
            kit::RowList(*holder, *model, [this](QKWidget& row, int index) { fillRow(row, index); });
        lists_[std::size_t(page - 1)].view()->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { drawMarks(); });
    }
    // Comes after the loop, since it fills a list and walks all the holders by name.
    showPage(1);
}

void PracticeChooseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_jiahao", [this] { openPicker(false); });
    onClick("btn_qiehuan", [this] { openPicker(true); });
    for (int page = 1; page <= kPages; ++page) onClick("btn_" + std::to_string(page), [this, page] { tapPage(page); });
    // Closing waits for the success event, so the screen stays open after a refusal or while the
    // request is still on its way.
    listen(FactionPracticeManager::startPracticeSucess, [](int) { the<AlertManager>().close(); });
}

void PracticeChooseLayer::onShow() {
    TopBarScreen::onShow();
    drawHero();
    // The flag limits the automatic opening to once per house. If the player closes the picker
    // without a pick, a further onShow leaves the screen as it is and the add button opens the
    // picker.
    if (!pickerOpened_) openPicker(false);
}

void PracticeChooseLayer::removeUI() {
    // The lists go before the base removes the widgets they are built on.
    for (auto& list : lists_) list = {};
    TopBarScreen::removeUI();
}

void PracticeChooseLayer::loadData(int pos) {
    // A cached screen opened again starts afresh: no hero, and the picker opens by itself once more.
    practicePos_ = pos;
    roleId_ = 0;
    chooseCardRole_.reset();
    pickerOpened_ = false;
}

// The add button and the automatic opening pass false; the change button passes true, so the hero
// already chosen is not offered again.
void PracticeChooseLayer::openPicker(bool withoutCurrent) {
    pickerOpened_ = true;
    auto& practice = the<FactionPracticeManager>();
    // Heroes already in a house cannot be picked for another. Exclusion works by template id, as
    // the picker's list does.
    QKArray<int> excluded = practice.getHouseCardList();
    if (withoutCurrent && chooseCardRole_) excluded.push(chooseCardRole_->id);
    auto picker = makeLayer<PracticeRoleSelect>();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    xiakeLayer_ = picker;
    // The picker's callback holds a reference it must lock at the tap, so a pick that comes after
    // this screen has gone does nothing.
    const engine::NodeRef self = shared();
    picker->initDateByFilter(the<model::CardRoleManager>().cardRoleList, excluded,
                             data::text("practiceChooseLayer_check_hero"),
                             [self](const std::shared_ptr<model::CardRole>& hero) {
                                 if (auto screen = self.lock<PracticeChooseLayer>()) screen->choose(hero);
                             });
    alerts.show();
}

// The picker slides out in any case. Without a hero the earlier choice stands.
void PracticeChooseLayer::choose(const std::shared_ptr<model::CardRole>& hero) {
    if (auto picker = xiakeLayer_.lock()) picker->moveOut();
    if (!hero) return;
    // The instance id goes into the start request, while the hero object serves the drawing and
    // the row checks.
    roleId_ = hero->gmId;
    chooseCardRole_ = hero;
    drawHero();
    play_chongxue();
}

// Switches between two looks: without a hero the add button and its text, with one the portrait,
// name, profession and change button. Pictures are set only with a hero, since they all derive
// from it.
void PracticeChooseLayer::drawHero() {
    const auto& hero = chooseCardRole_;
    show(find("img_diwen1"), hero != nullptr);
    show(find("panel_rolehead1"), hero != nullptr);
    show(find("btn_icon"), hero != nullptr);
    show(find("btn_jiahao"), hero == nullptr);
    show(find("txt_add"), hero == nullptr);
    show(find("btn_qiehuan"), hero != nullptr);
    show(find("img_quality"), false);
    show(find("img_zhiye"), hero != nullptr);
    kit::setLabelText(find("txt_name"), hero ? hero->name : "");
    if (hero) {
        setPicture(find("img_zhiye"), "ui_new/fight/zhiye_" + std::to_string(hero->practiceProfession()) + ".png");
        setPicture(find("panel_rolehead1.img_touxiang"), hero->getHeadPath());
        setPicture(find("img_quality"), data::GetFontByQuality(hero->quality));
        setPicture(find("img_diwen1"), data::GetRoleNameBgByQuality(hero->quality));
        setPicture(find("btn_icon"), data::GetColorRoadIconByQuality(hero->quality));
    }
    // The rows show the hero's own levels and costs, so they must follow every change of hero.
    // fillRow takes its page from currBtnIndex_, so the list refreshed here has to be that page's.
    lists_[std::size_t(currBtnIndex_ - 1)].refresh();
}

// The row does not know its list: page and type come from currBtnIndex_ and the index, counted
// from 1 for pageType. With no hero chosen, chooseRow gets null and still yields a row.
void PracticeChooseLayer::fillRow(QKWidget& row, int index) {
    const int page = currBtnIndex_;
    const int type = pageType(page, index + 1);
    const auto& practice = the<FactionPracticeManager>();
    const ChooseRow shown = chooseRow(type, chooseCardRole_.get(), practice.researchedLevel(type));
    kit::setLabelText(child(row, "txt1"), shown.title);
    auto* levels = child(row, "txt2");
    kit::setLabelText(levels, "Lv" + std::to_string(shown.level) + "/" + std::to_string(shown.researched));
    if (levels) levels->setColor(shown.levelRed ? kRed : kBlack);
    kit::setLabelText(child(row, "txt3.txt4"), shown.now);
    kit::setLabelText(child(row, "txt_dangqian.txt_level"), shown.next);
    // Page 2 draws a common frame with the icon inside it; on the other pages the icon itself is
    // the frame's picture and the inner image is hidden.
    if (page == 2) {
        setPicture(child(row, "img_kuang"), std::string(kFramePicture));
        show(child(row, "img_kuang.img_tu"), true);
        setPicture(child(row, "img_kuang.img_tu"), shown.icon);
    } else {
        setPicture(child(row, "img_kuang"), shown.icon);
        show(child(row, "img_kuang.img_tu"), false);
    }
    // At the maximum there is no next level to pay for, so the price labels read 0.
    const bool max = shown.state == ChooseRow::State::Max;
    kit::setLabelText(child(row, "img_newprice_bg.txt_price"), std::to_string(max ? 0 : shown.contribution));
    // Page 1 costs contribution alone; the rows of the other pages also have an item price.
    if (page != 1) {
        auto* items = child(row, "img_newprice_bg2");
        if (shown.itemId >= kPillFirst && shown.itemId < kPillFirst + kPills)
            setPicture(child(*items, "img_res_icon"), pillPicture(shown.itemId));
        kit::setLabelText(child(*items, "txt_price"), "/" + std::to_string(max ? 0 : shown.itemCount));
        const int held = the<model::BagManager>().getItemNumById(shown.itemId);
        // The held count has two labels, one for too few and one for enough, and just one is
        // shown. Holding 3 of a needed 5 puts 3 in txt_price1, beside "/5" in txt_price.
        const bool short_ = held < shown.itemCount;
        show(child(*items, "txt_price1"), short_);
        show(child(*items, "txt_price2"), !short_);
        kit::setLabelText(child(*items, short_ ? "txt_price1" : "txt_price2"), std::to_string(max ? 0 : held));
    }
    show(child(row, "img_manji"), max);
    show(child(row, "txt_kaiqi"), shown.state == ChooseRow::State::NotOpen);
    const bool practisable = shown.state == ChooseRow::State::Practise;
    show(child(row, "btn_xiulian"), practisable);
    show(child(row, "img_newprice_bg"), practisable);
    // The handler keeps its own copy of the row data, and each refill binds a new one, so a reused
    // row does not start the practice it showed before.
    if (auto* button = child(row, "btn_xiulian")) onClick(*button, [this, shown] { practise(shown); });
}

void PracticeChooseLayer::practise(const ChooseRow& tapped) {
    consumeBoom_ = tapped.contribution;
    // A tap without a hero leads to the picker instead of a refusal; the player taps the row again
    // after choosing.
    if (!chooseCardRole_) return openPicker(false);
    // The row again, for the hero and levels of this moment.
    const ChooseRow row =
        chooseRow(tapped.type, chooseCardRole_.get(), the<FactionPracticeManager>().researchedLevel(tapped.type));
    // Item id 0 means the practice needs no item, so the bag is not asked.
    const int held = row.itemId ? the<model::BagManager>().getItemNumById(row.itemId) : 0;
    // The refusal names a text key and sometimes a number to put into it; if the formatting fails,
    // the plain text is shown. Any refusal ends here, before a request is sent.
    if (const auto refusal = practiseRefusal(row, the<model::MainPlayer>().getDedication(), held)) {
        const std::string text = data::text(refusal->key);
        toastMessage(refusal->argument ? data::stringUtils::format(text, *refusal->argument).value_or(text) : text);
        return;
    }
    // The request needs a house, a hero and a practice type; if one is 0, nothing is sent. The
    // manager remembers all three for the reply.
    if (practicePos_ != 0 && roleId_ != 0 && row.type != 0)
        the<FactionPracticeManager>().requestStartPractice(practicePos_, roleId_, row.type);
}

// A tap on the current page is ignored, so its scroll position is kept. The level check shows its
// own toast, so a refusal needs nothing more here.
void PracticeChooseLayer::tapPage(int page) {
    if (page == currBtnIndex_) return;
    if (!FactionPracticeManager::checkIsOpenSecondPage()) return;
    showPage(page);
}

void PracticeChooseLayer::showPage(int page) {
    // Set first, because setting the count can fill rows, and both fillRow and drawMarks read the
    // page from it.
    currBtnIndex_ = page;
    guild_practice::drawPageButtons(*this, currBtnIndex_);
    // Kept as a member because drawMarks needs the row count again on every scroll.
    guildPracticeNum_ = pageRows(page);
    for (int p = 1; p <= kPages; ++p) show(find("panel_practiceitem.panel_page" + std::to_string(p)), p == page);
    auto& list = lists_[std::size_t(page - 1)];
    list.setCount(guildPracticeNum_);
    // Each page starts at its top, and the marks are drawn last so that they use the new count and
    // offset.
    list.scrollToIndex(0);
    drawMarks();
}

void PracticeChooseLayer::drawMarks() {
    const auto& list = lists_[std::size_t(currBtnIndex_ - 1)];
    // A list is empty before initUI builds it and after removeUI drops it, and then it has no view
    // to ask for an offset.
    if (!list) return;
    // The marks follow from the visible height, the page's row height, the number of rows and the
    // scroll offset, so they are worked out anew on each scroll and page change.
    const ScrollMarks marks =
        scrollMarks(find("panel_practiceitem")->getSize().height, kRowHeights[std::size_t(currBtnIndex_ - 1)],
                    guildPracticeNum_, list.view()->getContentOffset().y);
    show(find("img_lines"), marks.above);
    show(find("img_linexia"), marks.below);
}

}  // namespace nf::guild_practice

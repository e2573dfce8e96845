/*
 * Shows one page of practice types at a time and leads a tap through check, confirmation and
 * request to the manager. The rows are drawn from the manager's map of researched levels, which
 * this screen reads but doesn't write. A tap stores the type, the price and the target level in
 * members; when the manager reports success, studied() uses them to pick the message, take off the
 * prosperity and place the effect. They must therefore still describe the confirmed request when
 * the event arrives.
 */
#include "game/features/guild_practice/PracticeStudyLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeLook.h"
#include "game/features/guild_practice/PracticeScreens.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_practice {
namespace {

ScreenRegistration<PracticeStudyLayer> practiceStudyLayerRegistration{std::string(kStudyPath)};

constexpr const char* kMaxPicture = "ui_new/faction/xiulian/img_manji.png";
constexpr const char* kResearchPicture = "ui_new/faction/xiulian/btn_yanjiu2.png";
constexpr const char* kSuccessEffect = "effect/equiIntensify.xml";
constexpr const char* kConfirmLayout = "common/OperateSure1";
constexpr Vec2 kEffectAt{356, -22}, kEffectAtPageTwo{346, -35};
constexpr int kEffectZ = 10;

// Visibility and touch are set apart because a finished type keeps its button in sight as a
// picture that can't be tapped. A widget absent from the layout is skipped.
void show(QKWidget* widget, bool on, bool touch) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setTouchEnabled(touch);
}

}  // namespace

PracticeStudyLayer::PracticeStudyLayer()
    : BaseLayer(std::string(kLayout)), practicStudyInfo(the<FactionPracticeManager>().getHouseDetailInfo()) {
    setClassName("PracticeStudyLayer");
    setLayerName(std::string(kStudyPath));
}

void PracticeStudyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The list has to stand before showPage, which sets its row count and reads its scroll offset.
    list_ = kit::RowList(*find("Panel_Study"), *find("Panel_Study.bg_1"),
                         [this](QKWidget& row, int index) { fillRow(row, index); });
    list_.view()->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { drawMarks(); });
    showPage(1);
}

void PracticeStudyLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    for (int page = 1; page <= kPages; ++page)
        onClick("btn_" + std::to_string(page), [this, page] {
            // The check for the second page guards all the page buttons, the first included. A tap
            // on the page already shown does nothing, so its scroll position stays.
            if (page == currBtnIndex_ || !FactionPracticeManager::checkIsOpenSecondPage()) return;
            showPage(page);
        });
    listen(FactionPracticeManager::studySucess, [this] { studied(); });
}

void PracticeStudyLayer::removeUI() {
    // An empty list_ makes drawMarks return early, so a late scroll event doesn't reach for
    // widgets that are going away.
    list_ = {};
    BaseLayer::removeUI();
}

// The page number is set before the list is counted, because fillRow works out each row's type
// from it. The row count likewise comes before drawMarks, which measures the list with it.
void PracticeStudyLayer::showPage(int page) {
    currBtnIndex_ = page;
    drawPageButtons(*this, page);
    guildPracticeNum_ = pageRows(page);
    list_.setCount(guildPracticeNum_);
    drawMarks();
}

void PracticeStudyLayer::fillRow(QKWidget& row, int index) {
    // List indexes start at 0 and page rows at 1. A type without an entry in the map counts as
    // level 0 and gets the open button.
    const int type = pageType(currBtnIndex_, index + 1);
    const auto found = practicStudyInfo.find(type);
    const StudyRow shown =
        studyRow(type, found == practicStudyInfo.end() ? 0 : found->second, FactionPracticeManager::getXLCLevel());
    kit::setLabelText(child(row, "txt1"), shown.title);
    kit::setLabelText(child(row, "txt2"), "Lv" + std::to_string(shown.researched));
    kit::setLabelText(child(row, "txt3.txt4"), std::to_string(shown.researched));
    kit::setLabelText(child(row, "txt3.txt5"), std::to_string(shown.researched + 1));
    kit::setLabelText(child(row, "txt_dangqian.txt_level"), std::to_string(shown.maxLevel));
    kit::setLabelText(child(row, "txt_xiaohao.txt_level"), shown.cost ? std::to_string(*shown.cost) : "---");
    auto* frame = child(row, "img_kuang");
    if (auto* image = dynamic_cast<QKImage*>(frame))
        image->setTexture(currBtnIndex_ == 2 ? std::string(kFramePicture) : std::string());
    auto* icon = child(row, "img_kuang.img_tu");
    setPicture(icon, shown.icon);
    // The success effect hangs on the icon as a child, so a refill clears what is left of an
    // earlier one.
    if (icon) icon->removeAllChildren();
    auto* open = child(row, "btn_kaiqi");
    auto* research = child(row, "btn_yanjiu");
    // At the last step there is no next level, so the arrow and the number after it go.
    const bool arrow = shown.state != StudyRow::State::Max;
    show(child(row, "img_jiantou"), arrow, false);
    show(child(row, "txt3.txt5"), arrow, false);
    switch (shown.state) {
        case StudyRow::State::Open:
            show(open, true, true);
            show(research, false, false);
            break;
        case StudyRow::State::Max:
            show(open, false, false);
            show(research, true, false);
            setPicture(research, kMaxPicture);
            break;
        case StudyRow::State::Research:
            show(open, false, false);
            show(research, true, true);
            setPicture(research, kResearchPicture);
            break;
    }
    // The handlers keep the type, not the row index, so a tap means the type this row was filled
    // with even if the page number has changed.
    if (open) onClick(*open, [this, type] { tapOpen(type); });
    if (research) onClick(*research, [this, type] { tapResearch(type); });
}

void PracticeStudyLayer::tapOpen(int type) {
    // Holds a type despite its name; studied() turns it back into a row index.
    clickIndex_ = type;
    const auto found = practicStudyInfo.find(type);
    // The row is worked out anew from the map as it is now, since levels may have changed after
    // the row was drawn.
    const StudyRow row =
        studyRow(type, found == practicStudyInfo.end() ? 0 : found->second, FactionPracticeManager::getXLCLevel());
    if (const auto refusal = openRefusal(row, playerPost(), the<guild::FactionManager>().getFactionBoom())) {
        toastMessage(data::text(*refusal));
        return;
    }
    consumeBoom_ = openCost(row);
    // Level 1 is what tells studied() that a type was opened and not raised.
    studyLevel_ = 1;
    confirm(data::stringUtils::format(data::text("Field_Open_skill"), consumeBoom_, row.title).value_or(""), type);
}

void PracticeStudyLayer::tapResearch(int type) {
    clickIndex_ = type;
    const auto found = practicStudyInfo.find(type);
    const StudyRow row =
        studyRow(type, found == practicStudyInfo.end() ? 0 : found->second, FactionPracticeManager::getXLCLevel());
    if (const auto refusal = researchRefusal(row, playerPost(), the<guild::FactionManager>().getFactionBoom())) {
        toastMessage(data::text(*refusal));
        return;
    }
    consumeBoom_ = researchCost(row);
    // The level aimed at: a type researched to 3 asks for 4 in the confirmation. As tapResearch
    // serves types already at 1 or more, this is at least 2 and can't be taken for an opening.
    studyLevel_ = row.researched + 1;
    confirm(data::stringUtils::format(data::text("Field_Research_skill"), consumeBoom_, studyLevel_, row.title)
                .value_or(""),
            type);
}

// The callback captures only the type and asks for the manager when it runs, so it stays valid if
// this screen is closed before the player confirms.
void PracticeStudyLayer::confirm(const std::string& message, int type) {
    the<connection::CommonManager>().showOperateSureLayer(
        [type](const std::any&) { the<FactionPracticeManager>().requestStudy(type); }, nullptr,
        {.uiconfig = std::string(kConfirmLayout), .title = data::text("common_tips"), .msg = message});
}

void PracticeStudyLayer::studied() {
    // Refreshing comes before the effect: filling a row removes the icon's children and would take
    // a running effect with it.
    list_.refresh();
    toastMessage(data::text(studyLevel_ == 1 ? "practiceStudyLayer_open_suc" : "practiceStudyLayer_yanjiu_suc"));
    // Takes the price remembered at the tap off the guild's prosperity held by FactionManager. The
    // price can't be read from the row any more, as that now shows the cost of the next level.
    the<guild::FactionManager>().useFactionBoom(consumeBoom_);
    const int first = pageType(currBtnIndex_, 1);
    // With a first type of 9 on the page, clicked type 11 is index 2. If no row comes back, only
    // the effect is left out; message and prosperity are already dealt with.
    auto* row = list_.itemAt(clickIndex_ - first);
    auto* icon = row ? child(*row, "img_kuang.img_tu") : nullptr;
    if (!icon) return;
    kit::EffectPlayer::play(*icon, kSuccessEffect,
                            {.at = currBtnIndex_ == 2 ? kEffectAtPageTwo : kEffectAt, .z = kEffectZ, .loop = false});
}

void PracticeStudyLayer::drawMarks() {
    if (!list_) return;
    // Run after each page change and on every scroll, because both the row count and the offset
    // decide which marks show.
    const ScrollMarks marks = scrollMarks(find("Panel_Study")->getSize().height, kRowHeight, guildPracticeNum_,
                                          list_.view()->getContentOffset().y);
    if (auto* above = find("img_lines")) above->setVisible(marks.above);
    if (auto* below = find("img_linexia")) below->setVisible(marks.below);
}

}  // namespace nf::guild_practice

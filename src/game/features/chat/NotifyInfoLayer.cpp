/*
 * Fills the mail box from the lists NotifyManager holds, and drives the popups for one system mail
 * and for the notice. A tapped tab is stored both in the box and in the manager's selectBtnIndex,
 * which the table's callbacks read. When the manager wants fresh mails the tab sends a query, and
 * the reply's handler redraws through RefreshUI; otherwise the tab draws at once from what is
 * held. Table rows count from 0 and the manager's lists from 1, hence the row + 1 at each lookup.
 */
#include "game/features/chat/NotifyInfoLayer.h"

#include <cmath>

#include "framework/platform/QKWebView.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/NoticeTables.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/login/SaveManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::chat {

namespace {
ScreenRegistration<NotifyInfoLayer> mailBox{NotifyInfoLayer::kModule};
ScreenRegistration<MailDetailLayer> detail{MailDetailLayer::kModule};
ScreenRegistration<NoticeLayer> notice{NoticeLayer::kModule};

constexpr int kNoticeCellTag = 1, kEmptyTag = 100;
constexpr int kArenaFight = 3, kTreasureFight = 4;
constexpr Vec2 kTabRedPoint{10, 10};

NotifyManager& mail() { return the<NotifyManager>(); }

std::string tabPicture(int index, bool selected) {
    return "ui_new/notify/notifybtn" + std::to_string(index) + (selected ? "_c.png" : ".png");
}

// Puts up to two values into the text behind key; when the formatting yields nothing, the
// unformatted text is returned.
std::string fill(std::string_view key, const data::stringUtils::FormatArg& a,
                 const data::stringUtils::FormatArg& b = std::nullopt) {
    const auto& t = data::text(key);
    const data::stringUtils::FormatArg args[] = {a, b, std::nullopt};
    return data::stringUtils::formatArgs(t, args).value_or(t);
}

// Seconds since a mail's time stamp, which comes in milliseconds and is cut to whole seconds:
// 61,900 becomes 61. A missing stamp counts as 0, so the age is then the whole game time.
double ageOf(std::optional<std::int64_t> timeMs) {
    return data::GetGameTime() - std::floor(static_cast<double>(timeMs.value_or(0)) / 1000);
}
}  // namespace

// Only the largest unit above zero is named, rounded down. 7,500 seconds make 2 hours, 5 minutes
// and 0 days, and read as 2 hours; 90,000 make 25 hours and so 1 day; 59 make none of them and
// read as just now.
std::string GetTimeString(double seconds) {
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - 3600 * hours) / 60);
    const double days = std::floor(hours / 24);
    if (days > 0) return fill("common_day_befor", days);
    if (hours > 0) return fill("common_hour_befor", hours);
    if (minutes > 0) return fill("common_min_befor", minutes);
    return data::text("common_justnow");
}

NotifyInfoLayer::NotifyInfoLayer() : TopBarScreen(std::string(kLayout)) {
    setName("NotifyInfoLayer");
    setClassName("NotifyInfoLayer");
}

void NotifyInfoLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Notify, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("bg_helpList")->setVisible(false);
    showListButtons(false);
}

void NotifyInfoLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int i = 1; i <= 3; ++i) onClick("notifyBtn" + std::to_string(i), [this, i] { infoBtnClickHandle(i); });
    onClick("btn_yjlq", [] { mail().getAllEmailReward(); });
    onClick("btn_scyd", [] { mail().delAllEmail(); });
    // The box always opens on the system mails.
    if (selected_ == 0) infoBtnClickHandle(NotifyManager::kSystemTab);
}

void NotifyInfoLayer::onShow() {
    TopBarScreen::onShow();
    markTabs();
}

void NotifyInfoLayer::markTabs() {
    setRedPoint(*find("notifyBtn1"), mail().isHaveUnReadMailForType(1), "isHaveUnReadMailForType1", kTabRedPoint);
    setRedPoint(*find("notifyBtn2"), mail().isHaveUnReadMailForType(2), "isHaveUnReadMailForType2", kTabRedPoint);
}

// Switches the tab in a fixed order: buttons and stored index, then query or redraw, then the
// unread count and the red points. Tapping the open tab does nothing, so it sends no second query.
void NotifyInfoLayer::infoBtnClickHandle(int index) {
    if (index == selected_) return;
    if (auto* web = Game::current().find<QKWebView>()) web->removeWebView();
    // 0 means that no tab has been chosen yet, and no button has that number.
    if (selected_ != 0)
        find<QKButton>("notifyBtn" + std::to_string(selected_))->setTextureNormal(tabPicture(selected_, false));
    selected_ = index;
    // RefreshUI and the cell callbacks choose their list by this value; set later, the redraw
    // below would show the previous tab's mails.
    mail().selectBtnIndex = index;
    find<QKButton>("notifyBtn" + std::to_string(index))->setTextureNormal(tabPicture(index, true));
    if (index == NotifyManager::kFightTab && mail().needSendFightNotify()) {
        HitGongGao();
        mail().SendQueryMsg(NotifyManager::kFightTab);
    } else if (index == NotifyManager::kSystemTab && mail().needSendSystemNotify()) {
        HitGongGao();
        mail().SendQueryMsg(NotifyManager::kSystemTab);
    } else if (index == NotifyManager::kNoticeTab) {
        // Undoes HitGongGao, which puts the announcement away for the mail tabs.
        find("bg_helpList")->setVisible(true);
        find<QKScrollView>("list_help")->setBounceEnabled(true);
        drawNotice();
        RefreshUI();
    } else {
        RefreshUI();
    }
    // Zeroes the unread count of the tab just opened, so markTabs has to come after it or the red
    // point would stay.
    mail().onIntoMailLayer(index);
    markTabs();
    // Claim-all and delete-read act on the system mails: they show on that tab only.
    showListButtons(index == NotifyManager::kSystemTab && !mail().getSystemNotifyList().empty());
}

void NotifyInfoLayer::showListButtons(bool rows) {
    find("btn_yjlq")->setVisible(rows);
    find("btn_scyd")->setVisible(rows);
}

void NotifyInfoLayer::HitGongGao() {
    find("bg_helpList")->setVisible(false);
    find<QKScrollView>("list_help")->setBounceEnabled(false);
}

void NotifyInfoLayer::drawNotice() {
    auto* text = find<QKLabel>("txt_content");
    const auto* saves = Game::current().find<login::SaveManager>();
    const auto saved = saves ? saves->getGongGao() : std::nullopt;
    text->setText(saved && !saved->empty() ? *saved : data::text("notice_default"));
    auto* list = find<QKScrollView>("list_help");
    const float height = text->getSize().height;
    // The scroll area only grows: a text of 700 in an area of 500 makes it 700, a text of 200
    // leaves it at 500.
    if (height > list->getInnerContainerSize().height) list->setInnerContainerSizeForHeight(height);
}

// Redraws whichever tab is selected. The table is built on the first call and kept; later calls
// only reload it, and its callbacks look up the tab anew each time.
void NotifyInfoLayer::RefreshUI() {
    const int tab = mail().selectBtnIndex;
    if (tab == NotifyManager::kFightTab || tab == NotifyManager::kSystemTab) HitGongGao();
    auto* area = find("listPanel");
    if (!list_) {
        list_ = QKTableView::create();
        list_->setName("list_mail");
        list_->setDirection(QKTableView::QKSCROLLVERTICAL);
        list_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
        list_->setTableViewSize(area->getSize());
        list_->setAnchorPoint({0, 0});
        list_->setPosition(0, 0);
        // The announcement tab has 0 rows, which clears the mails of the tab before it from the
        // table.
        list_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [](QKTableView&) {
            const int t = mail().selectBtnIndex;
            return t == NotifyManager::kFightTab    ? mail().getFightNotifyList().length()
                   : t == NotifyManager::kSystemTab ? mail().getSystemNotifyList().length()
                                                    : 0;
        });
        list_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) {
            return CellSize{kCellHeight, kCellWidth};
        });
        // Captures this, so the table must not outlive the box. A cell taken from the queue may
        // still hold another row's widgets, which fillCell removes.
        list_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& t, int i) {
            auto cell = t.dequeueCell();
            if (!cell) cell = QKTableViewCell::create();
            fillCell(*cell, i);
            return cell;
        });
        area->addChild(list_);
    }
    list_->reloadData();
    const bool rows = list_->numberOfCells() > 0;
    auto* empty = find("bg")->getChildByTag(kEmptyTag);
    // The picture is made the first time a list turns out empty, and from then on only shown or
    // hidden. If it can't be created, the box goes without it.
    if (!rows && !empty) {
        auto image = QKImage::create("ui_new/notify/empty.png");
        if (image) {
            image->setPosition({find("bg")->getSize().width / 2, find("bg")->getSize().height / 2});
            image->setTag(kEmptyTag);
            find("bg")->addChild(image, kEmptyTag);
            empty = image.get();
        }
    }
    // The announcement tab has no rows either, so it is ruled out here; otherwise the picture
    // would show together with the announcement.
    if (empty) empty->setVisible(!rows && tab != NotifyManager::kNoticeTab);
    showListButtons(rows && tab == NotifyManager::kSystemTab);
}

void NotifyInfoLayer::reloadData() {
    mail().sortSystemNotify();
    RefreshUI();
}

void NotifyInfoLayer::fillCell(QKTableViewCell& cell, int row) {
    // A cell is built afresh each time it is filled.
    cell.removeAllChildren();
    auto made = createUIByLayoutNew("chat/NotifyCell");
    made->setAnchorPoint({0, 0});
    made->setPosition(0, 0);
    made->setTag(kNoticeCellTag);
    made->setName("mailCell_" + std::to_string(row + 1));  // for the automated UI test driver
    cell.addChild(made);
    if (mail().selectBtnIndex == NotifyManager::kFightTab)
        setFightCell(*made, row);
    else
        setSystemCell(*made, row);
}

void NotifyInfoLayer::setFightCell(QKWidget& cell, int row) {
    const auto* m = mail().getFightNotifyList().objectAt(row + 1);
    if (!m) return;
    const int type = m->fightType.value_or(0);
    const std::string name = m->playerName.value_or("");
    kit::part<QKImage>(cell, "img_frame")->setTexture("ui_new/common/icon_bg/pz_bg_ding_118.png");
    auto* kind = kit::part<QKImage>(cell, "img_kind");
    kind->setVisible(type == kArenaFight || type == kTreasureFight);
    kind->setTexture(type == kTreasureFight ? "ui_new/notify/xx_baozang_icon.png" : "ui_new/notify/xx_qunhao_icon.png");
    kit::part<QKLabel>(cell, "txt_time")->setText(GetTimeString(ageOf(m->time)));
    kit::part<QKLabel>(cell, "txt_title")->setText(name);
    kit::part<QKLabel>(cell, "txt_level_power")
        ->setText("Lv:" + std::to_string(m->playerLev.value_or(0)) + "  " +
                  fill("common_CE", m->playerPower.value_or(0)));
    std::string text;
    const bool win = m->win.value_or(false);
    if (type == kArenaFight)
        text = win ? fill("notifyInfoLayer_fight_text2", name, m->myRankPos.value_or(0))
                   : fill("notifyInfoLayer_fight_text1", name);
    // The numbers in the keys run opposite ways: a win takes text2 for the arena but text1 for the
    // treasure fight.
    if (type == kTreasureFight) text = fill(win ? "notifyInfoLayer_start_text1" : "notifyInfoLayer_start_text2", name);
    kit::part<QKLabel>(cell, "txt_body")->setText(text);
    kit::part(cell, "panel_reward")->setVisible(false);
    auto* replay = kit::part<QKButton>(cell, "btn_action");
    replay->setTextureNormal("ui_new/notify/xx_guanzhan_btn.png");
    onClick(*replay, [id = m->reportId.value_or(0)] {
        if (auto* loading = Game::current().find<LoadingView>()) loading->showLoading();
        mail().replayFight(id);
    });
    // A fight mail has no detail popup, so only the replay button answers a tap.
    kit::part(cell, "img_cell_bg")->setTouchEnabled(false);
}

void NotifyInfoLayer::setSystemCell(QKWidget& cell, int row) {
    const auto* m = mail().getSystemNotifyList().objectAt(row + 1);
    if (!m) return;
    // Status 0 is unread; a mail without a status counts as read.
    const bool unread = m->status.value_or(1) == 0;
    kit::part<QKImage>(cell, "img_frame")
        ->setTexture(unread ? "ui_new/common/icon_bg/pz_bg_bing_118.png" : "ui_new/common/icon_bg/pz_bg_ding_118.png");
    kit::part<QKImage>(cell, "img_kind")
        ->setTexture(unread ? "ui_new/notify/xx_xt_icon.png" : "ui_new/notify/xx_xt_icon2.png");
    kit::part<QKLabel>(cell, "txt_time")->setText(GetTimeString(ageOf(m->time)));
    kit::part<QKLabel>(cell, "txt_title")->setText(m->textTitle.value_or(""));
    kit::part(cell, "txt_level_power")->setVisible(false);
    std::vector<data::RewardDisplay> rewards;
    // Joins both attachment lists into one strip, reslist first, and leaves out what getReward
    // can't resolve.
    for (const auto* list : {&m->reslist, &m->itemlist})
        for (const auto& r : list->value_or(std::vector<s2c::MailResource>{}))
            if (auto shown = data::getReward({r.type, r.itemid, r.num})) rewards.push_back(*shown);
    auto* strip = kit::part(cell, "panel_reward");
    strip->setVisible(!rewards.empty());
    // Subtitle and reward strip exclude each other: the subtitle shows only when there is no
    // reward to draw.
    kit::part<QKLabel>(cell, "txt_body")->setText(rewards.empty() ? m->textTitleSub.value_or("") : "");
    if (!rewards.empty()) kit::RewardStrip(*strip, {.cell = {75, 100}, .scale = 0.5f}).show(rewards);
    auto* claim = kit::part<QKButton>(cell, "btn_action");
    claim->setVisible(m->canGet.value_or(false));
    onClick(*claim, [id = m->id.value_or(0)] {
        if (auto* loading = Game::current().find<LoadingView>()) loading->showLoading();
        mail().getEmailItem(id);
    });
    // The tap keeps the row, not the mail's id, so the table has to be reloaded whenever the list
    // is sorted or loses an entry; otherwise a tap could open another mail.
    onClick(
        *kit::part(cell, "img_cell_bg"), [this, row] { openMail(row); }, nullptr);
}

// Opens the mail's popup and, when it has nothing to claim, marks it as read. The manager hands
// out its list as constant; the cast is there for the one write to status below.
void NotifyInfoLayer::openMail(int row) {
    auto* m = const_cast<s2c::SystemNotify*>(mail().getSystemNotifyList().objectAt(row + 1));
    if (!m) return;
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<MailDetailLayer>(MailDetailLayer::kModule, LayerMode::BlockAndGray);
    alerts.show();
    popup.setNotifyId(m->id.value_or(0), m->canGet.value_or(false));
    popup.setText(m->textTitle.value_or(""), m->textTitleSub.value_or(""), m->textContect.value_or(""));
    // Sends the same request as the claim button, then sets the mail to read without waiting for
    // the reply. A mail with something to claim stays unread when opened. m must not be used after
    // reloadData, as the sort can move the entries.
    if (!m->canGet.value_or(false) && m->status.value_or(1) == 0) {
        mail().getEmailItem(m->id.value_or(0));
        m->status = 1;
        reloadData();
    }
}

MailDetailLayer::MailDetailLayer() : BaseLayer("chat/MailDetailLayer") {
    setName("MailDetailLayer");
    setClassName("MailDetailLayer");
}

void MailDetailLayer::registerEvents() {
    onClick("closeBtn", [] { the<AlertManager>().close(LayerTween::Tween1); });
    onClick(*ui(), [] { the<AlertManager>().close(LayerTween::Tween1); });  // a tap anywhere on it closes it too
    // Deleting only sends the request; the popup stays until the manager dispatches MSG_DEL_EMAIL
    // on the server's answer.
    onClick("btn_shanchu", [this] { mail().delEmail(id_); });
    listen(NotifyManager::MSG_DEL_EMAIL, [] { the<AlertManager>().close(LayerTween::None); });
}

// The id is what the delete button sends. That button is hidden while something is left to claim,
// so attachments can't be thrown away from here.
void MailDetailLayer::setNotifyId(std::int64_t id, bool canGet) {
    id_ = id;
    find("btn_shanchu")->setVisible(!canGet);
}

void MailDetailLayer::setText(const std::string& title, const std::string& subtitle, const std::string& body) {
    find<QKLabel>("titleLabel")->setText(title);
    find<QKLabel>("subTitileLabel")->setText(subtitle);
    auto* text = find<QKLabel>("textLabel");
    text->setText(body);
    auto* scroll = find<QKScrollView>("scrollview");
    constexpr float kMinHeight = 300;
    // The height is measured after the body was set. A body of 220 gives an area of 300 without
    // bounce, one of 460 gives 460 with bounce.
    const float height = std::max(kMinHeight, text->getSize().height);
    scroll->setInnerContainerSizeForHeight(height);
    scroll->setBounceEnabled(height > kMinHeight);
}

NoticeLayer::NoticeLayer() : BaseLayer("chat/NoticeLayer") {
    setName("NoticeLayer");
    setClassName("NoticeLayer");
}

void NoticeLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

// The area is enlarged for a long text but not shrunk for a short one.
void NoticeLayer::setText(const std::string& text) {
    auto* label = find<QKLabel>("txt_content");
    label->setText(text);
    auto* list = find<QKScrollView>("list_help");
    if (label->getSize().height > list->getInnerContainerSize().height)
        list->setInnerContainerSizeForHeight(label->getSize().height);
}

}  // namespace nf::chat

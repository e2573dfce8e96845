/*
 * Builds the popups of the home screen, which are opened and closed through AlertManager. The
 * simple picture popups share PicturePopup, which draws the picture and the buttons and leaves the
 * main button's effect to act(). The notice and the web page share one layout, while the daily
 * notice borrows the picture popup's layout and steps through the ids kept by
 * EverydayNoticeManager. Both the second-day picture and the end of the daily notice lead to the
 * goals screen, so the daily notice first asks whether the goals were already shown.
 */
#include "game/features/town/HomePopups.h"

#include <algorithm>
#include <charconv>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "framework/platform/QKWebView.h"
#include "framework/platform/SorvelSdk.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RoleTable.h"
#include "game/data/StaticTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/login/SaveManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "tables/CommitPosterColumns.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::town {

namespace {

// These objects exist for what their constructors do: each one ties a screen class to its path
// during static initialisation, and nothing else here refers to them.
ScreenRegistration<ShowFirstPayLayer> showFirstPayLayerRegistration{std::string(ShowFirstPayLayer::kPath)};
ScreenRegistration<ShowSecondDayLayer> showSecondDayLayerRegistration{std::string(ShowSecondDayLayer::kPath)};
ScreenRegistration<SBAddLayer> sBAddLayerRegistration{std::string(SBAddLayer::kPath)};
ScreenRegistration<NoticeLayer> notice{std::string(NoticeLayer::kPath)};
ScreenRegistration<TmallWebLayer> tmallWebLayerRegistration{std::string(TmallWebLayer::kPath)};
ScreenRegistration<WeixinLayer> weixinLayerRegistration{std::string(WeixinLayer::kPath)};
ScreenRegistration<EverydayNotice> daily{std::string(EverydayNotice::kPath)};
ScreenRegistration<HaiBaoLayer> posters{std::string(HaiBaoLayer::kPath)};

constexpr double kBlinkSeconds = 0.5;
constexpr std::uint8_t kBlinkLow = 64;  // a quarter of full opacity
constexpr std::uint8_t kOpaque = 255;

// The fourteen-day goals: asked for after the daily notice and from the second-day picture.
void enterSevenDaysLayer() { the<tasks::SevenDaysManager>().enterSevenDaysLayer(); }

// Does nothing when the game has no QKWebView, so the close buttons can call it on every platform.
void removeWebView() {
    if (auto* view = Game::current().find<QKWebView>()) view->removeWebView();
}

// Adds no columns; the two types give the poster table a row and a table class of its own to be
// looked up by.
struct CommitPosterRow : data::CommitPosterColumns {};
class CommitPosterTable final : public data::StaticTable<CommitPosterRow> {};

// Accepts the text only if all of it is a number that fits an int: "12" gives 12, while "12a", "
// 12" and an empty text give none.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

// ---- picture popups -------------------------------------------------------------------------------------------

PicturePopup::PicturePopup(std::string_view className, Look look) : BaseLayer(std::string(kLayout)), look_(look) {
    setClassName(std::string(className));
}

void PicturePopup::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKImage>("img")->setTexture(std::string(look_.picture));
    // btn_close is the button that leads on through act(). A popup without an action hides it and
    // can still be closed with btn_close_1.
    find("btn_close")->setVisible(look_.action);
}

void PicturePopup::registerEvents() {
    const ClickSound sound = look_.clickSound ? play_press : nullptr;
    onClick(
        "btn_close",
        [this] {
            // The popup is told to close before act() opens the next screen. act() is a virtual
            // call on this same object, so the layer must still exist when closeSelf() returns.
            closeSelf();
            act();
        },
        sound);
    onClick(
        "btn_close_1", [this] { closeSelf(); }, sound);
}

void PicturePopup::closeSelf() { the<AlertManager>().closeLayer(*this); }

ShowFirstPayLayer::ShowFirstPayLayer() : PicturePopup("ShowFirstPayLayer", {"ui_new/guide/img1.png", true, false}) {}

// The first top-up screen, while the player has none.
void ShowFirstPayLayer::act() { the<top_up::PayManager>().showPayLayer(nullptr, std::nullopt, true); }

ShowSecondDayLayer::ShowSecondDayLayer() : PicturePopup("ShowSecondDayLayer", {"ui_new/guide/img2.png"}) {}

void ShowSecondDayLayer::act() { enterSevenDaysLayer(); }

// Both flags are off: the button with the action stays hidden, and btn_close_1 is registered
// without the press sound.
SBAddLayer::SBAddLayer() : PicturePopup("SBAddLayer", {"ui_new/guide/img5.png", false, false}) {}

// ---- the notice and the web page ------------------------------------------------------------------------------

NoticeLayer::NoticeLayer() : BaseLayer(std::string(kLayout)) { setClassName("NoticeLayer"); }

void NoticeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto* save = Game::current().find<login::SaveManager>();
    // Without a save manager or a stored notice the frame opens with no text.
    drawNotice(save && save->getGongGao() ? *save->getGongGao() : std::string());
}

void NoticeLayer::drawNotice(const std::string& text) {
    auto* list = find<QKScrollView>("list_help");
    list->setBounceEnabled(true);
    kit::bindScrollFun(*list);
    auto* content = find<QKLabel>("list_help.txt_content");
    content->setText(text);
    // The height is measured after the text is set, since it depends on it. In a frame 400 high, a
    // text of 300 keeps the layout's position; one of 900 moves the label to y 900 and makes the
    // inner container 900 high, and these two must change together.
    const float height = content->getAutoSize().height;
    const Size inner = list->getInnerContainerSize();
    if (height <= inner.height) return;
    // Taller than the frame: the whole text scrolls.
    content->setPositionY(height);
    list->setInnerContainerSize({inner.width, height});
}

void NoticeLayer::registerEvents() {
    onClick("btn_close", [this] {
        removeWebView();
        the<AlertManager>().closeLayer(*this);
    });
}

TmallWebLayer::TmallWebLayer(std::string address) : BaseLayer(std::string(NoticeLayer::kLayout)) {
    setClassName("TmallWebLayer");
    address_ = std::move(address);
}

void TmallWebLayer::open(const std::string& address) {
    auto& alerts = the<AlertManager>();
    // The address has to be set before show(), because onShow() hands it to the web view.
    alerts.addLayerByFile<TmallWebLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween0).setAddress(address);
    alerts.show();
}

void TmallWebLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The page has no title: the notice's title goes with its ribbon.
    find("img_gonggao")->setVisible(false);
    find("img_title_bg")->setVisible(false);
    // Clears the layout's own text; onShow() writes here again only when the page can't be shown
    // inside the game.
    find<QKLabel>("list_help.txt_content")->setText("");
}

void TmallWebLayer::onShow() {
    BaseLayer::onShow();
    auto& game = Game::current();
    auto* view = game.find<QKWebView>();
    if (game.find<SorvelSdkAndroid>() && view) {
        // kPageAt.x counts from the left edge of an area kPageArea.x wide that is centred in the
        // window. With a window of 1200 and an area of 1000, the page starts at 100 + kPageAt.x.
        // The vertical position is passed on unshifted.
        const float left = (the<SceneManager>().stack().getWinSize().width - kPageArea.x) / 2 + kPageAt.x;
        view->showWebView(address_, left, kPageAt.y, kPageSize.width, kPageSize.height);
        return;
    }
    // Without the publisher's web view the frame says where the page is, instead of standing empty.
    find<QKLabel>("list_help.txt_content")
        ->setText(data::stringUtils::format(data::text("town_web_page_elsewhere"), address_).value_or(address_));
}

void TmallWebLayer::registerEvents() {
    onClick("btn_close", [this] {
        // The page is shown by QKWebView and not added to this layer as a child, so it is taken
        // down explicitly along with the layer.
        removeWebView();
        the<AlertManager>().closeLayer(*this);
    });
}

WeixinLayer::WeixinLayer() : BaseLayer(std::string(kLayout)) { setClassName("WeixinLayer"); }

void WeixinLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

// ---- the daily notice -----------------------------------------------------------------------------------------

EverydayNotice::EverydayNotice() : BaseLayer(std::string(PicturePopup::kLayout)) { setClassName("EverydayNotice"); }

void EverydayNotice::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    if (auto* notices = Game::current().find<EverydayNoticeManager>()) ids_ = notices->getInfo();
    current_ = 0;
    // ended_ says there is nothing more to show and makes next() ignore taps; finished_ says end()
    // has done its work. Here only the first is set, as the layer is still being built and can't
    // be closed yet.
    if (!showCurrent(false)) ended_ = true;  // nothing to show: ended once the popup is up
}

void EverydayNotice::onShow() {
    BaseLayer::onShow();
    // A single run with no delay moves the closing out of the onShow() call itself. end() checks
    // finished_, not ended_, so it still does its work here.
    if (ended_) addTimer(0, 1, [this](double) { end(); });
}

void EverydayNotice::registerEvents() {
    onClick("btn_close", [this] { next(); });
    onClick("btn_close_1", [this] { next(); });
}

std::optional<int> EverydayNotice::currentId() const {
    if (ended_ || current_ >= ids_.size()) return std::nullopt;
    return ids_[current_];
}

// Shows the first picture that exists from current_ on and returns false when none is left. With
// ids 3, 7 and 9 and no file for 7, a tap on the first picture moves current_ to 1, passes over 7
// and shows 9 with the closing label.
bool EverydayNotice::showCurrent(bool blink) {
    auto* image = find<QKImage>("img");
    while (current_ < ids_.size()) {
        if (blink) {
            // Quick taps would otherwise leave several fades changing the opacity at once. A fade
            // cut short does no harm, because the new one ends at full opacity.
            image->stopAllActions();
            using engine::FiniteActionPtr;
            // Half the time goes down to kBlinkLow and half back up: 0.25 seconds each.
            image->runAction(engine::Sequence::create(
                FiniteActionPtr(std::make_shared<engine::FadeTo>(kBlinkSeconds / 2, kBlinkLow)),
                FiniteActionPtr(std::make_shared<engine::FadeTo>(kBlinkSeconds / 2, kOpaque))));
        }
        if (const auto path = EverydayNoticeManager::picturePath(ids_[current_])) {
            image->setTexture(*path);
            // Either button only passes to the next picture, the last one ends the notice: the gold one says so
            // rather than the "go to" of the layout, which the first top-up's picture keeps.
            const bool more = std::any_of(ids_.begin() + std::ptrdiff_t(current_) + 1, ids_.end(),
                                          [](int id) { return EverydayNoticeManager::picturePath(id).has_value(); });
            find<QKButton>("btn_close")->setText(data::text(more ? "town_notice_next" : "town_notice_done"));
            return true;
        }
        ++current_;  // a missing picture is passed over
        // Once a picture has been passed over, the next one blinks even when the notice has only
        // just opened.
        blink = true;
    }
    return false;
}

void EverydayNotice::next() {
    if (ended_) return;
    // There are two ways to the end: the current id is the last one, or none of the ids after it
    // has a picture and showCurrent() returns false.
    if (current_ + 1 < ids_.size()) {
        ++current_;
        if (showCurrent(true)) return;
    }
    end();
}

void EverydayNotice::end() {
    // The notice can be ended by a tap or by the timer from onShow(). The check keeps a second
    // call from closing the layer again or asking for the goals twice.
    if (finished_) return;
    finished_ = ended_ = true;
    the<AlertManager>().closeLayer(*this);
    // The second day's picture may have led to the goals already in this login: they come once.
    if (!the<tasks::SevenDaysManager>().goalsShownSinceLogin()) enterSevenDaysLayer();
}

// ---- the poster wall ------------------------------------------------------------------------------------------

HaiBaoLayer::HaiBaoLayer() : BaseLayer(std::string(kLayout)) { setClassName("HaiBaoLayer"); }

void HaiBaoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& posters = data::db().table<CommitPosterTable>();
    // Panel i shows the row with id i. This loop only turns panels on, so a panel without a row
    // keeps the visibility its layout gave it, and a row without a panel is not drawn.
    for (int i = 1; i <= kPanels; ++i) {
        auto* panel = findOptional<QKWidget>("Panel_haibao_" + std::to_string(i));
        const CommitPosterRow* row = posters.objectByID(i);
        if (!panel || !row) continue;
        panel->setVisible(true);
        const std::string base = "Panel_haibao_" + std::to_string(i) + ".";
        find<QKLabel>(base + "txt_time")->setText(row->time);
        find<QKLabel>(base + "txt_name")->setText(row->serverid + " " + row->name);
        find<QKLabel>(base + "txt_neirong")->setText(row->commit);
        // The head is stored as text. When it is not a number, or no role has that id, the
        // layout's own picture stays and the rest of the poster is still filled in.
        const auto hero = number(row->role_head);
        if (const auto* role = hero ? data::RoleData().objectByID(*hero) : nullptr)
            find<QKImage>(base + "slot_head.img_head")->setTexture(role->getHeadPath());
    }
}

void HaiBaoLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

}  // namespace nf::town

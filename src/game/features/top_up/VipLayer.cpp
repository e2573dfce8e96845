/*
 * Draws the VIP privilege pages, the level-up screen and the progress panels. Both screens build
 * on VipPage, whose initUI creates the gift row and the rich text that showLevel and fillGift
 * later fill, so it must run before registerEvents or any drawing. Events from the pay manager
 * lead to refreshUI, which reads the player's level afresh and draws everything again. On the
 * privilege screen showPage also decides what the gift button does, and claim acts on that
 * decision through buyMode_ and level_.
 */
#include "game/features/top_up/VipLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ShopTable.h"
#include "game/data/Texts.h"
#include "game/data/TopUpTables.h"
#include "game/features/mall/MallManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "messages/top_up.h"
#include "widgets/Look.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKRichText.h"
#include "widgets/QKScrollView.h"
#include "widgets/RichMarkup.h"

namespace nf::top_up {
namespace {

ScreenRegistration<VipLayer> privileges{std::string(PayManager::kVipLayer)};
ScreenRegistration<VipChangeLayer> levelUp{std::string(PayManager::kVipChangeLayer)};

// Levels below 16 are written with the bitmap font; from 16 on an animated picture takes the
// label's place. The gift row has three slots, and rewards beyond the third are not drawn.
constexpr int kFirstGlowingVip = 16, kFreeReadingTop = 15, kGiftSlots = 3;
// The claim light turns behind the button's face, so that it rings the button and leaves its caption readable.
constexpr int kClaimTag = 10086, kClaimEffectZ = look::kBackZ - 1, kLightZ = 98;
constexpr float kGiftScale = 0.75f, kClaimEffectScale = 0.5f, kLightScale = 0.35f;
constexpr std::string_view kBullet = R"(<img src="ui_new/pay/VIP_dian.png"/>)";
constexpr std::string_view kVipBoxKey = "VIP_BOX_";
constexpr float kBubbleWidth = 262, kBubblePadding = 20, kBubbleGap = 5;
constexpr float kWordGap = 6;  // between the sum still to pay and the words either side of it
constexpr int kBubbleZ = 1000, kCatcherZ = 100;

using kit::part;

std::string run(std::string_view color) { return R"(<font color=")" + std::string(color) + R"(" fontSize="20">)"; }

// The search goes on behind the inserted text, so a replacement that contains the marker is not
// replaced again. The marker must not be empty, or the loop would not end.
void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string privilegeMarkup(std::string_view text) {
    // Escaping comes first: done later, it would also escape the tags put in below.
    std::string body = richEscaped(text);
    // Each colour marker closes the open run and starts another, so one run is open at any time
    // outside a link. "a#blue#5#end#b" becomes a black "a", a blue "5" and a black "b", and the
    // last run is closed by the tail added at the return.
    replaceAll(body, "#blue#", "</font>" + run("#0060FF"));
    replaceAll(body, "#red#", "</font>" + run("#FF0000"));
    replaceAll(body, "#end#", "</font>" + run("#000000"));
    replaceAll(body, "\n", "</font><br/>" + std::string(kBullet) + run("#000000"));
    // The text between a link's markers holds the link's attributes.
    replaceAll(body, "#btn#", "</font><a ");
    // An empty link takes no tap; the run after it starts again so that the markup stays balanced.
    replaceAll(body, "#/1btn#", R"( name="gobuy"></a>)" + run("#000000"));
    // The tag opened by "#btn#" is completed here: the text between the markers has become its
    // attributes, and the picture is what the player taps.
    replaceAll(body, "#/2btn#", R"( name="detail"><img src="ui_new/pay/btn_xiang.png"/></a>)" + run("#000000"));
    return R"(<p style="text-align:left margin:10px">)" + std::string(kBullet) + run("#000000") + body + "</font></p>";
}

const data::ShopRow* vipBoxOnSale(int level) {
    // The constant is looked up by level, "VIP_BOX_3" for level 3, and its value is the box's item
    // id as text. No constant, no store row or a refusal by isSellBox all give null, so callers
    // need a single test.
    const auto* constant = data::ConstantData().objectByID(std::string(kVipBoxKey) + std::to_string(level));
    if (!constant) return nullptr;
    const auto* row = mall::MallManager::getShopByResId(std::atoi(constant->value.c_str()));
    if (!row || !the<mall::MallManager>().isSellBox(*row)) return nullptr;
    return row;
}

int highestPage(int vipLevel, int pages) {
    // Page n shows level n - 1. With 19 pages, level 4 may read up to page 16 (level 15), level 15
    // up to page 17 (level 16), and level 18 all 19. For a small table the middle case can exceed
    // the page count, so the caller must check that as well.
    if (vipLevel >= pages - 1) return pages;
    if (vipLevel < kFreeReadingTop) return kFreeReadingTop + 1;
    return vipLevel + 2;  // the page of the level one above
}

void drawVipProgress(QKWidget& vip, QKWidget& top) {
    auto& pay = the<PayManager>();
    const int level = the<model::MainPlayer>().getVipLevel();
    // -1 means that there is no higher level; just one of the two panels is visible.
    const int next = pay.getNextVip();
    vip.setVisible(next != -1);
    top.setVisible(next == -1);
    if (next == -1) {
        part(top, "txt_curVip")->setVisible(false);
        addVipEffect(*part(top, "img_vip"), level);
        // At the top level the bar is full, and the level's own threshold stands on both sides of
        // the slash.
        const auto t = std::to_string(pay.getNeedMoneyVip(level));
        part<QKLabel>(top, "txt_jindu")->setText(t + "/" + t);
        part<QKLoadingBar>(top, "LoadingBar_vip")->setPercent(100);
        return;
    }
    // need is what is still to be paid and threshold the whole sum, so the paid part is their
    // difference: with 64 needed of 100 the label reads 36/100 and the bar stands at 36 percent.
    const std::int64_t need = pay.getNextNeedMoney(), threshold = pay.getNextVipNeedMoney();
    auto* cur = part<QKLabelBMFont>(vip, "txt_curVip");
    auto* nextLabel = part<QKLabelBMFont>(vip, "txt_nextVip");
    auto* curImage = part(vip, "img_curVip");
    auto* nextImage = part(vip, "img_nextVip");
    cur->setText("o" + std::to_string(level));
    nextLabel->setText("o" + std::to_string(next));
    cur->setVisible(level < kFirstGlowingVip);
    curImage->setVisible(level >= kFirstGlowingVip);
    nextLabel->setVisible(next < kFirstGlowingVip);
    nextImage->setVisible(next >= kFirstGlowingVip);
    addVipEffect(*curImage, level);
    addVipEffect(*nextImage, next);
    // "再充值 64 元即可升级": the sum stands between its two words, however many digits it has.
    auto* money = part<QKLabel>(vip, "txt_needMoney");
    // The text must be set before anything is placed, since the sum's width decides where the
    // second word goes.
    money->setText(std::to_string(need));
    const auto placeAfter = [](QKWidget& word, const QKWidget& before) {
        // Shifts the word until its left edge is one gap behind the other's right edge, whatever
        // its anchor. With that right edge at 100, a word at 110 whose left edge is at 90 moves to
        // 126, which puts its left edge at 106.
        word.setPositionX(word.getPositionX() + before.getRightInParent() + kWordGap - word.getLeftInParent());
    };
    placeAfter(*money, *part(vip, "lb1"));
    // Has to follow the placing of the sum, whose new right edge it uses.
    placeAfter(*part(vip, "lb2"), *money);
    part<QKLabel>(vip, "txt_value")->setText(std::to_string(threshold - need) + "/" + std::to_string(threshold));
    part<QKLoadingBar>(vip, "bar_value")
        ->setPercent(threshold > 0 ? float(double(threshold - need) * 100 / double(threshold)) : 100);
}

// --- a page ------------------------------------------------------------------------------------------------------

void VipPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto item = the<ScreenLayouts>().load("top_up/VipRewardItem");
    item->setName("gift");
    // The widget tree keeps the gift row alive; gift_, info_ and text_ are plain pointers into it.
    gift_ = item.get();
    find("panel_gift")->addChild(item);
    for (int i = 1; i <= kGiftSlots; ++i) {
        auto* holder = part(*gift_, "node_reward" + std::to_string(i));
        auto slot = kit::RewardSlot::create(std::nullopt);
        // fillGift and showBox find the slot again by this name.
        slot->setName("reward");
        slot->setScale(kGiftScale);
        kit::RewardSlot::centreIn(*slot, *holder);
        holder->addChild(slot);
    }
    info_ = find<QKScrollView>("sv_vipinfo");
    // The width is fixed to the view's and the height left at 0, so that the text wraps and its
    // height can be measured after each change.
    auto rich = QKRichText::create(Size{info_->getSize().width, 0});
    rich->setName("txt_privilege");
    // Anchored at its top left corner, so the y given to the text is the y of its first line's
    // top.
    rich->setAnchorPoint({0, 1});
    info_->getInnerContainer()->addChild(rich);
    text_ = rich.get();
}

void VipPage::showLevel(int level, bool centred) {
    // Remembered for the claim handlers, which ask for the gift of the level shown rather than the
    // player's own.
    level_ = level;
    const auto* row = data::VipLevelData().objectByID(level);
    auto* label = part<QKLabelBMFont>(*gift_, "txt_curVip");
    auto* anim = part(*gift_, "img_new_vip");
    label->setText("o" + std::to_string(level));
    label->setVisible(level < kFirstGlowingVip);
    anim->setVisible(level >= kFirstGlowingVip);
    addVipEffect(*anim, level);
    part<QKLabel>(*gift_, "txt_viptequan")->setText(row ? row->name : std::string());

    text_->setText(privilegeMarkup(row ? row->privilege : std::string()));
    const float view = info_->getSize().height;
    // The inner container is at least as high as the view, so a short text still starts at the top
    // instead of the bottom.
    const float height = std::max(text_->getAutoSize().height, view);
    info_->setInnerContainerSize({info_->getSize().width, height});
    // Centring splits the free space: a text of 100 in a view of 300 gets its top at 200, leaving
    // 100 above and below. A text higher than the view fills the container, and both cases then
    // give the same top.
    const float textTop = centred ? (height + text_->getAutoSize().height) / 2 : height;
    text_->setPosition({0, std::min(height, textTop)});
    info_->scrollToTop();

    auto* picture = findOptional<QKImage>("img_VIP");
    picture->setVisible(level > 0);
    // Level 0 has no picture, so none is asked for.
    if (level > 0) picture->setTexture("ui_new/pay/VIP" + std::to_string(level) + ".jpg");
}

void VipPage::showClaimed(bool claimed) {
    auto* got = part(*gift_, "btn_got");
    got->setVisible(claimed);
    // It only shows a state, so it takes no touches.
    got->setTouchEnabled(false);
}

void VipPage::fillGift(int level) {
    const auto rewards = the<PayManager>().getReward(level);
    for (int i = 1; i <= kGiftSlots; ++i) {
        auto* holder = part(*gift_, "node_reward" + std::to_string(i));
        // Rewards count from 1 like the slots; a slot without one is hidden, not emptied.
        const auto* reward = rewards.objectAt(i);
        holder->setVisible(reward != nullptr);
        if (reward) kit::loadIconNode(*part(*holder, "reward"), *reward);
    }
    auto* button = part<QKButton>(*gift_, "btn_free");
    // showBox may have put the buy picture on this same button, so the claim picture is set again
    // each time.
    button->setTextureNormal("ui_new/pay/tq_mflq.png");
    button->setTexturePressed("ui_new/pay/tq_mflq.png");
    // The tag marks the running effect, so repeated drawings do not stack a second one on the
    // button.
    if (!button->getChildByTag(kClaimTag)) {
        if (auto* effect = kit::EffectPlayer::play(*button, "effect/ui_vip_get_reward.xml",
                                                   {.at = {button->getSize().width / 2, button->getSize().height / 2},
                                                    .z = kClaimEffectZ,
                                                    .scale = kClaimEffectScale}))
            effect->setTag(kClaimTag);
    }
}

// --- the privileges ----------------------------------------------------------------------------------------------

VipLayer::VipLayer() : VipPage(std::string(kLayout)) { setClassName("VipLayer"); }

void VipLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_pageleft", [this] { showPage(page_ - 1); });
    onClick("btn_pageright", [this] { showPage(page_ + 1); });
    onClick("btn_cz", [this] {
        the<PayManager>().showPayLayer(nullptr, LayerTween::None);
        // Closing this layer comes last, after the next one is open; the handler does not touch
        // the layer afterwards.
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_sc", [this] {
        the<PayManager>().showVipShopLayer(LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    onClick(*part(*gift_, "btn_free"), [this] { claim(); });
    listen(PayManager::VIP_REWARD_LIST, [this](const s2c::VIP_REWARD_LIST&) { refreshUI(); });
    listen(PayManager::GET_VIP_REWARD_RESULT, [this] { refreshUI(); });
    // A box bought out hides the button.
    listen(mall::MallManager::BuySuccessFromFixedStore, [this](int, int) { refreshUI(); });
    // The scroll position is polled every 50 ms, which keeps the two scroll hints right without a
    // scroll event.
    addTimer(kHintMs, Timers::kForever, nullptr, [this](double) { hints(); });
    text_->addZQListener(QKRICHTEXT_LINK, [this](QKRichText& rich, std::string_view name, std::string_view data) {
        if (name != "detail") return;  // "gobuy" does nothing
        // The bubble points at the link that was tapped.
        Vec2 at = rich.convertToWorldSpace({0, 0});
        for (const auto& area : rich.linkAreas())
            if (rich.getDocument().links.at(std::size_t(area.link)).data == data)
                at = rich.convertToWorldSpace(
                    {(area.box.minX() + area.box.maxX()) / 2, (area.box.minY() + area.box.maxY()) / 2});
        showDetail(data, find("panel_vip")->convertToNodeSpace(at));
    });
}

void VipLayer::initUI(const WidgetPtr& ui) {
    VipPage::initUI(ui);
    text_->setTouchEnabled(true);
    auto* panel = find("panel_vip");
    auto bubble = the<ScreenLayouts>().load("top_up/ShowDetail");
    bubble->setName("detail_bubble");
    bubble->setVisible(false);
    // Needed before any touch: the catcher's handler and showDetail both use the bubble through
    // this pointer.
    bubble_ = bubble.get();
    panel->addChild(bubble, kBubbleZ);
    // Any touch on the panel hides the bubble; the touch goes on to what lies below.
    auto catcher = QKPanel::create();
    catcher->setName("detail_catcher");
    catcher->setSize(panel->getSize());
    catcher->setTouchEnabled(true);
    catcher->setSwallowTouch(false);
    catcher->addZQListener(QKWIDGET_TOUCHBEGAN, [this](QKWidget&) { bubble_->setVisible(false); });
    panel->addChild(catcher, kCatcherZ);
}

void VipLayer::showDetail(std::string_view text, Vec2 at) {
    auto* label = part<QKLabel>(*bubble_, "txt");
    // Only the width is limited, to 242, so the text wraps and grows downwards.
    label->setTextAreaSize({kBubbleWidth - kBubblePadding, 0});
    label->setText(std::string(text));
    // Measured after the text is set; a text of 200 by 40 gives a bubble of 220 by 60 with the
    // label's top left corner at (10, 50).
    const Size textSize = label->getAutoSize();
    const Size size{textSize.width + kBubblePadding, textSize.height + kBubblePadding};
    auto* bg = part<QKImage>(*bubble_, "bg");
    bg->setScale9Enabled(true);
    bg->setCapInsets(Rect{{30, 30}, {38, 38}});
    bg->setSize(size);
    bubble_->setSize(size);
    label->setAnchorPoint({0, 1});
    label->setPosition({kBubblePadding / 2, size.height - kBubblePadding / 2});
    // Anchored at the lower right corner, so the bubble opens up and to the left: for a point at
    // (300, 200) that corner lies at (295, 205).
    bubble_->setAnchorPoint({1, 0});
    bubble_->setPosition({at.x - kBubbleGap, at.y + kBubbleGap});
    bubble_->setVisible(true);
}

void VipLayer::refreshUI() {
    // The listeners can fire while the screen is hidden; nothing is drawn then.
    if (!isShow) return;
    find("img_fisrtPay")->setVisible(false);
    find("node_notVip")->setVisible(false);
    drawVipProgress(*find("node_vip"), *find("node_topVip"));
    // Decided at each drawing: the cached screen must offer the shop once the player reaches its level.
    find("btn_sc")->setVisible(the<PayManager>().isOpenVIPShop());
    const int level = the<model::MainPlayer>().getVipLevel();
    // 0 means that no page has been chosen yet. The first drawing opens the player's own level,
    // page 6 for level 5, and later ones keep the page being read.
    if (page_ == 0) page_ = level > 0 ? level + 1 : 1;
    showPage(page_);
}

void VipLayer::showPage(int page) {
    const int pages = int(data::VipLevelData().size());
    // The inner max keeps the clamp's bounds in order even when the level table is empty.
    page = std::clamp(page, 1, std::max(1, pages));
    page_ = page;
    const int level = the<model::MainPlayer>().getVipLevel();
    find("btn_pageleft")->setVisible(page > 1 && pages > 1);
    // The reading limit is applied by hiding the right arrow; the clamp above knows only the
    // table's size.
    find("btn_pageright")->setVisible(page < pages && pages > 1 && page < highestPage(level, pages));
    const int pageLevel = page - 1;
    showLevel(pageLevel, false);
    auto* button = part<QKButton>(*gift_, "btn_free");
    // The button is first put back to its plain state, because it is shared by all pages. The
    // light returns only through fillGift, so a button that sells a box has none.
    if (auto* effect = button->getChildByTag(kClaimTag)) effect->removeFromParent();
    button->setVisible(true);
    showClaimed(false);
    buyMode_ = false;
    // A claimed gift leads to the box when one is on sale, and otherwise to the claimed mark with
    // the gift still displayed.
    if (level >= pageLevel && the<PayManager>().isHaveGetVipReward(pageLevel)) {
        if (vipBoxOnSale(pageLevel)) {
            showBox(pageLevel);
            return;
        }
        button->setVisible(false);  // claimed, and no box (or none left) to buy
        showClaimed(true);
    }
    fillGift(pageLevel);
}

void VipLayer::showBox(int level) {
    buyMode_ = true;
    auto* button = part<QKButton>(*gift_, "btn_free");
    button->setTextureNormal("ui_new/pay/btn_buy.png");
    button->setTexturePressed("ui_new/pay/btn_buy.png");
    // Looked up again rather than passed in; without a row or a reward for it, all slots are
    // hidden.
    const auto* row = vipBoxOnSale(level);
    const auto box = row ? data::db().getReward({int(data::EnumDropType::GOODS), row->res_id, 1}) : std::nullopt;
    for (int i = 1; i <= kGiftSlots; ++i) {
        auto* holder = part(*gift_, "node_reward" + std::to_string(i));
        // The box is a single item, so it takes the first slot and the other two are hidden.
        holder->setVisible(i == 1 && box);
        if (i == 1 && box) kit::loadIconNode(*part(*holder, "reward"), *box);
    }
}

void VipLayer::claim() {
    if (buyMode_) {
        // The store is asked again at the tap, so a box that has gone off sale since the drawing
        // opens nothing.
        if (const auto* row = vipBoxOnSale(level_)) the<mall::MallManager>().openShoppingLayer(row->id);
        return;
    }
    const int level = the<model::MainPlayer>().getVipLevel();
    // The checks run from claimed to not reached; only a reached, unclaimed level sends a request.
    // The page is not changed here but by the listeners once the manager reports back.
    if (level >= level_ && the<PayManager>().isHaveGetVipReward(level_)) {
        toastMessage(data::text("common_get_award"));
        return;
    }
    if (level < level_) {
        toastMessage(data::text("common_not_vip"));
        return;
    }
    the<PayManager>().getVipReward(level_);
}

void VipLayer::hints() {
    // With a view of 300 over a content of 500 the limits are -200 and 0: at -200 only img_di1
    // shows, at -100 both, at 0 only img_di2. When the content just fits, both limits are 0 and
    // neither shows at rest.
    const float offset = info_->getContentOffset().y;
    find("img_di1")->setVisible(offset < 0);
    find("img_di2")->setVisible(offset > info_->getSize().height - info_->getInnerContainerSize().height);
}

// --- the level-up screen -----------------------------------------------------------------------------------------

VipChangeLayer::VipChangeLayer() : VipPage(std::string(kLayout)) { setClassName("VipChangeLayer"); }

void VipChangeLayer::initUI(const WidgetPtr& ui) {
    VipPage::initUI(ui);
    auto* box = find("img_infoBg");
    // Taken from the layout before the first fitting. Each fitting starts from these values;
    // starting from the current ones would shrink the box further at every refresh.
    boxAt_ = box->getPosition();
    boxSize_ = box->getSize();
    viewAt_ = info_->getPosition();
    viewHeight_ = info_->getSize().height;
    // The light rises behind the new level's picture, between the greeting and the privileges' box.
    auto* content = find("panel_content");
    const auto* level = find("img_VIP");
    kit::EffectPlayer::play(*content, "level_up_light",
                            {.at = level->getPosition(), .z = kLightZ, .scale = kLightScale});
}

void VipChangeLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    // No level check is needed here: the page shown is the player's own level, and refreshUI hides
    // the button once the gift is claimed.
    onClick(*part(*gift_, "btn_free"), [this] { the<PayManager>().getVipReward(level_); });
    onClick("btn_reward", [] { the<mall::MallManager>().openGiftsShop(); });
    listen(PayManager::VIP_REWARD_LIST, [this](const s2c::VIP_REWARD_LIST&) { refreshUI(); });
}

void VipChangeLayer::onShow() {
    VipPage::onShow();
    refreshUI();
}

void VipChangeLayer::refreshUI() {
    if (!isShow) return;
    const int level = the<model::MainPlayer>().getVipLevel();
    auto* label = find<QKLabelBMFont>("txt_curVip");
    auto* anim = find("img_new_vip");
    label->setText("o" + std::to_string(level));
    const bool animated = level >= kFirstGlowingVip;
    label->setVisible(!animated);
    anim->setVisible(animated);
    addVipEffect(*anim, level);
    find("btn_reward")->setVisible(!animated);
    find<QKLabel>("lb2")->setText(data::text(animated ? std::string_view("common_vip_change_layer_not_enough")
                                                      : "common_vip_change_layer_enough"));
    // Must come before the fitting, which measures the new text, and sets level_ for the claim
    // button.
    showLevel(level, true);
    fitPrivilegeBox();
    fillGift(level);
    const bool claimed = the<PayManager>().isHaveGetVipReward(level);
    part(*gift_, "btn_free")->setVisible(!claimed);
    showClaimed(claimed);
}

void VipChangeLayer::fitPrivilegeBox() {
    const float height = std::min(text_->getAutoSize().height, viewHeight_);
    // With a view of 300 and a text of 100 the lift is 200. A text as high as the view or higher
    // gives 0, which restores the full layout size and leaves the text to scroll.
    const float lift = viewHeight_ - height;
    // Each keeps its top where the layout has it, whatever its anchor.
    const auto fit = [lift](QKWidget& widget, Vec2 at, Size size) {
        widget.setSize({size.width, size.height - lift});
        // Shrinking by 200 lowers the top by (1 - anchor) * 200, so the widget is raised by as
        // much: 200 for an anchor at the bottom, 100 at the middle, none at the top.
        widget.setPosition({at.x, at.y + (1 - widget.getAnchorPoint().y) * lift});
    };
    fit(*info_, viewAt_, {info_->getSize().width, viewHeight_});
    // The box loses the same height as the view, so the margins between them stay as they were.
    fit(*find("img_infoBg"), boxAt_, boxSize_);
    info_->setInnerContainerSize({info_->getSize().width, std::max(text_->getAutoSize().height, height)});
    // Replaces the position given by showLevel, which was worked out for the view's size before
    // this fitting.
    text_->setPosition({0, info_->getInnerContainerSize().height});
    info_->scrollToTop();
}

}  // namespace nf::top_up

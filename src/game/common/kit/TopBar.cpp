/*
 * Runs the bar at the head of a screen: a title picture, the return and chat buttons, and a few
 * resource counters with buttons to buy more. setData needs the widgets that initUI finds; it
 * stores the screen's type and counters, and layOutCounters assigns the counters to slots and
 * binds their add buttons to buyMore. buyButtonEventBound records that this layout is done, and
 * removing the events or the UI clears it so that it can be done again. Later refreshes rewrite
 * only the numbers and the chat mark.
 */
#include "game/common/kit/TopBar.h"

#include <map>
#include <utility>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/net/NetClient.h"
#include "framework/platform/QKWebView.h"
#include "game/common/AlertManager.h"
#include "game/common/ChatButtonSource.h"
#include "game/common/DialogHost.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ReplyLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/ResourceUtil.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

using data::HeadResType;
using data::ModuleType;

namespace {

constexpr float kClickArea = 100;
constexpr int kReportLevel = 5, kReturnReport = 9;
constexpr int kReturnGuideStep = 516, kGuideReport = 30;

std::string slotName(std::string_view prefix, int slot) { return std::string(prefix) + std::to_string(slot); }

std::string valueText(HeadResType kind) {
    // The value comes either as finished text, shown as it is, or as a number, which is formatted
    // here.
    const data::TopBarValue value = data::getResValueExpressionByTypeForGH(kind);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return formatNumber(std::get<double>(value));
}

}  // namespace

// Gives the title picture's path for a screen type, or an empty string for a type the table lacks,
// which setData takes as no title. A new type needs its row here to get a title through setData.
std::string titleImageOf(ModuleType type) {
    using M = ModuleType;
    // Built once, on the first call; the views point at string literals, so they stay valid.
    static const std::map<M, std::string_view> titles{
        {M::Mall, "ui_new/common/title_shop.png"},
        {M::Recruit, "ui_new/common/title_jiuguan.png"},
        {M::Bag, "ui_new/common/xx_beibao_title.png"},
        {M::Smithy, "ui_new/common/xx_tiejiangpu_title.png"},
        {M::RoleTransfer, "ui_new/rolebreakthrough/xl_biaoti_title.png"},
        {M::Task, "ui_new/task/cj_chengjiu.png"},
        {M::Notify, "ui_new/notify/xx.png"},
        {M::Qiyu, "ui_new/qiyu/title.png"},
        {M::RoleTrain, "ui_new/rolerisingstar/js_jingmai_title.png"},
        {M::PVP, "ui_new/spectrum/jz_jz_title.png"},
        {M::Arena, "ui_new/spectrum/qh_qunhaopu_icon.png"},
        {M::Climb, "ui_new/climb/wls_wls_title.png"},
        {M::Climb_Soul, "ui_new/climb/wls_soul_title.png"},
        {M::HandBook, "ui_new/handbook/handbook_title.png"},
        {M::Bloodybattle, "ui_new/bloodybattle/xz_title.png"},
        {M::Leaderboard, "ui_new/leaderboard/title_leaderboard.png"},
        {M::JifenShop, "ui_new/spectrum/title_shop.png"},
        {M::YunYingHuoDong, "ui_new/operatingactivities/yy_title.png"},
        {M::SmithySell, "ui_new/smithy/img_chushou.png"},
        {M::Hermit, "ui_new/common/title_guiyin.png"},
        {M::Faction, "ui_new/faction/img_bp.png"},
        {M::Jyt_Faction, "ui_new/faction/img_jyt.png"},
        {M::Rank_Faction, "ui_new/faction/img_bpph.png"},
        {M::Zyt_Faction, "ui_new/faction/img_zyt.png"},
        {M::Friend, "ui_new/friend/img_haoyou.png"},
        {M::BossFight, "ui_new/demond/img_biaoti.png"},
        {M::ZhengBa, "ui_new/Zhenbashai/img_wldh_word.png"},
        {M::Wulin, "ui_new/Zhenbashai/img_wl.png"},
        {M::FactionMall, "ui_new/faction/img_zbgb.png"},
        {M::WeekRace, "ui_new/Zhenbashai/img_wldh_word.png"},
        {M::NorthClimb, "ui_new/Zhenbashai/wls_wls_title.png"},
        {M::Hs_Faction, "ui_new/faction/houshan/img_hs.png"},
        {M::PracticeFaction, "ui_new/faction/xiulian/img_xiulian.png"},
        {M::InheritFaction, "ui_new/faction/xiulian/img_cc.png"},
        {M::PracticeXL, "ui_new/faction/xiulian/img_xiulian2.png"},
        {M::Employ, "ui_new/yongbing/img_yongbing.png"},
        {M::Mining, "ui_new/mining/img_caikuang.png"},
        {M::LootMineral, "ui_new/mining/img_jiekuang.png"},
        {M::ChooseMineral, "ui_new/mining/img_xuankuang.png"},
        {M::Qimendun, "ui_new/qimengdun/img_qimendun.png"},
        {M::QiYuan, "ui_new/shop/img_qiyuan.png"},
        {M::FactionFight, "ui_new/faction/fight/img_bpzf.png"},
        {M::FactionMessage, "ui_new/faction/fight/img_zhankuang.png"},
        {M::FactionFightMessage, "ui_new/faction/fight/img_duizhan.png"},
        {M::Gamble, "ui_new/qiyu/dushi/img_dushi.png"},
        {M::TianShu, "ui_new/tianshu/img_tianshu.png"},
        {M::Smriti, "ui_new/smithy/img_zhuangbeizhuanhuan.png"},
        {M::youli, "ui_new/youli/img_youli.png"},
        {M::JingYao, "ui_new/tianshu/img_jy.png"},
        {M::JingyaoFenjie, "ui_new/tianshu/img_fenjie.png"},
        {M::CangShuGe, "ui_new/youli/shop/img_csg.png"},
        {M::XiaKe, "ui_new/shop/img_xksc.png"},
        {M::Honor, "ui_new/shop/img_kfsc.png"},
        {M::KFWLDH, "ui_new/wulin/img_kfwldh.png"},
        {M::HuanGong, "ui_new/shop/img_huangong.png"},
        {M::EquipChange, "ui_new/roleequip/img_kuaisuhz.png"},
        {M::QianXiu, "ui_new/role/img_qianxiu.png"},
        {M::CrossGuildBattle, "ui_new/crossfight/img_kfbp.png"},
        {M::QualityUp, "ui_new/role/img_shengpin.png"},
        {M::LongMenPo, "ui_new/longmenpo/img_lmp.png"},
        {M::Peak, "ui_new/lunjian/img_ljf.png"},
        {M::XiLing, "ui_new/climb/img_wlem.png"},
        {M::ZhenFa, "ui_new/zhenfa/img_zhenfa.png"},
        {M::ChuangZhen, "ui_new/crossarray/img_chuangzhen.png"},
        {M::ZhenfaZhihuan, "ui_new/zhenfa/img_zfzh.png"},
        {M::BibleExchange, "ui_new/tianshu/img_tszh.png"},
        {M::KFKingWar, "ui_new/crossarena/img_kfwzlt.png"},
        {M::KFKingWarMyTeam, "ui_new/crossarena/img_wddw.png"},
        {M::TianShuCanWu, "ui_new/tianshu/canwu/img_cw.png"},
        {M::XianShiHuoDong, "ui_new/operatingactivities/img_limitshoptitle.png"},
        {M::WulinEnemy, "ui_new/demond/img_wulingongdi.png"},
        {M::BiaoChe, "ui_new/faction/biaoche/title_bxtx.png"},
        {M::CrossZhengBa, "ui_new/crosszhenba/img_tjzb.png"},
        {M::Eudemon, "ui_new/pet/title_zhanchong.png"},
        {M::EudemonExchange, "ui_new/pet/img_titlehuangong.png"},
        {M::GuildBoss, "ui_new/faction/yanwu/img_ywc.png"},
        {M::Jishitang, "ui_new/faction/img_jishitang.png"},
        {M::wabao, "ui_new/youli/wabao/img_wb.png"},
        {M::maibao, "ui_new/youli/wabao/img_maibao.png"},
        {M::xinfa, "ui_new/xinfa/img_xf.png"},
        {M::ShiXinTai, "ui_new/shixintai/img_ecl.png"},
        {M::JinXinZhai, "ui_new/shop/img_jxz.png"},
        {M::Hero, "ui_new/hero/img_yxdh.png"},
        {M::XinFaZhihuan, "ui_new/xinfa/img_xfzh.png"},
        {M::WeiWangShop, "ui_new/shop/img_wwsc.png"},
        {M::TianMing, "ui_new/tianming/img_tm.png"},
        {M::jiSi, "ui_new/qiyu/jisi/img_js.png"},
        {M::JinPoShop, "ui_new/shop/img_jpsd.png"},
    };
    const auto it = titles.find(type);
    return it == titles.end() ? std::string() : std::string(it->second);
}

TopBar::TopBar() : BaseLayer(std::string(kLayout)) { setClassName("GeneralHead"); }

// Finds the widgets that the other methods use without looking them up again. Slot names count
// from 1 in the layout, while the array counts from 0.
void TopBar::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    return_ = find<QKButton>("btn_return");
    chat_ = find<QKButton>("btn_chat");
    title_ = find<QKImage>("img_title");
    for (int i = 1; i <= kSlots; ++i) {
        Slot& slot = slots_[i - 1];
        slot.background = find<QKWidget>(slotName("img_res_bg_", i));
        slot.icon = find<QKImage>(slotName("img_res_icon_", i));
        slot.number = find<QKLabel>(slotName("txt_number_", i));
        slot.add = find<QKButton>(slotName("btn_add_", i));
        // Slots start hidden; layOutCounters shows those that receive a kind, so a bar without
        // counters shows none.
        slot.background->setVisible(false);
        slot.add->setClickAreaLength(kClickArea);
    }
    return_->setClickAreaLength(kClickArea);
    chat_->setClickAreaLength(kClickArea);
}

// Call this after initUI, as it writes to the title at once. The counters are laid out on the
// first call that brings any; while that layout stands, a further call changes the title and
// stores the kinds but leaves the slots alone.
void TopBar::setData(ModuleType type, std::vector<HeadResType> kinds) {
    type_ = type;
    resType_ = std::move(kinds);
    const std::string title = titleImageOf(type);
    title_->setVisible(!title.empty());
    if (!title.empty()) title_->setTexture(title);
    if (type == ModuleType::ShiXinTai) return_->setVisible(false);
    if (!buyButtonEventBound) layOutCounters();
}

// Replaces the picture chosen by type, until the next setData picks one from the table again.
void TopBar::setTitleImg(const std::string& path) {
    title_->setTexture(path);
    title_->setVisible(true);
}

// Slots count from 1, and others are ignored. Only the visibility changes: a hidden slot keeps its
// kind, so its number goes on being refreshed and is current when it is shown again.
void TopBar::setResVisibleByIndex(int slot, bool visible) {
    if (slot < 1 || slot > kSlots) return;
    slots_[slot - 1].background->setVisible(visible);
}

Size TopBar::getSize() const { return ui() ? ui()->getSize() : Size{}; }

// None means either a slot number out of range or a slot that holds no counter.
std::optional<HeadResType> TopBar::slotKind(int slot) const {
    if (slot < 1 || slot > kSlots) return std::nullopt;
    return slots_[slot - 1].kind;
}

// The kinds fill the slots from the right; slots left of them are hidden.
void TopBar::layOutCounters() {
    // Leaves the flag unset, so a later setData or registerEvents can still do the layout once
    // there are kinds.
    if (resType_.empty()) return;
    if (resType_.size() > kSlots) logWarning("top bar: more than three counters; the first ones are left out");
    const std::size_t n = std::min<std::size_t>(resType_.size(), kSlots);
    // The surplus is dropped from the front: with three slots and four kinds, first is 1 and kinds
    // 1 to 3 are shown.
    const std::size_t first = resType_.size() - n;
    for (int i = 1; i <= kSlots; ++i) {
        Slot& slot = slots_[i - 1];
        // With three slots and two kinds, slot 1 gets -1 and is hidden, while slots 2 and 3 get 0
        // and 1.
        const int k = i - (kSlots - static_cast<int>(n)) - 1;  // index among the kinds shown
        if (k < 0) {
            // Without a kind the slot is skipped by refreshUI too.
            slot.kind.reset();
            slot.background->setVisible(false);
            continue;
        }
        const HeadResType kind = resType_[first + static_cast<std::size_t>(k)];
        slot.kind = kind;
        slot.background->setVisible(true);
        slot.icon->setTexture(data::GetResourceIconForGeneralHead(kind));
        slot.number->setText(valueText(kind));
        const bool buyable = data::canBuyResource(kind);
        slot.add->setVisible(buyable);
        if (buyable)
            onClick(*slot.add, [kind] { buyMore(kind); });
        else
            slot.add->removeZQListener(QKWIDGET_CLICK);
    }
    buyButtonEventBound = true;
}

void TopBar::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Rewrites the numbers of the slots in use; icons, add buttons and the order of kinds change only
// in layOutCounters.
void TopBar::refreshUI() {
    for (const Slot& slot : slots_)
        if (slot.kind) slot.number->setText(valueText(*slot.kind));
    // The chat button's mark: new chat, the team contest's team chat and invitations included.
    const auto* source = Game::current().find<ChatButtonSource>();
    // With no chat source registered the mark is cleared.
    setRedPoint(*chat_, source && source->hasNewChat());
}

void TopBar::registerEvents() {
    // A second call without removeEvents between would bind the clicks and listeners again.
    if (registerEventsCalled_) return;
    onClick(
        *return_, [this] { onReturn(); }, play_fanhui);
    onClick(*chat_, [] {
        // The source is looked up at each press instead of being kept, so the button does nothing
        // while there is none.
        if (auto* source = Game::current().find<ChatButtonSource>()) source->openChat();
    });
    const auto refresh = [this] {
        // Notices that arrive after removeEvents has cleared the flag, or before registration is
        // finished, do not touch the widgets.
        if (registerEventsCalled_) refreshUI();
    };
    listen(model::MainPlayer::ResourceUpdateNotifyBatch, [refresh](const auto&) { refresh(); });
    listen(model::MainPlayer::ChallengeTimesChange, [refresh](int) { refresh(); });
    // removeEvents takes the add buttons' listeners away with the others; laying the counters out
    // again binds them anew, with the kinds stored last.
    if (!resType_.empty() && !buyButtonEventBound) layOutCounters();
    registerEventsCalled_ = true;
}

// The widgets are tested for null because removeUI may already have dropped them. Clearing both
// flags lets registerEvents do its whole work again.
void TopBar::removeEvents() {
    BaseLayer::removeEvents();
    if (return_) return_->removeZQListener(QKWIDGET_CLICK);
    if (chat_) chat_->removeZQListener(QKWIDGET_CLICK);
    for (const Slot& slot : slots_)
        if (slot.add) slot.add->removeZQListener(QKWIDGET_CLICK);
    buyButtonEventBound = false;
    registerEventsCalled_ = false;
}

// Drops the pointers into the layout before the base class removes it. The slots' kinds go with
// them, so a rebuilt bar needs its counters laid out again from the stored list.
void TopBar::removeUI() {
    buyButtonEventBound = false;
    slots_ = {};
    return_ = chat_ = nullptr;
    title_ = nullptr;
    BaseLayer::removeUI();
}

void TopBar::onReturn() {
    if (type_ == ModuleType::wabao || type_ == ModuleType::maibao) {
        // On these two types the bar only announces the press: the reports, the clean-up and the
        // closing below are all skipped, and whoever listens for the event decides what happens.
        the<Director>().dispatch(TREASURE_MODE_RETURN);
        return;
    }
    // Two steps of a new player's road are reported: this return during the tutorial's step, and the campaign
    // map's return at level 5.
    Game& game = Game::current();
    // Each manager is looked up and tested separately, so one that is absent skips its own step
    // and the screen still closes.
    auto* client = game.find<net::NetClient>();
    const auto* guide = game.find<guide::PlayerGuideManager>();
    // The two reports are independent: at step 516, with a level 5 player on a bar of type None,
    // one press sends 30 and then 9.
    if (client && guide && guide->now_step == kReturnGuideStep) client->send(c2s::DATA_COLLECT_REQUEST{kGuideReport});
    const auto* player = game.find<model::MainPlayer>();
    if (client && player && player->getLevel() == kReportLevel && type_ == ModuleType::None)
        client->send(c2s::DATA_COLLECT_REQUEST{kReturnReport});
    // Leaving drops the campaign's sweep goal and any web page over the screen.
    if (auto* missions = game.find<campaign::MissionManager>())
        missions->quickPassToGetFGoods(std::nullopt, std::nullopt);
    if (auto* web = game.find<QKWebView>()) web->removeWebView();
    // Closing comes last, so nothing of the bar is used once its screen may be going away.
    the<AlertManager>().close(LayerTween::Tween1);
}

namespace {
/// The recoverable counter that a counter of the bar buys back.
std::optional<data::EnumRecoverableResType> counterOf(HeadResType kind) {
    using H = HeadResType;
    using R = data::EnumRecoverableResType;
    // Most pairs share a name, but JIEKUANGLING leads to MINE and XILINGSTONE to XILING. Kinds
    // left out here fall through to the switch in buyMore; PUSH_MAP is one of them, as it opens
    // its layer by a different call.
    static const std::map<H, R> counters{
        {H::QUNHAO, R::QUNHAO},         {H::CLIMB, R::CLIMB},         {H::SKILL_POINT, R::SKILL_POINT},
        {H::JIEKUANGLING, R::MINE},     {H::BAOZI, R::BAOZI},         {H::PEAK, R::PEAK},
        {H::XILINGSTONE, R::XILING},    {H::SHIXINTAI, R::SHIXINTAI}, {H::HERO, R::HERO},
        {H::SPECIAL_QI, R::SPECIAL_QI},
    };
    const auto it = counters.find(kind);
    return it == counters.end() ? std::nullopt : std::optional(it->second);
}

constexpr int kReviveItem = 30133, kResetItem = 30134;  // the floor-breaking event's items
}  // namespace

// Opens whatever refills a kind of resource: first the kinds with a recoverable counter, which
// share one layer, then the special cases one by one. A counter offered as buyable needs a way
// through here, or its add button does nothing.
void buyMore(HeadResType kind) {
    using H = HeadResType;
    if (const auto counter = counterOf(kind)) {
        // The callback borrows counter by reference, so it is valid only while this branch runs;
        // the mall's callback below copies its kind instead.
        openFeature<top_up::VipRuleManager>("top_up", [&](auto& rules) { rules.showReplyLayer(*counter); });
        return;
    }
    switch (kind) {
        case H::SYCEE:
            dialogHost().openTopUp();
            return;
        case H::COIN:
            the<connection::CommonManager>().showNeedCoinComfirmLayer();
            return;
        case H::PUSH_MAP:
            ReplyLayer::open(data::EnumRecoverableResType::PUSH_MAP, true);
            return;
        case H::KUNLUNYU:
        case H::XIHUANGDIE:
            // Both kinds open the same purchase and differ in the item alone: KUNLUNYU asks for
            // 30133, XIHUANGDIE for 30134.
            openFeature<mall::MallManager>(
                "mall", [kind](auto& mall) { mall.showBuyLMPItem(kind == H::KUNLUNYU ? kReviveItem : kResetItem); });
            return;
        default:
            return;
    }
}

// Stretches the head to the window's width, keeping its height, and puts it against the upper
// edge. The anchor moves to the lower left corner, so the position is that corner's: in a window
// 640 high, a head 80 high goes to y = 560.
void spanWindowTop(QKWidget& head) {
    const Size window = the<SceneManager>().stack().getWinSize();
    head.setSize({window.width, head.getSize().height});
    head.setAnchorPoint({0, 0});
    head.setPosition(0, window.height - head.getSize().height);
}

// Puts a new bar into the screen's "panel_head", which the screen's layout must have. The bar
// comes back without a type or counters, so the caller goes on with setData.
std::shared_ptr<TopBar> addGeneralHead(BaseLayer& screen, int zOrder) {
    auto bar = makeLayer<TopBar>();
    bar->setLogic(&screen);
    bar->setPosition(0, 0);
    auto* host = screen.find<QKWidget>("panel_head");
    host->addChild(bar, zOrder);
    // The panel's size goes to the bar itself and then to the root of its layout, so that both
    // fill the panel and not the size the layout was drawn at.
    bar->setContentSize(host->getSize());
    if (auto* root = bar->ui()) root->updateSizeAndPosition(host->getSize());
    return bar;
}

}  // namespace nf::kit

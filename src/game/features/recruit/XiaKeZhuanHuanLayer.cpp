/*
 * Lets the player pick two heroes and asks the server to convert them. A pick goes from pickFor
 * through the picker's callback to setSlot, which stores the hero's gmId and redraws. The convert
 * method checks the slots and the items, asks for confirmation and sends the request; the reply
 * comes back through the changeRole event to onConverted. On success the reward lists are held
 * back while an animation plays, and holdingRewards_ records that this screen owes their release.
 */
#include "game/features/recruit/XiaKeZhuanHuanLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/features/mall/MallManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::recruit {
namespace {

const ScreenRegistration<XiaKeZhuanHuanLayer> xiaKeZhuanHuanLayerRegistration{std::string(XiaKeZhuanHuanLayer::kPath)};
constexpr int kMainFightType = 1;
constexpr int kStars = 5;
constexpr int kTopQuality = 5;  // both heroes above it trade skill stars
constexpr int kHeadZ = 10;
constexpr const char* kStarLow = "ui_new/common/xl_dadian22_icon.png";
constexpr const char* kStarHigh = "ui_new/common/xl_dadian23_icon.png";
constexpr const char* kExchangeEffect = "xiakehuangong";

// Widgets of the two slots differ only in a trailing number, so "img_role" with slot 2 gives
// "img_role2".
std::string exchangeSlot(std::string_view name, int slot) { return std::string(name) + std::to_string(slot); }

}  // namespace

QKArray<int> conversionCandidates(const std::vector<ConversionHero>& heroes, int mainHeroId,
                                  const std::array<std::optional<model::HeroGmId>, 2>& slots) {
    QKArray<ConversionHero> list;
    for (const ConversionHero& hero : heroes) {
        // Slots compare by gmId, and an empty slot equals no hero, so it excludes nothing.
        if (hero.gmId == slots[0] || hero.gmId == slots[1]) continue;
        // The main hero is recognised by template id, unlike the slot check above.
        const bool main = hero.templateId == mainHeroId;
        if (main ? hero.quality >= 5 : hero.quality >= 4) list.push(hero);
    }
    list.sort([](const ConversionHero& a, const ConversionHero& b) {
        // Power decides only between equal qualities: quality 5 with power 900 comes before
        // quality 4 with power 2000.
        return a.quality != b.quality ? a.quality > b.quality : a.power > b.power;
    });
    QKArray<int> ids;
    for (const ConversionHero& hero : list) ids.push(hero.templateId);
    return ids;
}

std::array<std::optional<std::string>, 5> conversionStars(int starLevel) {
    std::array<std::optional<std::string>, kStars> stars{};
    // Levels 6 to 10 show five stars, the first level - 5 of them in the second picture.
    for (int i = 1; i <= starLevel; ++i) {
        // At level 7, steps 1 to 5 fill all five places with the low picture, then steps 6 and 7
        // overwrite places 1 and 2 with the high one. Level 3 leaves the last two places empty,
        // level 0 leaves all of them empty, and steps past 10 change nothing.
        if (i <= kStars)
            stars[std::size_t(i - 1)] = kStarLow;
        else if (i - kStars <= kStars)
            stars[std::size_t(i - kStars - 1)] = kStarHigh;
    }
    return stars;
}

XiaKeZhuanHuanLayer::XiaKeZhuanHuanLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("XiaKeZhuanHuanLayer");
    setName("XiaKeZhuanHuanLayer");
}

XiaKeZhuanHuanLayer::~XiaKeZhuanHuanLayer() {
    // The game or its reward manager may already be gone when the screen is destroyed, so both are
    // looked up with a check here. The flag is still set only if neither the end of the animation
    // nor removeUI has released the hold.
    if (holdingRewards_ && Game::exists())
        if (auto* rewards = Game::current().find<RewardManager>()) rewards->setStopShow(false);
}

void XiaKeZhuanHuanLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::HuanGong, {data::HeadResType::COIN, data::HeadResType::SYCEE}, kHeadZ);
}

void XiaKeZhuanHuanLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // Both the plus button and the hero panel open the picker. Each handler captures its own copy
    // of the slot number, so it does not change as the loop goes on.
    for (int slot = 1; slot <= 2; ++slot) {
        onClick(exchangeSlot("img_rolehei", slot) + ".btn_jiahao", [this, slot] { pickFor(slot); });
        onClick(exchangeSlot("panel_rolelist", slot), [this, slot] { pickFor(slot); });
    }
    onClick("btn_zhuanhuan", [this] { convert(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("xiakehuangong"); });
    listen(growth::XiaKeExchangeManager::changeRole,
           [this](const s2c::XIA_KE_HEREDITARY& reply) { onConverted(reply.result); });
    // A change in the bag can alter the number of conversion items held, so the figures are drawn
    // again.
    listen(model::BagManager::ItemChange, [this](const auto&) { refreshUI(); });
}

void XiaKeZhuanHuanLayer::removeUI() {
    // The picks do not outlive the layout; a rebuilt screen starts with two empty slots.
    selectRole_ = {};
    // Leaving while the animation plays must not keep later reward lists back.
    if (holdingRewards_) {
        holdingRewards_ = false;
        the<RewardManager>().setStopShow(false);
    }
    BaseLayer::removeUI();
}

void XiaKeZhuanHuanLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

void XiaKeZhuanHuanLayer::refreshUI() {
    drawSlot(1);
    drawSlot(2);
    const int need = the<growth::XiaKeExchangeManager>().getZhuanhuanNeedNum();
    find<QKLabel>("txt_coss")->setText(std::to_string(need));
    const int held = the<model::BagManager>().getItemNumById(growth::XiaKeExchangeManager::kConversionItem);
    find<QKLabel>("TextArea_Zhuanhuan_1")
        ->setText(data::stringUtils::format(data::text("changetProLayer_have"), held).value_or(""));
}

// Draws one slot completely, with or without a hero, so the same call serves to fill, replace and
// clear it.
void XiaKeZhuanHuanLayer::drawSlot(int slot) {
    auto* empty = find(exchangeSlot("img_rolehei", slot));
    auto* portrait = find<QKImage>(exchangeSlot("img_role", slot));
    auto* quality = find<QKImage>(exchangeSlot("img_pinzhi", slot));
    auto* plate = find(exchangeSlot("panel_jiemianbiaoti", slot));
    auto* stars = find(exchangeSlot("panel_xiulian", slot));
    auto* name = find<QKLabel>(exchangeSlot("panel_jiemianbiaoti", slot) + ".txt_name");
    auto* power = find<QKLabel>(exchangeSlot("Panel_zhandouli", slot) + ".txt_power");
    const auto& id = selectRole_[std::size_t(slot - 1)];
    // A hero that is gone since it was picked leaves its slot empty.
    const auto hero = id ? the<model::CardRoleManager>().getRoleByGmid(*id) : nullptr;
    find(exchangeSlot("txt_pick", slot))->setVisible(!hero);
    empty->setVisible(!hero);
    portrait->setVisible(hero != nullptr);
    quality->setVisible(hero != nullptr);
    plate->setVisible(hero != nullptr);
    stars->setVisible(hero != nullptr);
    // An empty slot still needs a valid quality for the textures below, so it uses 1; the widgets
    // that carry them are hidden then.
    const int q = hero ? hero->quality : 1;
    find<QKImage>(exchangeSlot("panel_jiemianbiaoti", slot) + ".img_namebg")
        ->setTexture(data::GetRoleNameBgByQuality(q));
    quality->setTexture(data::GetFontByQuality(q));
    name->setText(hero ? hero->name : "");
    const auto images = conversionStars(hero ? hero->starlevel : 0);
    for (int i = 1; i <= kStars; ++i) {
        auto* star = find<QKImage>(exchangeSlot("panel_xiulian", slot) + ".img_star_light_" + std::to_string(i));
        star->setVisible(images[std::size_t(i - 1)].has_value());
        if (images[std::size_t(i - 1)]) star->setTexture(*images[std::size_t(i - 1)]);
    }
    // The power panel is not among the hidden widgets, so an empty slot reads 0. Everything below
    // needs a hero.
    if (!hero) return power->setText("0");
    // The power is brought up to date before it is read for the label.
    hero->updatePower();
    portrait->setTexture(hero->getBigImagePath());
    power->setText(std::to_string(hero->getPowerByFightType(kMainFightType)));
}

void XiaKeZhuanHuanLayer::pickFor(int slot) {
    auto& heroes = the<model::CardRoleManager>();
    std::vector<ConversionHero> all;
    // Ids that give no role are skipped. The heroes are copied into plain records, so that the
    // filter and the sort work without the managers.
    for (const int templateId : heroes.cardRoleList)
        if (const auto hero = heroes.getRoleById(templateId))
            all.push_back({hero->id, hero->gmId, hero->quality, hero->getPowerByFightType(kMainFightType)});
    // Both slots are passed, including the one being filled, so the hero already standing there is
    // not offered again. The player's profession serves as the main hero's template id.
    const QKArray<int> candidates = conversionCandidates(all, the<model::MainPlayer>().getProfession(), selectRole_);
    auto picker = makeLayer<guild_practice::PracticeRoleSelect2>(slot - 1);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
    alerts.show();
    // The callback is handed to the picker itself, so a strong pointer to it could keep it alive
    // in a circle. The screen is also held weakly, as it may be gone when a hero is picked.
    const std::weak_ptr<guild_practice::PracticeRoleSelect2> weakPicker = picker;
    const engine::NodeRef self = shared();
    picker->initDate(candidates, data::text("xiakezhuanhuan_select_role"),
                     [weakPicker, self, slot](const std::shared_ptr<model::CardRole>& hero) {
                         const bool training = askFeature<guild_practice::FactionPracticeManager>(
                             false, [&](auto& practice) { return practice.checkRoleInHouseByGmId(hero->gmId); });
                         // A hero in training is refused before the picker is told to move out, so
                         // the player can choose another one.
                         if (training) {
                             toastMessage(data::text("xiakezhuanhuan_xiulianzhong"));
                             return;
                         }
                         if (auto p = weakPicker.lock()) p->moveOut();
                         if (auto screen = self.lock<XiaKeZhuanHuanLayer>()) screen->setSlot(slot, hero->gmId);
                         play_buzhenluoxia();
                     });
}

void XiaKeZhuanHuanLayer::setSlot(int slot, model::HeroGmId gmId) {
    // Slots are numbered 1 and 2; any other number is ignored, as it would index outside the array
    // of two.
    if (slot < 1 || slot > 2) return;
    selectRole_[std::size_t(slot - 1)] = gmId;
    refreshUI();
}

void XiaKeZhuanHuanLayer::convert() {
    // Both slots must be filled before the ids are read further down, since an empty optional must
    // not be dereferenced.
    if (!selectRole_[0] || !selectRole_[1]) {
        toastMessage(data::text("xiakezhuanhuan_role_not_enough"));
        return;
    }
    auto& exchange = the<growth::XiaKeExchangeManager>();
    // Holding exactly the needed number is enough: with 10 needed, 10 goes on and 9 stops here.
    if (the<model::BagManager>().getItemNumById(growth::XiaKeExchangeManager::kConversionItem) <
        exchange.getZhuanhuanNeedNum()) {
        const bool shop = askFeature<mall::MallManager>(
            false, [](auto& mall) { return mall.checkShopOneKey(growth::XiaKeExchangeManager::kConversionItem); });
        // The message about missing items appears only when the shop check answers false.
        if (!shop) toastMessage(data::text("ChangeProfessionLayer_zhuanhuandanbuzu"));
        return;
    }
    // The ids are copied now, so the confirmation sends the pair the player was asked about, even
    // if the slots change or the screen closes in the meantime.
    const auto first = *selectRole_[0], second = *selectRole_[1];
    the<connection::CommonManager>().showOperateSureLayer(
        [first, second](const std::any&) { the<growth::XiaKeExchangeManager>().requestChangeRole(first, second); },
        nullptr, {.msg = data::text("xiakezhuanhuan_change_role")});
}

void XiaKeZhuanHuanLayer::onConverted(std::optional<int> result) {
    // The slots and the item count are redrawn first, whatever the result is.
    refreshUI();
    // A reply without a result only redraws: it tells neither of a failure nor of a success.
    if (!result) return;
    if (*result != 0) {
        toastMessage(data::text("xiakezhuanhuan_fail"));
        return;
    }
    auto& heroes = the<model::CardRoleManager>();
    const auto a = selectRole_[0] ? heroes.getRoleByGmid(*selectRole_[0]) : nullptr;
    const auto b = selectRole_[1] ? heroes.getRoleByGmid(*selectRole_[1]) : nullptr;
    // The exchange needs both heroes above quality 5; with one at 5 and one at 6, neither changes.
    if (a && b && a->quality > kTopQuality && b->quality > kTopQuality) {
        // Both levels are read before either is written. Levels 3 and 1 become 1 and 3; writing
        // first would leave both heroes with the same level.
        const int aStars = a->skillStarLevel, bStars = b->skillStarLevel;
        b->setSkillStarLevel(aStars);
        a->setSkillStarLevel(bStars);
    }
    // The hold is set before the animation starts, and the flag lets removeUI or the destructor
    // release it if the screen leaves early.
    the<RewardManager>().setStopShow(true);
    holdingRewards_ = true;
    kit::EffectPlayer::play(*ui(), kExchangeEffect,
                            {.at = {ui()->getSize().width / 2, ui()->getSize().height / 2},
                             .z = 1,
                             .loop = false,
                             .onEnd = [self = engine::NodeRef(shared())] {
                                 // The success message does not depend on the screen, so it
                                 // appears even when the screen is gone.
                                 toastMessage(data::text("xiakezhuanhuan_success"));
                                 auto screen = self.lock<XiaKeZhuanHuanLayer>();
                                 // If removeUI has already released the hold, the flag is false
                                 // and the reward manager is left alone, so a hold set by someone
                                 // else since then is not lifted.
                                 if (screen && screen->holdingRewards_) {
                                     screen->holdingRewards_ = false;
                                     the<RewardManager>().setStopShow(false);
                                 }
                             }});
}

}  // namespace nf::recruit

/*
 * Lets the player choose one hero for rebirth, shows what it would give back and sends the request
 * after confirmation. The whole selection is the optional dogfood_, which the list cells, the
 * single place and the preview all read. Methods that change it redraw the place themselves. The
 * rebirth result event empties the selection and then reloads the candidates.
 */
#include "game/features/retirement/RoleReBirthLayer.h"

#include "framework/core/Value.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"

namespace nf::retirement {
namespace {
constexpr std::string_view kGlow = "btn_water";
}  // namespace

RoleReBirthLayer::RoleReBirthLayer() : RetirePage(std::string(kLayout)) {
    setClassName("RoleReBirthLayer");
    setName("RoleReBirthLayer");
}

void RoleReBirthLayer::initUI(const WidgetPtr& ui) {
    RetirePage::initUI(ui);
    percents_ = RefundPercents::fromConstants();
    // Cell indexes start at 0 while objectAt counts from 1. An empty dogfood_ compares unequal to
    // any id, so with nothing picked each icon gets 0.
    makeList("RoleReBirthLayer", [this](DogfoodIcon& icon, int index) {
        const auto* hero = roleList_.objectAt(index + 1);
        if (!hero) return false;
        icon.setRoleGmId((*hero)->gmId, dogfood_ == (*hero)->gmId ? 1 : 0);
        return true;
    });
    refreshUI();
}

void RoleReBirthLayer::registerEvents() {
    onClick("btn_help", [] { openHermitHelp(); });
    onClick("btn_add", [this] { tapSlot(); });
    onClick("Button_RoleReborn_1", [this] { rebirth(); });
    // The pick goes first, since refreshUI fills the cells and the place from dogfood_ and would
    // otherwise mark the reborn hero as still chosen.
    listen(model::CardRoleManager::ROLE_REBIRTH_RESULT, [this] {
        onclear();
        refreshUI();
    });
}

// The pick is dropped even without widgets; only the redraw needs them.
void RoleReBirthLayer::onclear() {
    dogfood_.reset();
    if (ui()) drawSlot();
}

void RoleReBirthLayer::refreshUI() {
    roleList_ = the<model::CardRoleManager>().getNotUsedAndNotDevelop(false);
    roleList_.sort([](const auto& a, const auto& b) {
        if (a->GetQuality() != b->GetQuality()) return a->GetQuality() > b->GetQuality();
        return a->getpower() >= b->getpower();
    });
    if (auto* tests = Game::current().find<AutoTestManager>()) {
        Value::Array ids;
        for (const auto& hero : roleList_) ids.emplace_back(static_cast<long long>(hero->gmId));
        tests->sendAutoTestmsg("RoleReBirth", ids);
    }
    showCandidates(roleList_.length());
    drawSlot();
}

void RoleReBirthLayer::addDogFood(std::int64_t gmId, DogfoodIcon& icon) {
    // A second hero does not replace the first: the place has to be emptied before another can be
    // picked.
    if (dogfood_) return void(toastMessage(data::text("roleReBirthLayer_count")));
    if (!the<model::CardRoleManager>().getRoleByGmid(gmId)) return;
    icon.changeNum(1);
    dogfood_ = gmId;
    drawSlot();
}

void RoleReBirthLayer::delDogFood(std::int64_t gmId, DogfoodIcon& icon) {
    if (!dogfood_) return void(toastMessage(data::text("roleReBirthLayer_not")));
    if (!the<model::CardRoleManager>().getRoleByGmid(gmId)) return;
    icon.changeNum(0);
    dogfood_.reset();
    drawSlot();
}

void RoleReBirthLayer::tapSlot() {
    if (!dogfood_) return;
    // Sent before the reset because the event carries the picked id, and reading an empty optional
    // is undefined.
    the<Director>().dispatch(DogfoodIcon::pickEventOf("RoleReBirthLayer"), DogFoodCall{false, *dogfood_});
    dogfood_.reset();
    drawSlot();
}

void RoleReBirthLayer::drawSlot() {
    auto* slot = find("btn_add");
    auto* icon = find<QKImage>("btn_add.img_icon");
    auto* frame = find<QKImage>("btn_add.img_quality");
    // Null both when nothing is picked and when the picked hero is no longer owned; the place
    // looks empty in either case.
    const auto hero = dogfood_ ? the<model::CardRoleManager>().getRoleByGmid(*dogfood_) : nullptr;
    icon->setVisible(hero != nullptr);
    frame->setVisible(hero != nullptr);
    // A filled place glows, as long as it holds the hero.
    kit::EffectPlayer::stop(*slot, kTurn);
    if (!hero) return;
    icon->setTexture(hero->getIconPath());
    frame->setTexture(data::GetColorIconByQuality(hero->GetQuality()));
    const Size size = slot->getContentSize();
    // The effect is played under the name kTurn, the one the stop call above uses. Stopping first
    // on each draw keeps repeated redraws from piling up glows. Its x is half the button's width,
    // so 60 on a button 120 wide.
    kit::EffectPlayer::play(*slot, kGlow, {.at = {size.width / 2, 0}, .z = -1, .name = std::string(kTurn)});
}

// Gives nothing when no hero is picked or the picked one is gone, so callers must test the result
// before using it.
std::optional<Refund> RoleReBirthLayer::preview() const {
    const auto hero = dogfood_ ? the<model::CardRoleManager>().getRoleByGmid(*dogfood_) : nullptr;
    if (!hero) return std::nullopt;
    return rebirthRefund(*hero, percents_);
}

// An empty place brings a toast, while a hero that has disappeared since it was picked ends the
// call silently. The id is copied into the callback, so the confirmation is sent for the previewed
// hero whatever the page holds by then.
void RoleReBirthLayer::rebirth() {
    if (!dogfood_) return void(toastMessage(data::text("roleReBirthLayer_getplayer")));
    const auto refund = preview();
    if (!refund) return;
    HermitSure::open(refund->display(),
                     data::text(refund->highQuality ? "roleReBirthLayer_award1" : "roleReBirthLayer_award2"),
                     refund->highQuality ? HermitSure::kHighQualityTitle : HermitSure::kPlainTitle,
                     [gmId = *dogfood_] { the<model::CardRoleManager>().roleRebirth(gmId); });
}

}  // namespace nf::retirement

// The skill icons of the fight's controls: building them, their cooldowns, ready looks and markers, and the taps
// that queue a hero's active or own-anger skill.
#include <cmath>

#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/features/fight/FightUiRules.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {

constexpr engine::Vec2 kEffectAt{40, 40};
constexpr float kRaise = 10, kClickScale = 1.25f;
constexpr double kRaiseSeconds = 0.3;
constexpr float kFlameRise = 35;  // the flame rides above the bar, at the end of its fill
// These orders hold among the children of one slot or face. On a slot the red look at 1001 draws
// over the ready effect at 1000, and the profession badge at 10000 over both.
constexpr int kBadgeZ = 10000, kReadyZ = 1000, kRedUpZ = 1001, kBehindZ = -1, kClickZ = 1000;
// Node names of the looks, so that each is there at most once.
constexpr const char* kHighlight = "highlightEff";
constexpr const char* kReady = "readyEffect";
constexpr const char* kRedReady = "redSkillReadyEffect";
constexpr const char* kRedReadyBottom = "redSkillReadyBottomEffect";
constexpr const char* kClick = "clickEffect";
constexpr const char* kRedClick = "redClickEffect";
constexpr const char* kRedHasClick = "redHasClickEffect";

/// What an icon shows of a fighter: the quality frame, the face and the profession mark.
struct IconRecord {
    int quality = 1;
    std::string icon, outline;
};

// Finds the pictures in up to two steps. A type 2 fighter goes through its NPC row to the role row
// that row names; any other fighter shows the player's own hero when the mode can supply one, and
// its role row otherwise. Without a row the result is empty, and buildSkillIcons leaves the
// layout's own pictures in place.
std::optional<IconRecord> iconRecord(const FightRole& role, const FightModeQueries& modes) {
    const FightRoleInfo& info = *role.logicInfo;
    const data::RoleRow* row = nullptr;
    if (info.typeid_ == 2) {
        const data::NPCRow* npc = data::NPCData().objectByID(info.roleId);
        row = npc ? data::RoleData().objectByID(npc->role_id) : nullptr;
    } else {
        if (modes.ownHero)
            if (auto hero = modes.ownHero(info.roleId)) return IconRecord{hero->quality, hero->icon, hero->outline};
        row = data::RoleData().objectByID(info.roleId);
    }
    if (!row) return std::nullopt;
    return IconRecord{row->quality, row->getIconPath(), row->outline};
}

}  // namespace

// Icon numbers count from 1, the vector from 0. Number 0, which the GetSkillIndex functions return
// for "no icon", gives null here, so callers can chain the two and test once. The pointer leads
// into roleIcon_ and must not be kept across a change of that list.
FightUiLayer::SkillIcon* FightUiLayer::iconAt(int i) {
    return i >= 1 && i <= int(roleIcon_.size()) ? &roleIcon_[std::size_t(i - 1)] : nullptr;
}

// Compares addresses, so it finds this very fighter and not another one of the same template.
int FightUiLayer::GetSkillIndex(const FightRole& role) const {
    for (std::size_t i = 0; i < roleIcon_.size(); ++i)
        if (roleIcon_[i].fightRole == &role) return int(i + 1);
    return 0;
}

// For callers that know a grid position instead of a fighter. The position is read from the
// fighter at the time of the call, not stored with the icon.
int FightUiLayer::GetSkillIndexBySlot(int slot) const {
    for (std::size_t i = 0; i < roleIcon_.size(); ++i)
        if (roleIcon_[i].fightRole && roleIcon_[i].fightRole->pos() == slot) return int(i + 1);
    return 0;
}

// Hides all the slots first and then shows one per living fighter that is no pet, so a call
// without a grid leaves an empty row. The place of a fighter in the sorted list becomes its icon
// number, which the listeners and the other methods here use from then on.
void FightUiLayer::buildSkillIcons() {
    FightRoleManager* grid = roles();
    for (int i = 1; i <= kSkillIcons; ++i) find("roleskill" + std::to_string(i))->setVisible(false);
    if (!grid) return;
    std::vector<FightRole*> live;
    for (FightRole* role : grid->GetAllLiveRole(false))
        if (!role->ispet) live.push_back(role);
    const auto& modes = fights().modes;
    const auto sorted = sortIconRoles(live, [&modes](const FightRole& role) -> std::optional<IconHero> {
        if (!modes.ownHero) return std::nullopt;
        auto hero = modes.ownHero(role.logicInfo->roleId);
        if (!hero) return std::nullopt;
        return IconHero{hero->quality, hero->id};
    });
    // The full count, even above the seven slots. It sets the spacing, while the loop below stops
    // at the last slot.
    const int n = int(sorted.size());
    auto* first = find<QKImage>("roleskill1");
    // Read before the loop, because the loop moves this same slot. With six icons, for example,
    // the first one goes to x0 - 35, and the later ones must still be reckoned from the old x0.
    const float x0 = first->getPositionX();
    const bool hidden = isReplay() || isSkillShow();
    for (int i = 1; i <= std::min(n, kSkillIcons); ++i) {
        FightRole* role = sorted[std::size_t(i - 1)];
        auto* slot = find<QKImage>("roleskill" + std::to_string(i));
        const SkillIconPlace place = skillIconPlace(n, i, x0);
        slot->setPositionX(place.x);
        slot->setScale(place.scale);
        slot->setVisible(!hidden);
        SkillIcon icon;
        icon.fightRole = role;
        icon.slot = slot;
        icon.face = childByPath<QKImage>(*slot, "roleicon");
        icon.angerText = childByPath<QKLabelBMFont>(*slot, "angerLabel");
        icon.bar = childByPath<QKLoadingBar>(*slot, "loadingBar");
        icon.forbidImg = childByPath<QKImage>(*slot, "forbidImg");
        // The resting height. MoveSkillIconUp reckons both of its targets from it.
        icon.pos_y = slot->getPositionY();
        // Checked once here, since the rest of the file uses these four widgets without a test.
        if (!icon.face || !icon.angerText || !icon.bar || !icon.forbidImg)
            throw MissingWidget("layout " + layoutPath() + ": a skill slot lacks its face, anger, bar or ban");
        icon.angerText->setText(role->GetSkillAnger());
        if (const auto record = iconRecord(*role, modes)) {
            slot->setTexture("ui_new/fight/roleBg" + std::to_string(record->quality) + ".png");
            icon.face->setTexture(record->icon);
            icon.face->setFlipX(true);
            if (!record->outline.empty()) {
                auto badge = QKImage::create("ui_new/fight/zhiye_" + record->outline + ".png");
                badge->setPosition({0, slot->getSize().height});
                slot->addChild(badge, kBadgeZ);
            }
        }
        icon.face->setTouchEnabled(true);
        icon.bar->setDirection(QKLOADINGBAR_CIRCLE_RIGHT);
        // The bar shows the share of the cooldown still to run, so 0 means that none is running.
        icon.bar->setPercent(0);
        icon.bar->setVisible(true);
        icon.forbidImg->setVisible(false);
        roleIcon_.push_back(icon);
    }
    // Listeners once the list stands, so that each captures its index only.
    for (int i = 1; i <= int(roleIcon_.size()); ++i) {
        QKImage& face = *roleIcon_[std::size_t(i - 1)].face;
        onClick(face, [this, i] { roleIconClickHandle(i); });
        // The listener holds a weak handle of the scope and tests it before it touches this. A
        // release on the face can thus reach roleIconClickHandle by both listeners; once the first
        // call has queued the skill, the click marker makes the second one return.
        face.addZQListener(QKWIDGET_TOUCHENDED, [alive = scope().weak(), this, i] {
            if (!alive.expired()) roleIconTouchEnd(i);
        });
    }
}

// Cooldowns.

void FightUiLayer::UpdateCDPercent(double elapsedMs) {
    // Caps the time of one tick, so that a long pause between frames does not use up a whole
    // cooldown at once. The fight speed is applied after the cap: with 16 ms, if that is under the
    // cap, and speed 2, 32 ms come off.
    const double t = std::min(elapsedMs, kMaxTickMs);
    const double speed = fights().fightSpeed;
    FightRoleManager* grid = roles();
    const double anger = grid ? grid->selfAnger : 0;
    for (int i = 1; i <= int(roleIcon_.size()); ++i) {
        SkillIcon& icon = roleIcon_[std::size_t(i - 1)];
        FightRole& f = *icon.fightRole;
        // The ready look is tried here just once, on the tick that brings the cooldown to zero.
        // Anger that arrives later lights the icon through RefreshAngerBar.
        if (f.skillCD > 0) {
            f.skillCD = std::max(0.0, f.skillCD - t * speed);
            const double full = f.GetSkillCD();
            // With 3000 left of 12000 the bar stands at 25. The test of full avoids a division by
            // zero.
            icon.bar->setPercent(full > 0 ? float(f.skillCD / full * 100) : 0);
            // The exact comparison works because std::max above yields exactly 0.0 once the time
            // has run out.
            if (f.skillCD == 0) SetRoleSkillEnable(i, anger >= f.GetSkillAnger());
        } else {
            icon.bar->setPercent(0);
        }
        icon.angerText->setText(f.GetSkillAnger());
        // The own-anger skill has a separate cooldown, and its look is worked out anew on each
        // tick from three conditions: no cooldown left, a cost other than -1, and enough of the
        // fighter's own anger. The active skill is paid from the side's shared anger instead.
        if (f.angerSkillCD > 0) f.angerSkillCD = std::max(0.0, f.angerSkillCD - t * speed);
        setRoleRedSkillEnable(i,
                              f.angerSkillCD == 0 && f.specialSkillAnger != -1 && f.specialSkillAnger <= f.role_anger);
    }
    updatePetBars();
}

void FightUiLayer::updatePetBars() {
    FightRoleManager* grid = roles();
    if (!grid) return;
    // The bar empties as the side's attacks near the pet's team attack.
    for (int k = 1; k <= 2; ++k)
        if (const FightRole* pet = grid->GetPetByIndex(k))
            if (QKLoadingBar* bar = petBars_[std::size_t(k - 1)]) bar->setPercent(float(100 - pet->getPetAttackTime()));
}

void FightUiLayer::UpdateAngerPercent() {
    FightRoleManager* grid = roles();
    if (!grid || !angerBar_) return;
    // Taken before the bar gets its new value, so the flame below stands at the end of the fill as
    // it was before this call.
    const double shownPercent = angerBar_->getPercent();
    // The number and the bar follow the stepped value and not the real anger, so a large change
    // runs over several calls. The skills' ready tests read selfAnger directly and do not wait for
    // it.
    shownAnger_ = angerStep(shownAnger_, grid->selfAnger);
    angerBar_->setPercent(grid->fullAnger > 0 ? float(100 * shownAnger_ / grid->fullAnger) : 0);
    angerNumber_->setText(shownAnger_);
    if (auto* flame = angerBar_->getChildByName("fireEffect")) {
        const float w = angerBar_->getSize().width;
        // The x is rounded down to a whole unit and then moved 5 on: a bar 300 wide at 50 percent
        // puts the flame at 155.
        flame->setPosition(
            {float(std::floor(w * shownPercent / 100)) + 5, angerBar_->getSize().height / 2 + kFlameRise});
    }
}

// Ready looks and markers.

bool FightUiLayer::IsHightLightEffVisible(int i) const {
    // The named child node is itself the flag; no separate field records it. These four queries
    // therefore depend on the nodes' names, and whoever adds or removes such a node changes what a
    // tap may do.
    return i >= 1 && i <= int(roleIcon_.size()) && roleIcon_[std::size_t(i - 1)].slot->getChildByName(kHighlight);
}
bool FightUiLayer::hasClickEffect(int i) const {
    return i >= 1 && i <= int(roleIcon_.size()) && roleIcon_[std::size_t(i - 1)].face->getChildByName(kClick);
}
bool FightUiLayer::isRedSkillReady(int i) const {
    return i >= 1 && i <= int(roleIcon_.size()) && roleIcon_[std::size_t(i - 1)].slot->getChildByName(kRedReady);
}
bool FightUiLayer::hasRedClickEffect(int i) const {
    return i >= 1 && i <= int(roleIcon_.size()) && roleIcon_[std::size_t(i - 1)].face->getChildByName(kRedClick);
}

// Puts up or takes away the look of a ready active skill. The loop behind the slot is the lasting
// part and the state that IsHightLightEffVisible reads; the second effect plays once in front of
// it.
void FightUiLayer::SetHightLightEffVisible(int i, bool on) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    if (on) {
        // Repeated calls leave a lit icon alone, so the one-shot effect does not start again each
        // time.
        if (icon->slot->getChildByName(kHighlight)) return;
        kit::EffectPlayer::play(*icon->slot, "effect/skillhighlight",
                                {.at = kEffectAt, .z = kBehindZ, .name = kHighlight});
        kit::EffectPlayer::play(*icon->slot, "effect/skillready",
                                {.at = kEffectAt, .z = kReadyZ, .loop = false, .name = kReady});
        // A missing highlight still counts as shown: the ready state must not depend on the picture.
        if (!icon->slot->getChildByName(kHighlight)) {
            auto marker = QKWidget::create();
            marker->setName(kHighlight);
            icon->slot->addChild(marker, kBehindZ);
        }
        return;
    }
    kit::EffectPlayer::stop(*icon->slot, kHighlight);
    kit::EffectPlayer::stop(*icon->slot, kReady);
}

// Acts on a change of direction only, so repeated calls do not restart the movement. The target is
// reckoned from pos_y and not from where the slot is now: at a resting height of 50 it goes to 60
// and back to exactly 50, even when the rise was cut short.
void FightUiLayer::MoveSkillIconUp(int i, bool up) {
    SkillIcon* icon = iconAt(i);
    if (!icon || icon->bMoveUp == up) return;
    icon->bMoveUp = up;
    // A movement still running has to end first, or two of them would set the position in the same
    // frames.
    icon->slot->stopAllActions();
    icon->slot->runAction(std::make_shared<engine::MoveTo>(
        kRaiseSeconds, engine::Vec2{icon->slot->getPositionX(), icon->pos_y + (up ? kRaise : 0)}));
}

void FightUiLayer::SetRoleSkillEnable(int i, bool on) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    // Only switching on can be refused: while the skill is queued, banned, in a guide or already
    // lit. Switching off passes in every case, which the ban, death and execution handlers rely
    // on.
    if (on && (hasClickEffect(i) || icon->forbidSkill || isGuide() || IsHightLightEffVisible(i))) return;
    // A request to light the icon of a fallen fighter turns into switching it off, so callers need
    // to look at anger and cooldown alone.
    const bool show = on && icon->fightRole->IsLive();
    SetHightLightEffVisible(i, show);
    MoveSkillIconUp(i, show);
}

// The own-anger look has two layers, one in front of the slot and one behind it. isRedSkillReady
// reads the front one, so that is the one replaced by a bare node when its effect is missing.
void FightUiLayer::SetRedSkillHightLightEffVisible(int i, bool on) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    if (!on) {
        kit::EffectPlayer::stop(*icon->slot, kRedReady);
        kit::EffectPlayer::stop(*icon->slot, kRedReadyBottom);
        return;
    }
    if (!icon->slot->getChildByName(kRedReady)) {
        kit::EffectPlayer::play(*icon->slot, "effect/redSkillUp", {.at = kEffectAt, .z = kRedUpZ, .name = kRedReady});
        if (!icon->slot->getChildByName(kRedReady)) {
            auto marker = QKWidget::create();
            marker->setName(kRedReady);
            icon->slot->addChild(marker, kRedUpZ);
        }
    }
    if (!icon->slot->getChildByName(kRedReadyBottom))
        kit::EffectPlayer::play(*icon->slot, "effect/redSkillBottom",
                                {.at = kEffectAt, .z = kBehindZ, .name = kRedReadyBottom});
}

// UpdateCDPercent calls this on every tick for every icon. It has no early return for a lit icon
// and relies on the name tests in SetRedSkillHightLightEffVisible to avoid stacking effects.
void FightUiLayer::setRoleRedSkillEnable(int i, bool on) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    if (on && isGuide()) return;
    SetRedSkillHightLightEffVisible(i, on && icon->fightRole->IsLive());
}

namespace {
/// A marker on a face: the effect, or a bare node of the same name when the effect is missing, so that the
/// queued state never depends on a picture.
void addMarker(QKWidget& face, std::string_view effect, const char* name, bool loop) {
    // A second request under the same name changes nothing, so a looping marker runs on
    // undisturbed.
    if (face.getChildByName(name)) return;
    const auto size = face.getSize();
    auto* played = kit::EffectPlayer::play(
        face, effect,
        {.at = {size.width / 2, size.height / 2}, .z = kClickZ, .loop = loop, .scale = kClickScale, .name = name});
    if (played) {
        played->setFlipX(true);
    } else if (loop) {
        auto marker = QKWidget::create();
        marker->setName(name);
        face.addChild(marker, kClickZ);
    }
}
}  // namespace

void FightUiLayer::AddClickEffect(int i) {
    if (SkillIcon* icon = iconAt(i)) addMarker(*icon->face, "effect/skillclick", kClick, true);
}
void FightUiLayer::AddRedClickEffect(int i) {
    if (SkillIcon* icon = iconAt(i)) addMarker(*icon->face, "effect/skillclick", kRedClick, true);
}
// Takes the old burst away first. Otherwise addMarker would find the name still in use and show
// nothing for a new tap. As a one-shot it gets no bare node when the effect is missing, and no
// query here reads it.
void FightUiLayer::AddRedHasClickEffect(int i) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    RemoveRedHasClickEffect(i);
    addMarker(*icon->face, "effect/ui/redSkillClickEffect", kRedHasClick, false);
}
void FightUiLayer::RemoveClickEffect(int i) {
    if (SkillIcon* icon = iconAt(i)) kit::EffectPlayer::stop(*icon->face, kClick);
}
void FightUiLayer::RemoveRedClickEffect(int i) {
    if (SkillIcon* icon = iconAt(i)) kit::EffectPlayer::stop(*icon->face, kRedClick);
}
void FightUiLayer::RemoveRedHasClickEffect(int i) {
    if (SkillIcon* icon = iconAt(i)) kit::EffectPlayer::stop(*icon->face, kRedHasClick);
}

// Brings all icons in line with the shared anger. A skill is ready with its cooldown over and its
// cost covered: at cost 50, anger 50 is enough and 49 is not.
void FightUiLayer::RefreshAngerBar() {
    FightRoleManager* grid = roles();
    if (!grid) return;
    for (int i = 1; i <= int(roleIcon_.size()); ++i) {
        SkillIcon& icon = roleIcon_[std::size_t(i - 1)];
        const double cost = icon.fightRole->GetSkillAnger();
        if (icon.fightRole->skillCD <= 0)
            SetRoleSkillEnable(i, grid->selfAnger >= cost);
        else
            SetRoleSkillEnable(i, false);
        // The font follows the cost alone, so an icon still cooling down can already show its
        // number as affordable.
        icon.angerText->setFntFile(grid->selfAnger >= cost ? "font/num_25y.fnt" : "font/num_25.fnt");
    }
}

// The flag keeps SetRoleSkillEnable from lighting the icon and roleIconClickHandle from queueing
// while the ban lasts. Lifting the ban does not light the icon by itself; a later RefreshAngerBar
// or the end of a cooldown does.
void FightUiLayer::ForbidSkill(FightRole& role, bool forbidden) {
    const int i = GetSkillIndex(role);
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    icon->forbidImg->setVisible(forbidden);
    icon->forbidSkill = forbidden;
    if (forbidden) {
        RemoveClickEffect(i);
        SetRoleSkillEnable(i, false);
    }
}

// Clears both skills' looks and markers but keeps the icon in the list, so the numbers held by the
// listeners stay right. The cooldowns still count down in UpdateCDPercent, and the IsLive tests
// keep the icon dark.
void FightUiLayer::OnFightRoleDie(FightRole& role) {
    const int i = GetSkillIndex(role);
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    icon->slot->setGrayEnabled(true);
    RemoveClickEffect(i);
    RemoveRedClickEffect(i);
    RemoveRedHasClickEffect(i);
    SetRoleSkillEnable(i, false);
    setRoleRedSkillEnable(i, false);
    icon->bar->setVisible(false);
}

// Undoes the grey and the hidden bar only. The ready looks come back through the usual refreshes,
// which work them out from the current anger and cooldown.
void FightUiLayer::OnFightRoleReLive(FightRole& role) {
    SkillIcon* icon = iconAt(GetSkillIndex(role));
    if (!icon) return;
    icon->slot->setGrayEnabled(false);
    icon->bar->setVisible(true);
}

// Shows on the icon what a successful tap would show, without queueing anything itself. A fighter
// without an icon gives number 0 and is passed over.
void FightUiLayer::ReleaseSkillByAI(FightRole& role, bool angerSkill) {
    const int i = GetSkillIndex(role);
    if (!iconAt(i)) return;
    if (angerSkill) {
        AddRedHasClickEffect(i);
        setRoleRedSkillEnable(i, false);
        AddRedClickEffect(i);
    } else {
        SetRoleSkillEnable(i, false);
        AddClickEffect(i);
    }
}

// The queued skill is now carried out, so its marker goes. While the marker stands,
// SetRoleSkillEnable refuses to light the icon, and taps on it are ignored.
void FightUiLayer::OnExecuteManualAction(int slot) {
    const int i = GetSkillIndexBySlot(slot);
    if (!iconAt(i)) return;
    SetRoleSkillEnable(i, false);
    RemoveClickEffect(i);
}

void FightUiLayer::OnExecuteAngerManualAction(int slot) {
    const int i = GetSkillIndexBySlot(slot);
    if (!iconAt(i)) return;
    setRoleRedSkillEnable(i, false);
    RemoveRedClickEffect(i);
}

// Goes round SetRoleSkillEnable, which refuses to light anything during a guide. The highlight set
// here is also what lets roleIconClickHandle accept the guided tap.
void FightUiLayer::SetGuideRoleSkillEnable(int i) {
    if (!iconAt(i)) return;
    SetHightLightEffVisible(i, true);
    MoveSkillIconUp(i, true);
}

// Taps.

void FightUiLayer::roleIconTouchEnd(int i) {
    // Where the finger leaves decides the skill: on the face it is the active one, and dragged off
    // the face it is the own-anger one.
    SkillIcon* icon = iconAt(i);
    if (!icon || isReplay()) return;
    if (icon->face->hitTest(icon->face->getTouchEndPos()))
        roleIconClickHandle(i);
    else
        AngerManualClick(i);
}

// Takes the highlight as proof that the skill is ready and does not test anger or cooldown again.
// The looks change only after the round manager has accepted the action, so a refused tap leaves
// the icon lit.
void FightUiLayer::roleIconClickHandle(int i) {
    SkillIcon* icon = iconAt(i);
    if (!icon || isReplay() || icon->forbidSkill || hasClickEffect(i) || !IsHightLightEffVisible(i)) return;
    FightRoundManager* rounds = fights().getFightRoundMgr();
    if (!rounds || !rounds->AddManualAction(*icon->fightRole, true)) return;
    SetRoleSkillEnable(i, false);
    AddClickEffect(i);
}

// Unlike the active skill's tap, this one tests the fighter's figures and not the look on the
// icon. At a trigger of 100, own anger of 100 passes and 99 does not; a trigger of -1 rules the
// tap out, as does a buff that forbids attacking.
void FightUiLayer::AngerManualClick(int i) {
    SkillIcon* icon = iconAt(i);
    if (!icon) return;
    FightRole& f = *icon->fightRole;
    if (f.role_angerMax == 0) return;
    const auto skill = f.getUseSelfAngerSkill();
    if (!skill) return;
    if (skill->first->trigger_anger == -1 || skill->first->trigger_anger > f.role_anger) return;
    if (f.HaveForbidAttackBuff()) return;
    FightRoundManager* rounds = fights().getFightRoundMgr();
    if (!rounds || !rounds->AddAngerManualAction(f, true)) return;
    setRoleRedSkillEnable(i, false);
    AddRedClickEffect(i);
    AddRedHasClickEffect(i);
}

}  // namespace nf::fight

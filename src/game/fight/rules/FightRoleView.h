#pragma once
// What the rules tell the fight's display about a fighter. A fight without a display leaves it unset.
#include <string_view>

namespace nf::fight {

class FightRole;
struct FightBuff;

class FightRoleView {
public:
    virtual ~FightRoleView() = default;
    /// Hit points changed from old to the fighter's currHp (bars, the above-maximum picture).
    virtual void onHpChanged(FightRole& /*role*/, double /*old*/) {}
    /// The fighter died (skill icon greyed, death animation or fly-off).
    virtual void onDie(FightRole& /*role*/) {}
    /// An enemy fell to the blow that leaves no enemy standing: it flies off the field (a skipped fight hides it).
    virtual void onFlyOff(FightRole& role) { onDie(role); }
    /// The fighter came back (body effect, name image, skill icon restored) unless shown is false.
    virtual void onReLive(FightRole& /*role*/, bool /*shown*/) {}
    /// A fighter was added to the running fight (a summon, a scripted arrival): its figure, hidden for a summon.
    virtual void onCreated(FightRole& /*role*/) {}
    /// A fighter joined the running fight. True when it walks in and calls FightManager::OnAddRoleEnd once it stands
    /// in its place; false (summoned fighters and pets join hidden, or nothing is shown) lets the fight go on at once.
    virtual bool onJoined(FightRole& /*role*/) { return false; }
    /// A buff was put on the fighter: its icon and body effect, and its name image when showName is set.
    virtual void onBuffAdded(FightRole& /*role*/, const FightBuff& /*buff*/, bool /*showName*/) {}
    /// A buff's name image over the fighter (a tick of a buff that changes hit points).
    virtual void onBuffName(FightRole& /*role*/, const FightBuff& /*buff*/) {}
    /// One tick of a buff or the round's regeneration changed the fighter's hit points by an amount (its number).
    virtual void onBuffHpChange(FightRole& /*role*/, double /*amount*/) {}
    /// One buff's own share of a tick, before the ticks of a round are summed (a battle's record names each).
    virtual void onBuffTick(FightRole& /*role*/, const FightBuff& /*buff*/, double /*amount*/) {}
    /// An effect's name image over the fighter ("mianyi", "qusan" ...).
    virtual void onEffectName(FightRole& /*role*/, std::string_view /*name*/) {}
    /// A one-shot body effect on the fighter ("jinghua").
    virtual void onBodyEffect(FightRole& /*role*/, std::string_view /*name*/) {}
    /// The fighter's stand animation plays again (a skill change ended).
    virtual void onPlayStand(FightRole& /*role*/) {}
    /// A buff record stopped being valid (its icon and body effect go once no valid record of them is left).
    virtual void onBuffRemoved(FightRole& /*role*/, const FightBuff& /*buff*/) {}
    /// The fighter's active skill joined the manual queue, or left it (started or dropped): its waiting mark.
    virtual void onManualSkillQueued(FightRole& /*role*/, bool /*waiting*/) {}
    /// The fighter's own anger changed (its anger bar).
    virtual void onAngerChanged(FightRole& /*role*/) {}
};

}  // namespace nf::fight

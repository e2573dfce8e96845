#pragma once
// What the rules tell the fight's display about a fighter. A fight without a display leaves it unset.
namespace nf::fight {

class FightRole;

class FightRoleView {
public:
    virtual ~FightRoleView() = default;
    /// Hit points changed from old to the fighter's currHp (bars, the above-maximum picture).
    virtual void onHpChanged(FightRole& /*role*/, double /*old*/) {}
    /// The fighter died (skill icon greyed, death animation or fly-off).
    virtual void onDie(FightRole& /*role*/) {}
    /// The fighter came back (body effect, name image, skill icon restored) unless shown is false.
    virtual void onReLive(FightRole& /*role*/, bool /*shown*/) {}
    /// A fighter joined the running fight. True when it walks in and calls FightManager::OnAddRoleEnd once it stands
    /// in its place; false (summoned fighters and pets join hidden, or nothing is shown) lets the fight go on at once.
    virtual bool onJoined(FightRole& /*role*/) { return false; }
};

}  // namespace nf::fight

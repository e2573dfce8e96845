/*
 * Binds the nine cells of a line-up once, at construction, and refills them on each show(). The
 * constructor looks the widgets up by name patterns and throws when a face or profession picture
 * is lacking, so show() uses those pointers without checks. Each show() sets every cell, filled or
 * empty, so nothing of the line-up before stays in sight.
 */
#include "game/common/kit/EnemyGrid.h"

#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::kit {

namespace {

// Only the first "{i}" is replaced; a pattern without one comes back unchanged.
std::string numbered(std::string pattern, const std::string& n) {
    if (const auto at = pattern.find("{i}"); at != std::string::npos) pattern.replace(at, 3, n);
    return pattern;
}

}  // namespace

EnemyGrid::EnemyGrid(BaseLayer& owner, const EnemyGridNames& names) : owner_(&owner) {
    // A numbered profession name is unique on the screen and is looked up there; a plain one
    // repeats in each cell and has to be searched under its own panel.
    const bool rootProfession = names.profession.find("{i}") != std::string::npos;
    for (int i = 0; i < kCells; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* panel = owner.find<QKWidget>(numbered(names.cell, n));
        Cell& cell = cells_[std::size_t(i)];
        cell.head = owner.find<QKButton>(numbered(names.head, n));
        // The cast gives null for a widget of another type as well, so that counts as missing too.
        cell.face = dynamic_cast<QKImage*>(Director::getChildByName(cell.head, numbered(names.face, n)));
        cell.profession = rootProfession ? owner.find<QKImage>(numbered(names.profession, n))
                                         : dynamic_cast<QKImage*>(Director::getChildByName(panel, names.profession));
        if (!cell.face || !cell.profession)
            throw MissingWidget("enemy cell " + n + " lacks " + names.face + " or " + names.profession + " on " +
                                owner.layoutPath());
    }
}

void EnemyGrid::show(std::string_view npcIds) {
    // A default-constructed grid has no cells bound, so showing on it does nothing.
    if (!owner_) return;
    const auto npcs = data::NPCData().GetNPCListByIds(npcIds);
    filled_ = 0;
    for (int i = 0; i < kCells; ++i) {
        Cell& cell = cells_[std::size_t(i)];
        // A list shorter than nine leaves the last cells empty, and entries past the ninth are
        // ignored. For "0,12,0,7" with both ids known, cells 2 and 4 fill and filled() gives 2.
        const data::NPCRow* npc = std::size_t(i) < npcs.size() ? npcs[std::size_t(i)] : nullptr;
        cell.head->setVisible(npc != nullptr);
        cell.face->setVisible(npc != nullptr);
        cell.profession->setVisible(npc != nullptr);
        if (!npc) continue;
        ++filled_;
        cell.face->setTexture(npc->getHeadPath());
        cell.head->setTextureNormal(data::GetColorRoadIconByQualitySmall(npc->quality));
        // The profession comes from the hero behind role_id, while face and frame come from the
        // NPC row; with no such hero, picture 1 stands in.
        const data::RoleRow* hero = data::RoleData().objectByID(npc->role_id);
        cell.profession->setTexture("ui_new/fight/zhiye_" + (hero ? hero->outline : std::string("1")) + ".png");
        // The tip of the man shown, in his name and face: the hero he fights as is another man.
        owner_->onClick(*cell.head, [id = npc->id] { ShowFighterTipLayer(id); });
    }
}

}  // namespace nf::kit

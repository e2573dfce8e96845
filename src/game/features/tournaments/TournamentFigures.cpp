/*
 * Builds heroes' standing figures and ties each one placed in a slot to a later release of its
 * hero from the resource cache. The slot's node tree keeps a figure alive, while the list here
 * holds only weak references and role ids.
 */
#include "game/features/tournaments/TournamentFigures.h"

#include "engine/Armature.h"
#include "framework/core/Game.h"
#include "game/common/kit/IconMarks.h"
#include "game/fight/view/GameResourceManager.h"
#include "widgets/QKPanel.h"

namespace nf::tournaments {
namespace {
/// The ground lies one layer below the hero and 20 below its feet.
constexpr float kFootDrop = -20;
constexpr int kFootZ = -1;
}  // namespace

engine::NodePtr championFigure(int roleId) {
    auto figure = the<fight::GameResourceManager>().getRoleAniById(roleId);
    if (!figure) return nullptr;
    figure->play("stand", 1);
    if (auto foot = engine::Armature::load("effect/main_role2.xml", "main_role2_anim")) {
        foot->playByIndex(0, 1);
        foot->setPosition({0, kFootDrop});
        figure->addChild(foot, kFootZ);
    }
    return figure;
}

void ChampionFigures::place(QKWidget& slot, int roleId, std::optional<int> suitPieces) {
    auto figure = championFigure(roleId);
    auto holder = QKPanel::create();
    // Recorded before the null check, so a hero without a model is also counted and released from
    // the cache.
    placed_.emplace_back(holder, roleId);
    if (!figure) return;
    holder->addChild(figure);
    slot.addChild(holder);
    if (suitPieces && *suitPieces > 0) kit::OtherPlayEffectOnRole(*holder, {{0, *suitPieces}});
}

void ChampionFigures::release() {
    // The destructor also comes through here, possibly when no game exists any more; figures are
    // then still detached and the cache step is skipped.
    auto* cache = Game::exists() ? Game::current().find<fight::GameResourceManager>() : nullptr;
    for (auto& [figure, roleId] : placed_) {
        // The figure may already have gone with its slot; its hero is released all the same.
        if (auto node = figure.lock()) node->removeFromParent();
        if (cache) cache->deleRoleAniById(roleId);
    }
    placed_.clear();
}

}  // namespace nf::tournaments

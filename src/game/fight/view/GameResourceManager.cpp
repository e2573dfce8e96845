/*
 * Holds references to armatures so that they outlive the nodes that showed them. Fight skeletons
 * and effects enter bounded lists, while hero displays are counted by hero id and move to a short
 * waiting list once their last user lets go, from which a new request takes them back.
 */
#include "game/fight/view/GameResourceManager.h"

#include "engine/Armature.h"
#include "engine/SkeletonData.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/data/RoleTable.h"
#include "game/fight/view/FighterArmature.h"

namespace nf::fight {

namespace {

template <class Key>
void addBounded(QKLengthArray<Key>& list, const Key& key, HeldArmature armature) {
    // A key already present keeps its old armature and its place in the order. In a list of 18,
    // the 19th distinct key goes in and then pushes out the oldest.
    if (!armature || !list.push({key, std::move(armature)})) return;
    if (list.length() > list.maxLength()) list.pop();
}

}  // namespace

void GameResourceManager::addEnemy(int roleId, HeldArmature skeleton) {
    m_nowLevel = 0;
    addBounded(m_enemyList, roleId, std::move(skeleton));
}

void GameResourceManager::addEnemyEffect(int /*roleId*/, const std::string& effectId, HeldArmature armature) {
    addBounded(m_effectList, effectId, std::move(armature));
}

void GameResourceManager::addRole(int id, HeldArmature armature) {
    if (!armature || m_ourRolelist.count(id)) return;
    m_ourRolelist[id] = std::move(armature);
}

void GameResourceManager::removeRole(int id) { m_ourRolelist.erase(id); }

HeldArmature GameResourceManager::getRoleAniById(int heroId) {
    const data::RoleRow* row = data::RoleData().objectByID(heroId);
    const std::string image = row ? row->image : std::to_string(heroId);
    HeldArmature skeleton = row ? createFighterArmature(row->image) : nullptr;
    if (!skeleton) {
        logError("armature" + image + "create error");
        return nullptr;
    }
    auto it = m_npclist.find(heroId);
    if (it == m_npclist.end()) {
        // With the increment below, num stands one above the number of users: 2 after the first
        // request, 3 after the second. Only the first skeleton is stored.
        Display display{1, skeleton};
        if (const int back = m_removeNpclist.indexByKey(heroId); back >= 0) {
            // Asked for again while it waited: the skeleton held then stays the held one.
            display.armature = m_removeNpclist.entries()[std::size_t(back)].m_armature;
            m_removeNpclist.removeAt(back);
        }
        it = m_npclist.emplace(heroId, std::move(display)).first;
    }
    ++it->second.num;
    return skeleton;
}

void GameResourceManager::deleRoleAniById(int heroId) {
    const auto it = m_npclist.find(heroId);
    if (it == m_npclist.end()) return;
    // With two users num is 3: the first release leaves 2 and keeps the display, the second leaves
    // 1 and retires it.
    if (--it->second.num > 1) return;
    HeldArmature held = std::move(it->second.armature);
    m_npclist.erase(it);
    // The plain pushBack makes no duplicate, because a request takes its hero's entry out of this
    // list.
    if (m_removeNpclist.length() >= kReleasedMax) m_removeNpclist.pop();
    m_removeNpclist.pushBack({heroId, std::move(held)});
}

void GameResourceManager::removeUnusedArmatureData() {
    if (auto* cache = engine::ArmatureDataCache::current()) cache->removeUnusedArmatures();
}

void GameResourceManager::clearAll() {
    // The lists let go first, since the purge spares data that an armature still holds.
    m_enemyList.clear();
    m_effectList.clear();
    removeUnusedArmatureData();
    if (auto* director = Game::current().find<Director>()) {
        director->removeUnusedSpriteFrames();
        director->removeUnusedTextures();
    }
}

bool GameResourceManager::MemoryWarning() {
    // Only addEnemy sets the level back to 0, so repeated calls purge nothing until then.
    if (m_nowLevel != 0) return false;
    clearAll();
    m_nowLevel = 1;
    m_ourRolelist.clear();
    return true;
}

}  // namespace nf::fight

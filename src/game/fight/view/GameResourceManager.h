#pragma once
// Keeps the armatures of fights and hero displays loaded after their nodes are gone, within bounds: the last 18
// fighter skeletons and 18 skill effects, the town's own heroes, the hero displays in use, and the last 4 displays
// that no screen uses any more. Holding an armature is keeping a reference to it; releasing is dropping it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Game.h"

namespace nf::engine {
class Armature;
}

namespace nf::fight {

using HeldArmature = std::shared_ptr<engine::Armature>;

/// A list of at most a given number of entries by key, oldest first.
template <class Key>
class QKLengthArray {
public:
    struct Entry {
        Key m_id;
        HeldArmature m_armature;
    };
    explicit QKLengthArray(int maxLength) : m_maxLength(maxLength) {}

    /// The position of the entry of that key, -1 when none.
    int indexByKey(const Key& key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].m_id == key) return int(i);
        return -1;
    }
    /// Appends unless the key is present (the present entry stays as it is); false when it was present.
    bool push(Entry entry) {
        if (indexByKey(entry.m_id) >= 0) return false;
        entries_.push_back(std::move(entry));
        return true;
    }
    void pushBack(Entry entry) { entries_.push_back(std::move(entry)); }
    /// Takes the oldest entry out.
    Entry pop() {
        Entry front = std::move(entries_.front());
        entries_.erase(entries_.begin());
        return front;
    }
    void removeAt(int index) { entries_.erase(entries_.begin() + index); }
    int length() const { return int(entries_.size()); }
    int maxLength() const { return m_maxLength; }
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    int m_maxLength;
    std::vector<Entry> entries_;
};

class GameResourceManager final : public Service {
public:
    static constexpr int kFighterMax = 18, kEffectMax = 18, kReleasedMax = 4;

    // Fights.
    void addEnemy(int roleId, HeldArmature skeleton);
    void addEnemyEffect(int roleId, const std::string& effectId, HeldArmature armature);

    // The town's own heroes.
    void addRole(int id, HeldArmature armature);
    void removeRole(int id);

    // Hero displays: one deleRoleAniById for each getRoleAniById when the screen lets the skeleton go.
    HeldArmature getRoleAniById(int heroId);
    void deleRoleAniById(int heroId);

    /// Releases the fight lists and drops unused armature data and textures (the town, on every entry).
    void clearAll();
    /// Drops the armature data that no armature holds any more: what this cache or a shown node still holds stays.
    static void removeUnusedArmatureData();
    /// Purges once after a fighter skeleton was added: true when it did.
    bool MemoryWarning();

    const QKLengthArray<int>& enemies() const { return m_enemyList; }
    const QKLengthArray<std::string>& effects() const { return m_effectList; }
    const QKLengthArray<int>& released() const { return m_removeNpclist; }
    bool holdsRole(int id) const { return m_ourRolelist.count(id) != 0; }

private:
    struct Display {
        int num = 0;
        HeldArmature armature;
    };
    std::map<int, HeldArmature> m_ourRolelist;
    QKLengthArray<int> m_enemyList{kFighterMax};
    QKLengthArray<std::string> m_effectList{kEffectMax};
    std::map<int, Display> m_npclist;
    QKLengthArray<int> m_removeNpclist{kReleasedMax};
    int m_nowLevel = 0;
};

}  // namespace nf::fight

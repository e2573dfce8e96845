#pragma once
// The codex: everything the player has ever owned, kind by kind, as the server reports it; the quality-grouped lists
// the codex pages show; the hero biographies, whose active entries and star milestones give the heroes of a line-up
// their bonus, with the red points of entries not yet seen; and the drop sources of a hero or item with the jump to
// the feature that produces it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct TUPU;
struct HERO_PU_WATCHS;
struct UPDATE_HERO_PU_WATCHS_SUCESS;
}  // namespace s2c

namespace nf::codex {

using AttrMap = std::map<int, double>;

/// One collectable of a codex list.
struct CodexEntry {
    int id = 0;
    int quality = 0;
    bool isOwn = false;
    int show_weight = 0;
    int kind = 0, usable = 0;  // heart methods only
    int typeId = 0;            // pets only: the pet's template
};

/// Entries by quality, each list in the order of the scanned table.
using QualityList = std::map<int, std::vector<CodexEntry>>;

/// How many entries a quality has, and how many of them are owned.
struct QualityCount {
    int quality = 0, number = 0, curNum = 0;
};

/// A hero as the codex knows it: its template and the highest star it has been seen at.
struct CodexRole {
    int id = 0;
    int star = 0;
};

/// One biography entry of a set: its row, its star, and whether every hero of the set has reached that star.
struct ZhuanJiEntry {
    int id = 0;
    int star = 0;
    bool isActive = false;
};

/// A biography set: its entries by star (index = star), the highest entry active so far (-1: none) and whether
/// that entry is new to the player.
struct ZhuanJiSet {
    int type = 0, category = 0;
    std::vector<std::optional<ZhuanJiEntry>> dataList;
    int maxStar = 0;
    int curStar = -1;
    bool redPoint = false;

    bool active() const;
    /// The entry at curStar when the set is active.
    const ZhuanJiEntry* current() const;
    /// The entry the screens show: the current one when active, else the star-0 entry.
    const ZhuanJiEntry* shown() const;
};

/// What one category has: its sets (in ascending set order), how many are active, and whether it is open.
struct ZhuanJiCategory {
    std::vector<const ZhuanJiSet*> dataList;
    int unLockedNum = 0;
    bool isUnlocked = false;
};

class IllustrationManager final : public Manager {
public:
    static constexpr std::string_view kIllustrationLayer = "logic.illustration.IllustrationLayer";
    static constexpr std::string_view kOutPutLayer = "logic.illustration.IllustrationOutPutLayer";
    static constexpr std::string_view kZhuanJiLayer = "logic.illustration.IllustrationZhuanJiLayer";
    static constexpr int categoryNum = 5;
    /// Heroes 252 and 278 are shown from 2016-02-12 00:00 in the server's zone (UTC+8).
    static constexpr double kLateHeroesTime = 1455206400;

    inline static const Event<> IllustrationUpdate{"IllustrationUpdate"};
    inline static const Event<> UpdateZhuanJiInfo{"UpdateZhuanJiInfo"};
    inline static const Event<> HeroListForRedPointResult{"HeroListForRedPointResult"};

    IllustrationManager();

    void restart() override;
    void requestAtLogin() override { RequestIllustration(); }

    // Collections.
    void openIllustrationLayer();
    void RequestIllustration();
    bool checkRoleIsPossess(int roleId) const { return RoleList.count(roleId) > 0; }
    bool checkEquipIsPossess(int id) const { return EquipList.count(id) > 0; }
    bool checkSkyBookIsPossess(int id) const { return SkyBookList.count(id) > 0; }
    bool checkXinFaIsPossess(int id) const { return XinFaList.count(id) > 0; }
    bool checkStrategyCardIsPossess(int id) const { return StrategyCardList.count(id) > 0; }
    bool checkMiYaoIsPossess(int id) const { return BibleKeyList.count(id) > 0; }
    int getRoleStarById(int roleId) const;
    int getStarLevelByRoelId(int roleId) const { return getRoleStarById(roleId); }

    QualityList FilterRoleList(int outline) const;
    QualityList FilterEquipList(int kind) const;
    QualityList FilterMiYaoList(int kind) const;
    QualityList getSkyBookList() const;
    QualityList getXinFaList() const;
    QualityList getZhenfaList() const;
    static std::optional<std::vector<QualityCount>> CountNumInList(const std::optional<QualityList>& list);
    bool roleDisplayCondition(int roleId) const;

    bool isOpenTuJian = false;

    // Biographies.
    void initHeroListData();
    void updateZhuanJiByRoleId(int roleId, int star);
    const ZhuanJiSet* getZhuanJiListByType(int type) const;
    std::map<int, ZhuanJiCategory> getZhuanJiInfoBycategory() const;
    std::map<int, ZhuanJiCategory> getZhuanJiUnLockedNumByCategory() const;
    int getByCategoryZhuanJiStarNum(int category) const;
    std::vector<int> getByCategoryStarList(int category) const;
    AttrMap getZhuanJiAllAttri() const;
    bool checkRedPoint() const;
    bool checkRedPointByCategory(int category) const;
    void installRedPointInfo();
    void RequestSetRedPoint(const std::vector<int>& ids);
    void openZhuanJi();
    bool isInitedHeroPu() const { return isInitedHeroPu_; }

    /// The codex's popup of a hero, shown as a level-1 copy of its template.
    void openRoleDetail(int templateId);

    // Drop sources.
    void showOutputList(std::string_view output);
    void gotoProductSystem(int kind, std::optional<int> id);

private:
    void onReceiveIllustration(const s2c::TUPU& reply);
    void onHeroPuWatchs(const s2c::HERO_PU_WATCHS& m);
    void onRedPointSaved(const s2c::UPDATE_HERO_PU_WATCHS_SUCESS& m);
    bool entryComplete(int rowId) const;
    std::map<int, ZhuanJiCategory> categories(bool withSets) const;
    bool showsRedPoint(const ZhuanJiSet& set, const std::map<int, ZhuanJiCategory>& summary) const;
    void refreshLineupPower();

    std::map<int, CodexRole> RoleList;
    std::set<int> EquipList, SkyBookList, XinFaList, StrategyCardList, BibleKeyList;

    std::map<int, ZhuanJiSet> ZhuanJiListByType;
    std::map<int, std::vector<int>> ZhuanJiListByRoleId;
    std::set<int> typeList;
    mutable std::map<int, std::vector<int>> zhuanJiStarlist;
    std::vector<int> heroListForRedPoint;
    bool isInitedHeroPu_ = false;
    bool isGetRedPointInfo = false;
};

}  // namespace nf::codex

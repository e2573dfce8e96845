#pragma once
// The power examination: how far each hero of a line-up lags behind what the player's progress allows, kind by kind
// in five growth categories, graded against the thresholds of PowerCompareData and summed into one rating; and the
// improvement jump, one-key action and source behind each kind. It keeps no server state: everything is read from
// the hero, equipment, bag, line-up, formation-card and pet models, and only the visit log is sent.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace nf::data {
struct PowerCompareRow;
}

namespace nf::examination {

using model::HeroGmId;

/// Categories; kinds of each category run from 1 to its TYPE_MAX - 1.
enum class EnumKaojiaoType { TYPE_CHENGZHANG = 1, TYPE_EQUIP, TYPE_TIANSHU, TYPE_ZHENFA, TYPE_EUDEMON, TYPE_MAX };
enum class EnumChengzhangType {
    TYPE_DENGJI = 1,
    TYPE_XIAHUNTUPO,
    TYPE_WUXUE,
    TYPE_WUXUE_CHONGSHU,
    TYPE_JINENG,
    TYPE_JINGMAICHONGXUE,
    TYPE_JINGMAITUPO,
    TYPE_LIANTI,
    TYPE_QIMENDUN,
    TYPE_QIHE,
    TYPE_QIANXIU,
    TYPE_MAX
};
enum class EnumEquipType {
    TYPE_GENGHUAN_ZHUANGBEI = 1,
    TYPE_GENGHUAN_YUANFENZHUANGBEI,
    TYPE_EQUIP_QIANGHUA,
    TYPE_EQUIP_SHENGXING,
    TYPE_EQUIP_TUPO,
    TYPE_EQUIP_JINGLIAN,
    TYPE_EQUIP_CHONGZHU,
    TYPE_EQUIP_XIANGQIAN,
    TYPE_EQUIP_SHENGJIE,
    TYPE_MAX
};
enum class EnumTianshuType {
    TYPE_GENGHUAN_TIANSHU = 1,
    TYPE_GENGHUAN_TIANSHU2,
    TYPE_XIANGQIAN_JINGYAO,
    TYPE_TIANSHU_TUPO,
    TYPE_TIANSHU_SHENGCHONG,
    TYPE_TIANSHU_YANXIU,
    TYPE_TIANSHU_CANWU,
    TYPE_MAX
};
enum class EnumZhenfaType { TYPE_EQUIP = 1, TYPE_QIANGHUA, TYPE_TUPO, TYPE_TUIYAN, TYPE_MAX };
enum class EnumEudemonType { TYPE_QUALITY = 1, TYPE_TUPO, TYPE_TRAIN, TYPE_MAX };

/// Grades, best first: the screen picks its pictures by the number.
enum class EnumScoreLevel { JUELUN = 1, ZHUOYUE, JIECHU, PINGFAN };

/// The number of categories and the number of kinds of a category (0 outside 1 to 5).
inline constexpr int kCategories = 5;
int kindCount(int category);

/// What a one-key action of the change of equipment or of strengthening works on: the slot, and the piece (the
/// unworn piece to put on, or the worn piece to strengthen).
struct OneKeyEntry {
    int type = 0;
    std::int64_t gmId = 0;
};

/// A check's progress: `cur`/`max` shown, `cur1`/`max1` scored, the jump's arguments and the one-key list.
struct Progress {
    double cur = 0, max = 0;
    std::optional<double> cur1, max1;
    std::vector<std::int64_t> funcData;
    std::vector<OneKeyEntry> info;
};

/// Every check answers these three values.
struct CheckResult {
    bool bCanImprove = false;
    std::optional<Progress> record;
    bool bCanHuoqu = false;
};

inline CheckResult checked(bool improve, std::optional<Progress> record, bool room) {
    CheckResult result;
    result.bCanImprove = improve;
    result.record = std::move(record);
    result.bCanHuoqu = room;
    return result;
}

/// The line-up sums that a grade is taken of.
struct ScoreSums {
    double cur = 0, max = 0;
};

/// What the screen hands a one-key action.
struct OneKeyRequest {
    int type = 0, kind = 0;
    HeroGmId gmId = 0;
    int zhenrongType = 1;
    int fightType = 1;
};

/// What a one-key action receives (each action reads its own fields).
struct OneKeyArgs {
    std::int64_t gmId = 0;
    int roleId = 0;
    std::vector<std::int64_t> list;
    std::int64_t instanceId = 0;
    int type = 0;

    static OneKeyArgs of(std::int64_t gmId, int roleId = 0, int type = 0) {
        OneKeyArgs args;
        args.gmId = gmId;
        args.roleId = roleId;
        args.type = type;
        return args;
    }
};

/// One item of the hero level-up plan and how many of it.
struct PlannedItem {
    int itemId = 0;
    int count = 0;
};

/// What the level-up plan is made from: the hero's level and experience, the player's level and coins, and per
/// level-up item index 1 to 4 how many the player holds, the experience one gives and its coin cost.
struct LevelUpInput {
    int heroLevel = 1;
    long long heroExp = 0;
    int playerLevel = 1;
    long long coins = 0;
    struct Item {
        int itemId = 0, held = 0;
        long long exp = 0, coins = 0;
    };
    std::vector<Item> items;
    /// The experience a level takes (0 or less: the top).
    std::function<long long(int)> levelExp;
};

/// The grade of line-up sums against a row; absent when the row is not graded.
std::optional<EnumScoreLevel> gradeOf(const data::PowerCompareRow& row, ScoreSums sums, int heroes);
/// floor(cur / max * 100), quotient first; infinite for x/0, and NaN for 0/0 (which every comparison refuses).
double percentOf(double cur, double max);
/// A hero's score of one category: each graded kind's share of the category's weights times its progress towards
/// its ceiling (at most 1), scaled to c. A kind without a record or a ceiling keeps its weight and adds 0.
struct ScoredKind {
    const data::PowerCompareRow* row = nullptr;
    std::optional<Progress> record;
};
double weightedScore(const std::vector<ScoredKind>& kinds, double c);
/// The header grade of a category's progress percentage, against the three formula constants.
EnumScoreLevel getDaxiangPingfen(double percent);
/// The level-up items that one-key levelling uses, planned so that each planned item is held and paid for.
std::vector<PlannedItem> planLevelUp(const LevelUpInput& input);
/// A threshold or switch written as text ("0.5"); 0 for an empty or unreadable one.
double numberOf(std::string_view text);

class KaojiaoManager final : public Manager {
public:
    static constexpr std::string_view kKaojiaoLayer = "logic.kaojiao.KaojiaoLayer";
    static constexpr int kSingle = 1, kDouble = 2;
    /// The scale of a hero's category score when the constant has no value.
    static constexpr double kDefaultScale = 10000;

    KaojiaoManager();

    // --- checks -----------------------------------------------------------------------------------------------------
    /// The check of a kind; absent for a missing hero, category or kind or one outside the tables.
    std::optional<CheckResult> checkByTypeAndKind(std::optional<int> type, std::optional<int> kind,
                                                  std::optional<HeroGmId> gmId, int mode);
    CheckResult checkChengzhang(int kind, HeroGmId gmId);
    CheckResult checkEquip(int kind, HeroGmId gmId);
    CheckResult checkTianshu(int kind, HeroGmId gmId);
    CheckResult checkZhenfa(int kind, HeroGmId gmId, int mode);
    CheckResult checkEudemon(int kind, HeroGmId gmId, int mode);

    // Hero growth.
    CheckResult checkDengji(HeroGmId gmId);
    CheckResult checkXiahunTupo(HeroGmId gmId);
    CheckResult checkWuxue(HeroGmId gmId);
    CheckResult checkWuxueChongshu(HeroGmId gmId);
    CheckResult checkJineng(HeroGmId gmId);
    CheckResult checkJingmaiChongxue(HeroGmId gmId);
    CheckResult checkJingmaiTupo(HeroGmId gmId);
    CheckResult checkLianti(HeroGmId gmId);
    CheckResult checkQimendun(HeroGmId gmId);
    CheckResult checkQihe(HeroGmId gmId);
    CheckResult checkQianxiu(HeroGmId gmId);
    void onKeyChongxue(HeroGmId gmId);
    /// The martial rank a hero of that level is expected to have.
    static int expectedMartialRank(int heroLevel);

    // Worn equipment.
    CheckResult checkGenghuanZhuangbei(HeroGmId gmId);
    CheckResult checkGenghuanYuanfenZhuangbei(HeroGmId gmId);
    CheckResult checkEquipQianghua(HeroGmId gmId);
    CheckResult checkEquipShengxing(HeroGmId gmId);
    CheckResult checkEquipTupo(HeroGmId gmId);
    CheckResult checkEquipJinglian(HeroGmId gmId);
    CheckResult checkEquipChongzhu(HeroGmId gmId);
    CheckResult checkEquipXiangqian(HeroGmId gmId);
    CheckResult checkEquipShengjie(HeroGmId gmId);
    /// Whether a hole of the piece can take or better a gem, with a flag per hole; the reset drops the gem cache.
    std::pair<bool, std::vector<bool>> checkEquipXiangqianByEquipId(std::optional<std::int64_t> gmId, bool reset);

    // Sky book, formation card and pet.
    CheckResult checkGenghuanTianshu(HeroGmId gmId);
    CheckResult checkGenghuanTianshu2(HeroGmId gmId);
    CheckResult checkXiangqianJingyao(HeroGmId gmId);
    CheckResult checkTianshuTupo(HeroGmId gmId);
    CheckResult checkTianshuShengchong(HeroGmId gmId);
    CheckResult checkTianshuYanxiu(HeroGmId gmId);
    CheckResult checkTianshuCanWu(HeroGmId gmId);
    CheckResult checkZhenfaEquip(HeroGmId gmId, int mode);
    CheckResult checkZhenfaQianghua(HeroGmId gmId, int mode);
    CheckResult checkZhenfaTupo(HeroGmId gmId, int mode);
    CheckResult checkZhenfaTuiYan(HeroGmId gmId, int mode);
    CheckResult checkEudemonQuality(HeroGmId gmId, int mode);
    CheckResult checkEudemonTupo(HeroGmId gmId, int mode);
    CheckResult checkEudemonTrain(HeroGmId gmId, int mode);
    /// The fight-strategy type whose formation card and pet a hero is measured against.
    static int lineupTypeOf(HeroGmId gmId, int mode);

    // --- grades and scores ------------------------------------------------------------------------------------------
    std::pair<std::optional<EnumScoreLevel>, int> checkTeamChengzhang(int kind, const std::vector<HeroGmId>& list,
                                                                      int mode);
    std::pair<std::optional<EnumScoreLevel>, int> checkTeamEquip(int kind, const std::vector<HeroGmId>& list, int mode);
    std::pair<std::optional<EnumScoreLevel>, int> checkTeamTianshu(int kind, const std::vector<HeroGmId>& list,
                                                                   int mode);
    std::pair<std::optional<EnumScoreLevel>, int> checkTeamZhenfa(int kind, const std::vector<HeroGmId>& list,
                                                                  int mode);
    std::pair<std::optional<EnumScoreLevel>, int> checkTeamEudemon(int kind, const std::vector<HeroGmId>& list,
                                                                   int mode);
    /// The line-up grade of any category's kind.
    std::pair<std::optional<EnumScoreLevel>, int> checkTeam(int type, int kind, const std::vector<HeroGmId>& list,
                                                            int mode);
    std::optional<EnumScoreLevel> checkTeamScore(const data::PowerCompareRow& row, ScoreSums sums,
                                                 const std::vector<HeroGmId>& list) const;
    double getTotalWeightByType(int type) const;
    double getRoleScore(int type, HeroGmId gmId, int mode);
    double getTeamDaxiangScore(int type, const std::vector<HeroGmId>& list, int mode);
    double getTeamDaxiangProcess(int type, const std::vector<HeroGmId>& list);
    double getTotalScore(const std::vector<HeroGmId>& list, int mode);
    double getTotalProcess(const std::vector<HeroGmId>& list, double rating) const;
    /// C, the scale of a hero's category score.
    static double scale();

    // --- gates ------------------------------------------------------------------------------------------------------
    bool checkLevel(const data::PowerCompareRow& row) const;
    bool checkHuoquLevel(const data::PowerCompareRow& row) const;
    bool checkGetWayLevel(const data::PowerCompareRow& row) const;

    void setStatus(int type, int kind, int value, std::optional<HeroGmId> gmId);
    std::optional<int> getStatus(int type, int kind, HeroGmId gmId) const;
    void setPingfenChanged(bool changed) { pingfenChanged = changed; }
    bool getPingfenChanged() const { return pingfenChanged; }

    // --- actions ----------------------------------------------------------------------------------------------------
    bool hasOneKeyFunc(int type, int kind) const;
    /// The improvement jump of a kind with (funcData, fight-strategy type, hero); nothing without one.
    void goFunc(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    /// The get-way link of a kind; nothing without one.
    void huoquFunc(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void triggerOneKeyFunc(const OneKeyRequest& request);
    /// The VIP gate of a one-key action: true (with the top-up offer shown) when it must stop.
    bool filterOneKey(int type, int kind);
    /// The level gate of a get-way link: true (with the row's toast) when it must stop.
    bool filterGetWay(int type, int kind);

    void goRole(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goRoleDengji(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goRoleTupo(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goRoleJineng(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goJingmaiChongxue(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goJingmaiTupo(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goLianti(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goQimendun(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goQihe(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goQianxiu(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanZhuangbei(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goEquipXiangqian(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanTianshu(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goTianshuShengchong(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goTianshuTupo(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goTianshuYanxiu(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goTianshuCanWu(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanZhenfa(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goZhenfaQianghua(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goZhenfaTupo(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goZhenfaTuiYan(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanEudemonAdd(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanEudemonTuPo(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);
    void goGenghuanEudemonTrain(const std::vector<std::int64_t>& funcData, int fightType, HeroGmId gmId);

    void oneKeyDengji(const OneKeyArgs& args);
    void oneKeyXiahuanTupo(const OneKeyArgs& args);
    void oneKeyWuxueZhuangpei(const OneKeyArgs& args);
    void oneKeyWuxueShengchong(const OneKeyArgs& args);
    void oneKeySkillLevelUp(const OneKeyArgs& args);
    void oneKeyJingmaiChongxue(const OneKeyArgs& args);
    void oneKeyQimendun(const OneKeyArgs& args);
    /// Puts on each listed piece; the VIP gate is asked once for them all.
    void oneKeyGenghuanZhuangbei(const std::vector<OneKeyArgs>& pieces);
    void oneKeyEquipQianghua(const OneKeyArgs& args);
    void oneKeyXiangqianJingyao(const OneKeyArgs& args);
    void oneKeyTianshuShengchong(const OneKeyArgs& args);
    void oneKeyEquipZhenfa(const OneKeyArgs& args);
    void oneKeyZhenfaTupo(const OneKeyArgs& args);

    void goHuoquDengji(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquXiahun(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquJingmaiChongxue(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquJingmaiTupo(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquEquipQuality(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquQihe(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquQianghua(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquJinglian(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquChongzhu(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquEquipXiangqian(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquEquipShengjie(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquTianshu(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquJingyao(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquTianshuTupo(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquTianshuYanxiu(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquRoleDengji(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquWuxue(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquQianxiu(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquZhenfa(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);
    void goHuoquEudemon(int type, int kind, const std::vector<std::int64_t>& funcData, int fightType);

    /// Opens the examination and logs the visit.
    void openKaojiaoLayer();
    /// Drops the cached hero scores and check results of a category.
    void resetCacheTab(int type);
    /// Drops only the cached hero scores of a category (the formation and pet scores after a line-up change).
    void resetRoleScores(int type) { roleScoreTab[type].clear(); }
    /// Drops every cache: the next opening computes everything afresh.
    void dropCaches();

    /// The line-up check results, by category, kind and hero: the improve flag and the progress.
    std::map<int, std::map<int, std::map<HeroGmId, std::pair<bool, std::optional<Progress>>>>> checkTab;
    /// Hero scores by category and hero.
    std::map<int, std::map<HeroGmId, double>> roleScoreTab;
    /// The five line-up category scores of the last rating.
    std::map<int, double> scoreTab;

private:
    std::pair<std::optional<EnumScoreLevel>, int> teamGrade(int type, int kind, const std::vector<HeroGmId>& list,
                                                            int mode);
    std::pair<std::optional<EnumScoreLevel>, int> lineupThingGrade(int type, int kind,
                                                                   const std::vector<HeroGmId>& list, int mode);
    std::map<int, std::map<int, int>>& gemCache();

    std::map<int, std::map<int, std::map<HeroGmId, int>>> statusTab;
    bool pingfenChanged = false;
    /// Gem kind to gem level to the number of bag entries of such gems; built on first need.
    std::optional<std::map<int, std::map<int, int>>> gemExtInfo;
};

}  // namespace nf::examination

#pragma once
// The player's sky books and secret keys, and every request about them: wearing and taking off, level, breakthrough,
// reset, resolve, the essentials in the holes (SkyBookManager.cpp); what a step costs and what a reset gives back
// (SkyBookCosts.cpp); comprehension (SkyBookComprehension.cpp); notes, practice, gems and exchange
// (SkyBookExtras.cpp); the travel sweep, the book selection list and the practice effect (SkyBookSweep.cpp); and the
// secret keys (SkyBookKeys.cpp). Books are kept one object per instance id; the heroes wear them through
// CardRole::setSkyBook.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/model/CardSkyBook.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroSkyBookRecord;
struct BagKeyRecord;
struct BibleComprehendRecord;
struct BibleStageRecord;
struct BibleNoteConfig;
struct BibleGemInfo;
struct EQUIP_BIBLE_RESULT;
struct UNEQUIP_BIBLE_RESULT;
struct ESSENTIAL_MOSAIC_RESULT;
struct ESSENTIAL_UN_MOSAIC_RESULT;
struct ESSENTIAL_MOSAIC_ALL_RESULT;
struct ESSENTIAL_EXPLODE_RESULT;
struct BIBLE_BREACH_RESULT;
struct BIBLE_LEVEL_UP_RESULT;
struct BIBLE_RESET_RESULT;
struct BIBLE_RESOLVE_RESPONSE;
struct BIBLE_ADD_RESULT;
struct BIBLE_COMPREHEND_INFO_REPONSE;
struct BIBLE_COMPREHEND_REPONSE;
struct BIBLE_COMPREHEND_REPLACE_REPONSE;
struct BIBLE_NOTE_RESULT;
struct BIBLE_NOTE_DATE;
struct ALL_BIBLE_PRACTICE_REPONSE;
struct SINGLE_BIBLE_PRACTICE_REPONSE;
struct BIBLE_GEM_RESULT;
struct BIBLE_GEM_UN_RESULT;
struct SINGLE_BIBLE_GEM_REPONSE;
struct BIBLE_GEM_REPONSE;
struct BIBLE_EXCHANGE_REPONSE;
struct BIBLE_KEY_MOSAIC_RESULT;
struct BIBLE_KEY_UN_MOSAIC_RESULT;
struct BIBLE_KEY_LEVEL_UP_REPONSE;
struct ALL_BIBLE_KEY_REPONSE;
}  // namespace s2c

namespace nf::data {
struct ItemRow;
struct BibleComprehendRow;
struct BibleComprehendOpenRow;
struct BibleComprehendUsecountRow;
}  // namespace nf::data

namespace nf {
class QKWidget;
}
namespace nf::travel {
struct AdventureMission;
}
namespace nf::model {
class GameItem;
}

namespace nf::growth {

using model::CardSkyBook;
using BookPtr = std::shared_ptr<CardSkyBook>;
using BookList = QKArray<BookPtr>;

/// A secret key the player owns: a plain record, apart from the bag's goods.
struct MiYaoRecord {
    int type = 0;  // always MiYao of EnumGameItemType
    int id = 0;    // template id
    std::int64_t instanceId = 0;
    int level = 0;
    /// The book it is set into; 0 when free.
    std::int64_t bibleId = 0;
    const data::ItemRow* itemdata = nullptr;
};
using KeyPtr = std::shared_ptr<MiYaoRecord>;
using KeyList = QKArray<KeyPtr>;

/// The rolled values of one comprehension stage, parallel lists of attribute and value.
struct CanWuStage {
    int stage = 0;
    int isReplace = 0;
    std::vector<int> attIndex;
    std::vector<int> value;
};

/// A book's comprehension record: the current one counts, the pending one is the last roll.
struct CanWuRecord {
    std::optional<std::int64_t> bibleId;
    int useCount = 0;
    int stageId = 1;
    int reachId = 0;
    /// {0} stands for none.
    std::vector<int> useCountReachId{0};
    std::map<int, CanWuStage> bibleStageInfo;
};

/// A special comprehension bonus.
struct SpecialAddition {
    std::map<int, int> colorRank;
    std::map<int, double> addAttribute;
    int quality = 0;
    int id = 0;
    long long power = 0;
};

/// A hero put a book on or took it off.
struct BookWearing {
    model::HeroGmId gmId = 0;
    BookPtr equip;
};
/// A key went into a book (1) or came out of it (2, with the key taken out, 0 when the book had none).
struct KeyInsert {
    int insertType = 0;
    std::int64_t bibleKeyId = 0;
};
/// A gem came out of a book.
struct GemTaken {
    std::optional<int> gemid;
    std::int64_t userid = 0;
};
/// A gem hole and the gem in it.
struct GemSlot {
    int pos = 0;
    int itemId = 0;
};
/// A practice slot and its level.
struct PracticeLevel {
    int position = 0;
    int level = 0;
};
/// Fragments held of a quality and the fragment's goods id; the extra item a breakthrough needs.
struct PieceCount {
    int held = 0;
    int itemId = 0;
};
struct ItemNeed {
    int id = 0;
    int num = 0;
};
struct BreakthroughNeed {
    int pieces = 0;
    std::optional<ItemNeed> extra;
};
/// An essential a hole holds, with the book's template id and its wearer.
struct EquippedEssential {
    int id = 0;
    int bookId = 0;
    model::WearerId equipId;
};
/// An amount of goods by id, in the order the ids were first met.
using ItemTally = std::vector<std::pair<int, long long>>;

class SkyBookManager final : public Manager {
public:
    static constexpr int SortSkyBookType = 1, SortSkyBookQuality = 2;
    static constexpr int kMaxStarLevel = 7;
    static constexpr int CanWuOpenQuality = 4;
    static constexpr int MaxEntryId = 7, MaxChapterId = 30;
    static constexpr int MaxMiYaoLevel = 5;
    static constexpr int kMaxAttributeSize = 9;
    static constexpr int kGemMergeTargetNum = 2;
    static constexpr int kMaxHoleNum = 9;
    static constexpr int kResetTokenId = 30094;
    static constexpr int kFirstFragmentId = 30095;
    enum class EnumGemStatus { STATUS_LOCKED = 1, STATUS_NOT_ENOUGH, STATUS_ENOUGH, STATUS_EQUIPPED };
    enum SkyBookAttrRank { RANK_1 = 1, RANK_2, RANK_3, RANK_4, RANK_5, RANK_MAX = RANK_5 };

    static constexpr Event<BookWearing> EQUIP_OPERATION{"SkyBookManager.EQUIP_OPERATION"};
    static constexpr Event<BookWearing> UNEQUIP_OPERATION{"SkyBookManager.UNEQUIP_OPERATION"};
    static constexpr Event<> DEL_EQUIP{"SkyBookManager.DEL_EQUIP"};
    static constexpr Event<int> ESSENTIAL_MOSAIC_RESULT{"SkyBookManager.ESSENTIAL_MOSAIC_RESULT"};
    static constexpr Event<> ESSENTIAL_MOSAIC_ALL_RESULT{"SkyBookManager.ESSENTIAL_MOSAIC_ALL_RESULT"};
    static constexpr Event<> ESSENTIAL_UN_MOSAIC_RESULT{"SkyBookManager.ESSENTIAL_UN_MOSAIC_RESULT"};
    static constexpr Event<std::optional<int>> ESSENTIAL_EXPLODE_RESULT{"SkyBookManager.ESSENTIAL_EXPLODE_RESULT"};
    static constexpr Event<> BIBLE_BREACH_RESULT{"SkyBookManager.BIBLE_BREACH_RESULT"};
    static constexpr Event<> BIBLE_LEVEL_UP_RESULT{"SkyBookManager.BIBLE_LEVEL_UP_RESULT"};
    static constexpr Event<> BIBLE_RESET_RESULT{"SkyBookManager.BIBLE_RESET_RESULT"};
    static constexpr Event<> BIBLE_RESOLVE_RESPONSE{"SkyBookManager.BIBLE_RESOLVE_RESPONSE"};
    /// The new book.
    static constexpr Event<BookPtr> BIBLE_ADD_RESULT{"SkyBookManager.BIBLE_ADD_RESULT"};
    static constexpr Event<std::vector<GemSlot>> GEM_MOSAIC_RESULT{"SkyBookManager.GEM_MOSAIC_RESULT"};
    static constexpr Event<GemTaken> GEM_UN_MOSAIC_RESULT{"SkyBookManager.GEM_UN_MOSAIC_RESULT"};
    static constexpr Event<std::vector<PracticeLevel>> SINGLE_BIBLE_PRACTICE_REPONSE{
        "SkyBookManager.SINGLE_BIBLE_PRACTICE_REPONSE"};
    static constexpr Event<std::vector<data::DropRecord>> BIBLE_EXCHANGE_REPONSE{
        "SkyBookManager.BIBLE_EXCHANGE_REPONSE"};
    static constexpr Event<> UpdateZhuJieMsg{"SkyBookManager.UpdateZhuJieMsg"};
    static constexpr Event<KeyInsert> UpdateInsetMsg{"SkyBookManager.UpdateInsetMsg"};
    static constexpr Event<> UpdateUpMsg{"SkyBookManager.UpdateUpMsg"};
    static constexpr Event<> MIYAOLIST{"SkyBookManager.MIYAOLIST"};
    static constexpr Event<> UpdateSkyBookInfoMsg{"SkyBookManager.UpdateSkyBookInfoMsg"};
    static constexpr Event<> UpdateOpenSkyBookMsg{"SkyBookManager.UpdateOpenSkyBookMsg"};
    static constexpr Event<> UpdateSetSkyBookMsg{"SkyBookManager.UpdateSetSkyBookMsg"};
    static constexpr Event<> SkyBookChangeEnd{"SkyBookChangeEnd"};

    SkyBookManager();
    ~SkyBookManager() override;
    void restart() override;

    // --- the list (SkyBookManager.cpp) ----------------------------------------------------------------------------
    /// Builds a book from a record: a record for a held instance id updates that book in place. roleId names the
    /// wearer's instance id; the book takes its template id. Absent for a record that is not a sky book.
    BookPtr addBookByRecord(const s2c::HeroSkyBookRecord& record);
    /// Adds a sky book once; false (nothing changed) for an object of another item type or an id already held.
    bool AddSkyBook(const BookPtr& book);
    BookPtr getItemByInstanceId(std::int64_t instanceId) const;
    /// Puts the book of that instance id on the hero, as the server has it (a profession change hands the main
    /// hero's books back this way); false when no such book or hero is known here.
    bool wearByInstanceId(std::int64_t instanceId, model::HeroGmId heroGmId);
    int getNumByInstanceId(std::int64_t instanceId) const;
    const BookList& books() const { return books_; }
    BookList getAllSkyBook() const;
    BookList getAllUnEquippedBook() const;
    BookList getEquippedBookList() const;
    BookList getSkyBookByType(std::optional<int> kind) const;
    /// worn: true the worn books, false the free ones, absent none at all.
    BookList getSkyBookByTypeAndUsed(std::optional<int> kind, std::optional<bool> worn, bool keepOrder = false) const;
    int sortType = SortSkyBookType;

    // --- requests (SkyBookManager.cpp) ----------------------------------------------------------------------------
    void requestBibleEquip(model::HeroGmId roleId, std::int64_t bibleId, int itemId);
    void requestBibleUnEquip(model::HeroGmId roleId, std::int64_t bibleId);
    void requestEssentialMosaic(std::optional<std::int64_t> bibleId, int essentialId, int hole);
    void requestEssentialUnMosaic(std::optional<std::int64_t> bibleId, int hole);
    void requestEssentialAllMosaic(std::int64_t bibleId);
    void requestEssentialExplode(const std::vector<ItemNeed>& list);
    void requestBibleBreach(std::optional<std::int64_t> bibleId);
    void requestBibleLevelUp(std::optional<std::int64_t> bibleId);
    void requestBibleReset(std::optional<std::int64_t> bibleId);
    void requestBibleFenJie(std::optional<std::int64_t> bibleId);
    void requestEssentialMerge(std::optional<int> essentialId);
    /// The main sky-book screen for a book, on a tab (1 the book, 2 its essentials).
    void openTianshuMainLayer(std::int64_t instanceId, int tab = 1);
    /// The same for the book a hero wears, or the book choice for a hero who wears none.
    void openForHero(model::HeroGmId gmId);
    void openTupoLayer(std::int64_t instanceId);

    // --- costs and refunds (SkyBookCosts.cpp) ---------------------------------------------------------------------
    PieceCount getBiblePieceNumByQuality(int quality) const;
    std::shared_ptr<model::GameItem> getBiblePieceByQuality(int quality) const;
    const data::ItemRow* getBiblePieceTemplateByQuality(int quality) const;
    BreakthroughNeed getTupoNeedPieceNumByInstance(const CardSkyBook& book) const;
    bool isInTupoMaxLevel(const CardSkyBook& book) const;
    static std::optional<int> getMaxLevelByQuality(int quality);
    static int getMaxHoleNum() { return kMaxHoleNum; }
    static std::optional<int> getCongzhifuNumByQality(int quality);
    static int getCurChongzhifuId() { return kResetTokenId; }
    int getCurChongzhifuNum() const;
    long long getCurYueli() const;
    std::optional<int> getJingyaoIdByPieceId(int pieceId) const;
    std::optional<ItemNeed> getPieceIdByJingyaoId(int essentialId) const;
    std::optional<int> getJingyaoNeedPieceNum(int essentialId) const;
    bool isJingyaoCanHecheng(int essentialId) const;
    bool isHaveJingyaoCanHecheng() const;
    QKArray<EquippedEssential> getEquippedJingyaoList() const;
    /// The level a book can reach: the lower of its quality's cap and its rows.
    static int levelCapOf(const CardSkyBook& book);
    static long long calculateChongzhiGetYueli(const CardSkyBook& book);
    static ItemTally calculateChongzhiGetItem(const CardSkyBook& book);
    static ItemTally calculateChongzhiGetJingyaoList(const CardSkyBook& book);
    /// The refund of a reset as the popup lists it: the yueli first, then goods, then essentials, by quality.
    static std::vector<data::DropRecord> resetRefund(const CardSkyBook& book);
    void showChongzhiRewardLayer(const CardSkyBook& copy, std::int64_t instanceId) const;
    /// Coins and yueli of filling a hole of the book's level.
    static std::pair<long long, long long> getMosaicCost(const CardSkyBook& book, int hole);
    /// The essential a hole of the book's level takes; none for a hole past the level's.
    static std::optional<int> essentialOfHole(const CardSkyBook& book, int hole);
    void oneKeyToHechengAndGet(int essentialId);
    bool oneKeyToHechengAndGetById(int itemId, int count, bool allowReset, bool allowVipPrompt, bool skipOwnedCheck);
    bool getItemByShowWay(int itemId, bool allowReset, bool allowVipPrompt);
    std::map<int, int> oneKeyTbl;

    // --- comprehension (SkyBookComprehension.cpp) -----------------------------------------------------------------
    void requestBibleComprehendInfo(std::int64_t instanceId);
    void requestBibleComprehend(std::int64_t instanceId, int stage);
    void requestBibleComprehendReplace(std::int64_t instanceId, int stage);
    void openCanWuLayer(std::int64_t instanceId);
    const CanWuRecord* getByIdCanWuInfo(std::int64_t instanceId, bool pending = false) const;
    const CanWuStage* getByRankCanWuInfo(std::int64_t instanceId, int stage, bool pending = false) const;
    int getByIdCanWuCount(std::int64_t instanceId) const;
    bool isOpenSkyBookRank(std::int64_t instanceId, int quality, int stage) const;
    int getSkyBookCanWuRank(std::int64_t instanceId, int quality) const;
    static const data::BibleComprehendRow* getSkyBookRankData(int quality, int stage);
    static const data::BibleComprehendOpenRow* getRankOpenData(int stage);
    static int getAttrProportion(int quality, int stage, int attrId, std::optional<double> value);
    static int getReachConditionAttrRank(int quality, int stage, int attrId, int index, std::optional<double> value);
    int getReachConditionCount(std::int64_t instanceId, int stage, int quality, int colour, bool pending) const;
    static int getInfoReachConditionCount(std::int64_t instanceId, int stage, int quality, int colour,
                                          const std::map<int, CanWuStage>& stageTable);
    static const data::BibleComprehendUsecountRow* getByIdUsecount(int id);
    static const data::BibleComprehendUsecountRow* getByQualityUsecountOneId(int quality, std::optional<int> id);
    static std::vector<SpecialAddition> getByQualitySpecialAddition(int quality, std::optional<int> id);
    static std::optional<SpecialAddition> getByIdSpecialAddition(int id);
    /// The special bonuses reached, highest id first; empty below the comprehension quality.
    std::vector<SpecialAddition> getSubHurtAddition(std::int64_t instanceId, int quality,
                                                    const std::map<int, CanWuStage>* stageTable = nullptr) const;
    std::optional<SpecialAddition> getSkyBookSubHurtAttrData(std::int64_t instanceId, int quality) const;
    static CanWuRecord getInitData(int quality);
    void addCanWuInfo(std::int64_t instanceId, int quality);
    void setSkyBookInfoData(std::int64_t instanceId, int stage, int slot, const s2c::BibleComprehendRecord& source,
                            bool single, std::size_t position);
    void addSkyBookCanWuAttr(std::int64_t instanceId, const std::optional<std::vector<int>>& useCountIds);
    std::map<std::int64_t, std::vector<CanWuRecord>> canWuAttrInfo;

    // --- notes, practice, gems and exchange (SkyBookExtras.cpp) --------------------------------------------------
    void requestBibleZhuJieReplace(std::int64_t instanceId, std::int64_t keyId);
    void OpenZhuJieLayer(std::int64_t instanceId);
    void requestBiblePractice(std::int64_t instanceId, int position);
    void openChongzhuLayer(std::int64_t instanceId);
    int getMaxPointLvl(int position);
    void mosaicGem(std::int64_t instanceId, int gemId, int pos);
    void unmosaicGem(std::int64_t instanceId, int pos);
    void openGemLayer(std::int64_t instanceId, int hole = 1);
    EnumGemStatus checkGemState(const CardSkyBook* book, int hole = 1) const;
    bool checkGemEnough(const CardSkyBook& book, int hole = 1) const;
    bool isCanMosaicGem(const CardSkyBook& book, int gemId) const;
    bool isHaveMosaicGem(std::int64_t instanceId) const;
    int getGemMinLevel(const data::ItemRow* gemItem) const;
    /// A bag gem that hole 1 of the book can take now, the highest level first; 0 when none.
    int bestGemFor(const CardSkyBook& book) const;
    void BibleExchange(std::int64_t instanceId, int targetId);
    void openExchange(std::optional<std::int64_t> selectId = std::nullopt);
    /// The percent the five practice slots give once all reach the high grade; absent while they do not.
    static std::optional<int> practicePercentOf(const CardSkyBook& book, const std::vector<PracticeLevel>& slots);
    std::map<int, int> maxPointLvl;

    // --- travel sweep, selection list and practice effect (SkyBookSweep.cpp) --------------------------------------
    bool quickMission(int missionId, bool allowReset, bool allowVipPrompt);
    bool quickMission(travel::AdventureMission& stage, bool allowReset, bool allowVipPrompt);
    void getHasTip(bool ticked);
    BookList GetEquipExclude(std::optional<int> kind, const std::vector<int>& lineupIds,
                             std::optional<BookList> into = std::nullopt) const;
    BookList GetEquipExcludeInWarSide(std::optional<int> kind) const;
    BookList GetAllEquipInWarSideFirst(std::optional<int> kind) const;
    /// Lays the practice-quality effect of a book on an icon.
    void BindEffectOnEquip(QKWidget* widget, const CardSkyBook* book) const;
    /// The same for a practice quality.
    void BindEffectOnEquip(QKWidget* widget, std::optional<int> quality) const;
    std::optional<bool> quick_need_money_tip;

    // --- secret keys (SkyBookKeys.cpp) ----------------------------------------------------------------------------
    static void setMiYaoInfoByData(MiYaoRecord& key, const s2c::BagKeyRecord& record);
    void addMiYaoById(const s2c::BagKeyRecord& record);
    KeyPtr getMiYaoById(std::int64_t instanceId) const;
    /// embedded: true the keys set into books, false the free ones, absent every key.
    KeyList getMiYaoList(std::optional<bool> embedded) const;
    void delMiYaoById(std::int64_t instanceId);
    bool IsEquipedMiYao(std::int64_t bookInstanceId) const;
    void requestBibleInsetMiYao(std::int64_t bookId, std::int64_t keyId);
    void requestBibleUnloadMiYao(std::int64_t bookId);
    void requestBibleUpMiYao(std::int64_t keyId);
    void requestBibleMiYaoUp(std::int64_t keyId) { requestBibleUpMiYao(keyId); }
    /// The key screen; the bag's key pane passes nothing, nothing, 0 and the key shown (1 when none).
    void OpenMiYaoLayer(std::optional<std::int64_t> bookId, std::optional<int> tab, int mode, std::int64_t keyId);
    KeyList miYaoList;

private:
    void onReceiveBibleEquip(const s2c::EQUIP_BIBLE_RESULT& reply);
    void onReceiveBibleUnEquip(const s2c::UNEQUIP_BIBLE_RESULT& reply);
    void onEssentialMosaic(const s2c::ESSENTIAL_MOSAIC_RESULT& reply);
    void onEssentialAllMosaic(const s2c::ESSENTIAL_MOSAIC_ALL_RESULT& reply);
    void onEssentialUnMosaic(const s2c::ESSENTIAL_UN_MOSAIC_RESULT& reply);
    void onBibleBreach(const s2c::BIBLE_BREACH_RESULT& reply);
    void onEssentialExplode(const s2c::ESSENTIAL_EXPLODE_RESULT& reply);
    void onBibleLevelUp(const s2c::BIBLE_LEVEL_UP_RESULT& reply);
    void onBibleReset(const s2c::BIBLE_RESET_RESULT& reply);
    void onBibleFenJie(const s2c::BIBLE_RESOLVE_RESPONSE& reply);
    void onBibleAdd(const s2c::BIBLE_ADD_RESULT& reply);
    void onReceiveBibleComprehendInfoReponse(const s2c::BIBLE_COMPREHEND_INFO_REPONSE& reply);
    void onReceiveBibleComprehendReponse(const s2c::BIBLE_COMPREHEND_REPONSE& reply);
    void onReceiveBibleComprehendReplaceReponse(const s2c::BIBLE_COMPREHEND_REPLACE_REPONSE& reply);
    void onReceiveBibleZhuJie(const s2c::BIBLE_NOTE_RESULT& reply);
    void onReceiveBibleZhuJieList(const s2c::BIBLE_NOTE_DATE& reply);
    void onReceiveAllBiblePractice(const s2c::ALL_BIBLE_PRACTICE_REPONSE& reply);
    void onReceiveSingleBiblePractice(const s2c::SINGLE_BIBLE_PRACTICE_REPONSE& reply);
    void onReceiveMosaicGem(const s2c::BIBLE_GEM_RESULT& reply);
    void onReceiveUnMosaicGem(const s2c::BIBLE_GEM_UN_RESULT& reply);
    void onReceiveSingleBibleGemReponse(const s2c::SINGLE_BIBLE_GEM_REPONSE& reply);
    void onReceiveBibleGemInfo(const s2c::BIBLE_GEM_REPONSE& reply);
    void onReceiveBibleExchange(const s2c::BIBLE_EXCHANGE_REPONSE& reply);
    void onReceiveInsetMiYao(const s2c::BIBLE_KEY_MOSAIC_RESULT& reply);
    void onReceiveUnloadMiYao(const s2c::BIBLE_KEY_UN_MOSAIC_RESULT& reply);
    void onReceiveMiYaList(const s2c::ALL_BIBLE_KEY_REPONSE& reply);
    void onReceiveMiYaUp(const s2c::BIBLE_KEY_LEVEL_UP_REPONSE& reply);
    void registerExtras();

    /// Puts a book on a hero, taking it off its previous wearer first.
    void wear(const BookPtr& book, model::HeroGmId heroGmId);

    BookList books_;
    /// The book whose comprehension records were asked for last; a reply that does not list it means it has none.
    std::optional<std::int64_t> askedCanWuInfo_;
};

/// The sky-book orders for QKArray's sort ("a goes before b").
bool skyBookQualityOrder(const BookPtr& a, const BookPtr& b);
bool skyBookKindOrder(const BookPtr& a, const BookPtr& b);
bool skyBookWornOrder(const BookPtr& a, const BookPtr& b);

}  // namespace nf::growth

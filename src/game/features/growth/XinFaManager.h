#pragma once
// The player's heart methods and heart-method fragment stacks, one object per instance id whichever record names
// it (the full list, a single record, a hero's record), and every request about them: practice, breakthrough,
// hole refining, gems, recast, wearing, exchange, composing and selling. The heroes wear them through
// CardRole::setXinFa. What the bag reads: getListForBag (its heart-method tab: free methods, then fragment stacks),
// getXinFaByGmId, getXinFaSellList (the sale's confirmation) and the XinFaSell event (redraw after a sale).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/model/CardXinFa.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroHeartMethodRecord;
struct ALL_HEART_METHOD_INFO;
struct HEART_METHOD_INFO;
struct HEART_METHOD_SYNTHESIS;
struct HEART_METHOD_CHANGE;
struct HEART_METHOD_PRACTICE;
struct HEART_METHOD_BREACH;
struct EQUIP_HEART_METHOD;
struct UN_EQUIP_HEART_MEHOD;
struct HEART_METHOD_SELL;
struct HEART_METHOD_CONCISE_INFO;
struct HEART_METHOD_GEM_INFO;
struct RESPONSE_HEART_EXCHANGE;
}  // namespace s2c

namespace nf {
class QKWidget;
}

namespace nf::growth {

using model::CardXinFa;
using XinFaPtr = std::shared_ptr<CardXinFa>;
using XinFaArray = QKArray<XinFaPtr>;

/// A hero put a method on or took it off.
struct XinFaWearing {
    model::HeroGmId gmId = 0;
    XinFaPtr equip;
};
/// A hole was refined (passed on from the reply).
struct XinFaHoleChange {
    std::int64_t instanceId = 0;
    int pos = 0;
    int level = 0;
};
/// A gem went into a hole or came out of it (passed on from the reply; gemId 0 when it came out).
struct XinFaGemChange {
    std::int64_t instanceId = 0;
    int pos = 0;
    int gemId = 0;
};
/// A breakthrough reply: the method and its new row.
struct XinFaBreach {
    std::int64_t instanceId = 0;
    int id = 0;
};

/// The list order of every query but the bag's: worn first, then power, quality and instance id, higher first.
bool xinFaListOrder(const XinFaPtr& a, const XinFaPtr& b);

/// What selling a method gives back: the entries of the confirmation and whether it was grown (the sale asks twice).
struct XinFaSellBack {
    std::vector<data::DropRecord> entries;
    /// Practised or broken through, or holes refined or slots recast at a cost.
    bool grown = false;
};
/// The sell-back of a method, from the constants and the running cost totals.
XinFaSellBack xinFaSellBack(const CardXinFa& method);

class XinFaManager final : public Manager {
public:
    // Pages of the operation panel and where the screens were opened from.
    static constexpr int select_type_xiulian = 1, select_type_tupo = 2, select_type_mingxin = 3,
                         select_type_ninglian = 4, select_type_xiangqian = 5, select_type_hecheng = 6;
    static constexpr int BagPanelLayer = 1, PlayPanelLayer = 2;

    static constexpr Event<> UpLevel{"XinFaManager.UpLevel"};
    static constexpr Event<XinFaBreach> XinfaTupoBreach{"XinFaManager.XinfaTupoBreach"};
    /// Its record's instance id.
    static constexpr Event<std::int64_t> HeartMethodMerge{"XinFaManager.HeartMethodMerge"};
    static constexpr Event<> HEART_METHOD_CHANGE{"XinFaManager.HEART_METHOD_CHANGE"};
    static constexpr Event<XinFaWearing> EQUIP_OPERATION{"XinFaManager.EQUIP_OPERATION"};
    static constexpr Event<XinFaWearing> UNEQUIP_OPERATION{"XinFaManager.UNEQUIP_OPERATION"};
    static constexpr Event<XinFaHoleChange> NingLian{"XinFaManager.NingLian"};
    static constexpr Event<XinFaGemChange> GemInfo{"XinFaManager.GemInfo"};
    static constexpr Event<> XinFaSell{"XinFaManager.XinFaSell"};
    static constexpr Event<> RESPONSE_HEART_EXCHANGE{"XinFaManager.RESPONSE_HEART_EXCHANGE"};
    static constexpr Event<> ServerSwitchChangeEvent{"XinFaManager.ServerSwitchChange"};
    static constexpr Event<> XinFaChangeEnd{"XinFaChangeEnd"};

    XinFaManager();
    ~XinFaManager() override;

    void restart() override;

    /// The highest quality among the composable methods and the highest practice level (read after the tables).
    int MAX_QUALITY() const;
    int MAX_LEVEL() const;

    // --- requests ---------------------------------------------------------------------------------------------
    void sendHeartMethodMerge(int templateId);
    void sendHeartMethodXiuLian(std::int64_t instanceId, int times, model::HeroGmId wearer);
    void sendHeartMethodBreach(std::int64_t instanceId, model::HeroGmId wearer);
    void sendHeartMethodNingLian(std::int64_t instanceId, int hole);
    void sendHeartMethodGemMosaic(std::int64_t instanceId, int hole, int gemId);
    void sendHeartMethodGemUnMosaic(std::int64_t instanceId, int hole);
    void sendRequestHeArtRecast(std::int64_t instanceId, int slot);
    void sendEquipHeartMethod(model::HeroGmId hero, std::int64_t instanceId, int templateId);
    void sendUnEquipHeartMethod(model::HeroGmId hero, std::int64_t instanceId);
    void sendXinfaZhiHuan(std::int64_t instanceId, int templateId);
    void sendXinFaSell(std::int64_t instanceId);

    // --- the list ---------------------------------------------------------------------------------------------
    /// Adds or updates the object of a record; ignored without an itemId other than 0. The object, or null.
    XinFaPtr addCardXinFa(const s2c::HeroHeartMethodRecord& record);
    void sellXinFaByGmid(std::int64_t instanceId);
    const XinFaArray& list() const { return XinFaList; }

    // --- queries ----------------------------------------------------------------------------------------------
    XinFaPtr getXinFaByGmId(std::int64_t instanceId) const;
    XinFaPtr getItemById(int templateId) const;
    XinFaArray getAllXinFa() const;
    XinFaArray getAllXinFaPiece() const;
    XinFaArray getAllUnEquippedXinFa() const;
    XinFaArray getAllEquippedXinFa() const;
    int getXinFaPieceNumById(int templateId) const;
    int getIdenticalXinFaMaxNumById(int templateId) const;
    int getIdenticalXinFaMAxNum() const;
    int getIdenticalXinFaStuffNum(int templateId, std::int64_t instanceId) const;
    int getXinFaIndexByGmid(std::int64_t instanceId) const;
    XinFaPtr getXinFaByIndex(int position, bool forward) const;
    bool IsNingLianOpen(std::int64_t instanceId) const;
    bool IsMingXinOpen(std::int64_t instanceId) const;
    /// The bag's heart-method tab: free methods by power, quality, instance id; then fragment stacks by quality,
    /// power, instance id.
    XinFaArray getListForBag() const;

    // --- screens and marks ------------------------------------------------------------------------------------
    void openXinFaMainLayer(std::int64_t instanceId, int origin);
    void openEquipOperationLayer(std::int64_t instanceId, int selectType, int origin);
    void openXinFaZhiHuanLayer(std::optional<std::int64_t> selectId = std::nullopt);
    /// The heart-method screen of a hero: its method, or the free methods it could wear.
    void openForHero(model::HeroGmId gmId);
    /// The sell-back confirmation of a method; confirming sells it (asking again when it was grown).
    void getXinFaSellList(const CardXinFa& method);
    void ServerSwitchChange();
    /// The recast-quality glow of a method on a widget (its best slot's quality).
    static void BindEffectOnEquip(QKWidget* widget, const CardXinFa* method);
    /// The same glow for a quality.
    static void BindEffectOnEquip(QKWidget* widget, int quality);

private:
    void updateXinFaList(const s2c::ALL_HEART_METHOD_INFO& reply);
    void updateSingleXinFaList(const s2c::HEART_METHOD_INFO& reply);
    void onSynthesis(const s2c::HEART_METHOD_SYNTHESIS& reply);
    void HeartMethodChange(const s2c::HEART_METHOD_CHANGE& reply);
    void reciveXiuLianData(const s2c::HEART_METHOD_PRACTICE& reply);
    void onTopoResponse(const s2c::HEART_METHOD_BREACH& reply);
    void onReceiveXinFaEquip(const s2c::EQUIP_HEART_METHOD& reply);
    void onReceiveXinFaUnEquip(const s2c::UN_EQUIP_HEART_MEHOD& reply);
    void UpdateXinFaSell(const s2c::HEART_METHOD_SELL& reply);
    void onReceiveXinFaNingLian(const s2c::HEART_METHOD_CONCISE_INFO& reply);
    void onReceiveXinFaGemInfo(const s2c::HEART_METHOD_GEM_INFO& reply);
    void ResponseHeartExChange(const s2c::RESPONSE_HEART_EXCHANGE& reply);

    XinFaArray XinFaList;
};

}  // namespace nf::growth

#include "game/features/encounters/QiyuManager.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"

namespace nf::encounters {
namespace {

constexpr int kFirstActivitySwitch = 11, kLastActivitySwitch = 20;
constexpr int kMonthCardIndex = 12;
constexpr int kLastFallbackKind = 5;

/// The server switch of each encounter kind (1 to 9); stone gambling has none and is always offered.
std::optional<data::ServerSwitchType> switchOf(int kind) {
    using S = data::ServerSwitchType;
    switch (static_cast<data::QiYuType>(kind)) {
        case data::QiYuType::EatPig:
            return S::EatPig;
        case data::QiYuType::JiaYuan:
            return S::JiaYuan;
        case data::QiYuType::EscortTran:
            return S::EscortTran;
        case data::QiYuType::Escorting:
            return S::Escorting;
        case data::QiYuType::NewSign:
            return S::NewSign;
        case data::QiYuType::Fete:
            return S::JiSi;
        case data::QiYuType::RoleIdentify:
            return S::RoleIdentify;
        case data::QiYuType::Tmall:
            return S::Tmall;
        default:
            return std::nullopt;
    }
}

const model::MainPlayer* player() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

}  // namespace

QiyuManager::QiyuManager() { addProto(&QiyuManager::FunctionSwitchMsgHandle); }

void QiyuManager::FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message) {
    if (!message.swithList) return;
    for (const auto& entry : *message.swithList) {
        const int id = entry.factionId.value_or(0);
        switches_[id] = {id, entry.isOpen.value_or(false)};
    }
}

bool QiyuManager::ActivityFuctionIsOpen() const {
    for (int id = kFirstActivitySwitch; id <= kLastActivitySwitch; ++id)
        if (const auto it = switches_.find(id); it != switches_.end() && it->second.isOpen) return true;
    return false;
}

bool QiyuManager::QiyuFuctionIsOpenByIndex(int index) const {
    const auto* me = player();
    if (index == kMonthCardIndex) return me && me->getServerSwitchStatue(data::ServerSwitchType::MonthCard);
    if (index < 1 || index > kKinds) return true;
    const auto type = switchOf(index);
    return !type || (me && me->getServerSwitchStatue(*type));
}

bool QiyuManager::QiyuFuctionIsOpen() const {
    for (int kind = 1; kind <= static_cast<int>(data::QiYuType::Gamble); ++kind)
        if (QiyuFuctionIsOpenByIndex(kind)) return true;
    return false;
}

void QiyuManager::OpenHomeLayer(int kind) {
    int tab = kind;
    if (!QiyuFuctionIsOpenByIndex(kind)) {
        int offered = 0;
        for (int k = 1; k <= kLastFallbackKind; ++k)
            if (QiyuFuctionIsOpenByIndex(k)) {
                tab = k;
                ++offered;
            }
        if (offered == 0) {
            toastMessage(data::text("QiyuManager_wuhuodong"));
            return;
        }
    }
    const int level = data::FunctionOpenConfigure().getOpenLevel(kFunctionBase + tab).value_or(0);
    const auto* me = player();
    if (!me || me->getLevel() < level) return;
    auto& alerts = the<AlertManager>();
    auto& hub = alerts.addLayerToQueueAndCacheByFile<QiyuHomeLayer>(kHomeLayer, LayerMode::BlockAndGray);
    hub.select(tab);
    hub.redraw();
    alerts.show();
}

bool QiyuManager::MonthCardIsOpen() const { return QiyuFuctionIsOpenByIndex(kMonthCardIndex); }

}  // namespace nf::encounters

#include "framework/platform/QKPlugins.h"

#include <charconv>

#include "framework/core/Log.h"
#include "framework/platform/QKNativeBridge.h"

namespace nf {

QKPlugins::QKPlugins(const std::string& resourceUrl) {
    std::string root = resourceUrl;
    if (!root.empty() && root.back() != '/') root += '/';
    serverList_url = root + "nqo/list.txt";
    Config_url = root + "nqo/notice.txt";
    versionPath = root + "nqo/";
    filePath = root + "nqo/source/";
    zipCheckPath = root + "nqo/";
}

QKPluginsWin32::QKPluginsWin32(const std::string& resourceUrl, std::string checkToken)
    : QKPlugins(resourceUrl), checkToken_(std::move(checkToken)) {}

void QKPluginsWin32::confirmPurchase(const PluginPurchase& order, std::function<void()> confirmed) {
    if (paymentSheet)
        paymentSheet(order, std::move(confirmed));
    else
        confirmed();
}

QKPluginsQuick::QKPluginsQuick(const std::string& resourceUrl, QKNativeBridge& bridge)
    : QKPlugins(resourceUrl), bridge_(bridge) {}

void QKPluginsQuick::Login(std::function<void()> callback) {
    loginCallback_ = std::move(callback);
    bridge_.callStaticMethod(HostClass::kAndroidActivity, "SDKLogin", BridgeList{}, "()V");
}

void QKPluginsQuick::LoginOut() {
    bridge_.callStaticMethod(HostClass::kAndroidActivity, "SDKLogout", BridgeList{}, "()V");
}

void QKPluginsQuick::setRole(const PluginRole& role) {
    bridge_.callStaticMethod(HostClass::kAndroidActivity, "SDKSetRole",
                             BridgeList{double(role.playerId), role.name, double(role.level), double(role.serverId),
                                        role.serverName, double(role.vipLevel), double(role.sycee), role.newRole},
                             "(ILjava/lang/String;IILjava/lang/String;IIZ)V");
}

void QKPluginsQuick::purchase(const PluginPurchase& order) {
    bridge_.callStaticMethod(HostClass::kAndroidActivity, "SDKPay",
                             BridgeList{order.billNo, double(order.rechargeId), order.goodsName, double(order.price)},
                             "(Ljava/lang/String;ILjava/lang/String;I)V");
}

bool QKPluginsQuick::readAccount() {
    const auto read = [this](const char* method) {
        return bridgeText(
            bridge_.callStaticMethod(HostClass::kAndroidActivity, method, BridgeList{}, "()Ljava/lang/String;"));
    };
    auto acc = read("getAcc");
    auto token = read("getToken");
    if (!acc || !token) {
        // Half an account is no account: the player logs in again.
        logWarning("plugin: the account could not be read from the host");
        acc_.reset();
        token_.reset();
        return false;
    }
    acc_ = std::move(acc);
    token_ = std::move(token);
    return true;
}

void QKPluginsQuick::SorvelSDKCallBack(const std::string& code) {
    int value = -1;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (error != std::errc() || end != code.data() + code.size()) return;
    switch (value) {
        case 0:
            if (readAccount() && loginCallback_) loginCallback_();
            break;
        case 1:
            acc_.reset();
            token_.reset();
            if (onLoggedOut) onLoggedOut();
            break;
        case 2:
            readAccount();
            if (onAccountSwitched) onAccountSwitched();
            break;
        default:
            break;
    }
}

}  // namespace nf

#include "framework/platform/QKPlugins.h"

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

}  // namespace nf

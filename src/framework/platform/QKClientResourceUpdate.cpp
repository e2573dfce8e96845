/*
 * Gives the two updaters their fixed file names and fallback version. Both use the same record
 * path and default version, and configureUpdaters sets up at most one of them, doing nothing when
 * the game has neither.
 */
#include "framework/platform/QKClientResourceUpdate.h"

namespace nf {
namespace {
constexpr const char* kRecord = "/../Library/lastfile.bin";
constexpr const char* kDefaultVersion = "1.1.7";
}  // namespace

void QKClientUpdate::initConfig() {
    SetUpdateLastBinFile(kRecord);
    SetUpdateLastestFile("version.xml");
    SetUpdateEditionPath("edition/");
    SetUpateVersionFileType(".xml");
    SetUpdateDefaultVersion(kDefaultVersion);
}

void QKClientResourceUpdate::initConfig() {
    SetUpdateLastBinFile(kRecord);
    SetUpdateLastestFile("check.xml");
    SetUpdateDefaultVersion(kDefaultVersion);
}

void configureUpdaters(Game& game) {
    if (auto* zip = game.find<QKClientResourceUpdate>())
        zip->initConfig();
    else if (auto* classic = game.find<QKClientUpdate>())
        classic->initConfig();
}

}  // namespace nf

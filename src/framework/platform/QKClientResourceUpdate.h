#pragma once
// The native resource updaters as the game reaches them: the classic updater (always there), the zip-package
// updater and the expansion-file downloader (each only where the build has one: callers check first). Their
// configuration is set once per start of the game by initConfig.
#include "framework/core/Game.h"
#include "host/ResourceUpdaters.h"

namespace nf {

class QKClientUpdate final : public Service, public host::ClassicUpdater {
public:
    using host::ClassicUpdater::ClassicUpdater;
    /// The record, the latest-version file, the edition folder and file type, the version assumed without a record.
    void initConfig();
};

class QKClientResourceUpdate final : public Service, public host::ZipUpdater {
public:
    using host::ZipUpdater::ZipUpdater;
    void initConfig();
};

class QKClientObbDownload final : public Service, public host::ObbDownloader {
public:
    using host::ObbDownloader::ObbDownloader;
};

/// Configures the updaters the game has: where the zip-package updater exists only it is configured.
void configureUpdaters(Game& game);

}  // namespace nf

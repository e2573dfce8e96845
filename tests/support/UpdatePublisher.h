#pragma once
// Publishes resource updates in a stand-in's data folder, as the resource server would hold them: a package with
// its check file, or a version's files with the version file and the file list.
#include <filesystem>
#include <map>
#include <string>

namespace nf::test {

using UpdateFiles = std::map<std::string, std::string>;  // name below the resources -> content

/// Writes a zip of the members (names as given, unchecked) to the file.
void writeZip(const std::filesystem::path& zip, const UpdateFiles& members);

struct PublishedPackage {
    std::string name;  // the package's name below nqo/
    std::string sha256;
    std::size_t size = 0;
};

/// nqo/check.xml naming version and package, and the package nqo/<version>.zip; content is what it brings.
PublishedPackage publishPackage(const std::filesystem::path& data, const std::string& version, const UpdateFiles& files,
                                const std::string& content = "新增两张地图与一批侠客。");
/// The same with the package's bytes as given (a zip or not).
PublishedPackage publishPackageBytes(const std::filesystem::path& data, const std::string& version,
                                     const std::string& bytes, const std::string& content = "新增两张地图与一批侠客。");
/// The check file that names a package.
std::string checkFile(const std::string& version, const PublishedPackage& package,
                      const std::string& content = "新增两张地图与一批侠客。");
/// nqo/version.xml, the file list nqo/edition/<version>.xml and the files under nqo/source/. A listed checksum of
/// its own stands for the one of the content (a damaged list).
void publishFiles(const std::filesystem::path& data, const std::string& version, const UpdateFiles& files,
                  const std::map<std::string, std::string>& listedChecksums = {});

}  // namespace nf::test

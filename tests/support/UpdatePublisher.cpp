/*
 * Builds what a resource server offers as plain files below the data folder's nqo directory, in
 * two forms. A package is zipped, read back and described in check.xml by its size and SHA-256;
 * loose files go under source/, with version.xml naming the latest version and an edition list
 * giving their checksums. Publishing the same version again overwrites its files, so a test can
 * replace a bad update with a good one.
 */
#include "support/UpdatePublisher.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "host/UpdateFiles.h"

namespace nf::test {
namespace fs = std::filesystem;
namespace {

// The temporary stream closes at the end of the statement, so the content is flushed before a
// later step reads the file.
void writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void writeZip(const fs::path& file, const UpdateFiles& members) {
    fs::create_directories(file.parent_path());
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot write " + file.string());
    for (const auto& [name, content] : members) {
        // The archive copies the bytes when it closes, so each source keeps its own copy until then.
        auto* copy = static_cast<char*>(std::malloc(content.size() + 1));
        std::memcpy(copy, content.data(), content.size());
        // The final 1 hands the buffer to libzip, which releases it with free(), so it has to come
        // from malloc.
        zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("cannot add " + name);
    }
    // libzip writes the archive only here; publishPackage can read the bytes back only after this
    // succeeds.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot finish " + file.string());
}

PublishedPackage publishPackage(const fs::path& data, const std::string& version, const UpdateFiles& files,
                                const std::string& content) {
    const fs::path zip = data / "nqo" / (version + ".zip");
    writeZip(zip, files);
    return publishPackageBytes(data, version, readFile(zip), content);
}

std::string checkFile(const std::string& version, const PublishedPackage& package, const std::string& content) {
    return "<check version=\"" + version + "\">\n  <package name=\"" + package.name + "\" size=\"" +
           std::to_string(package.size) + "\" sha256=\"" + package.sha256 + "\"/>\n  <content>" + content +
           "</content>\n</check>\n";
}

PublishedPackage publishPackageBytes(const fs::path& data, const std::string& version, const std::string& bytes,
                                     const std::string& content) {
    // Size and hash come from the bytes themselves, so the check file matches even a package that
    // is not a zip.
    const PublishedPackage package{version + ".zip", host::sha256Hex(bytes), bytes.size()};
    writeFile(data / "nqo" / package.name, bytes);
    writeFile(data / "nqo" / "check.xml", checkFile(version, package, content));
    return package;
}

void publishFiles(const fs::path& data, const std::string& version, const UpdateFiles& files,
                  const std::map<std::string, std::string>& listedChecksums) {
    const fs::path root = data / "nqo";
    writeFile(root / "version.xml", "<version latest=\"" + version + "\"/>\n");
    std::string list = "<edition version=\"" + version + "\">\n";
    for (const auto& [name, content] : files) {
        const auto listed = listedChecksums.find(name);
        // Only the checksum is replaced: "1.1.8" listed with 64 zeros still has size 5.
        const std::string sum = listed != listedChecksums.end() ? listed->second : host::sha256Hex(content);
        list +=
            "  <file path=\"" + name + "\" size=\"" + std::to_string(content.size()) + "\" sha256=\"" + sum + "\"/>\n";
        // A name containing ".." stays in the list but is not written, which keeps the publisher
        // inside source/.
        if (name.find("..") == std::string::npos) writeFile(root / "source" / name, content);
    }
    writeFile(root / "edition" / (version + ".xml"), list + "</edition>\n");
}

}  // namespace nf::test

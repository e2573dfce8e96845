// What the resource updaters read from outside: the server's descriptions (version file, file list, check file,
// expansion description), their own record, and zip packages. Whatever the bytes, a description is read or refused;
// what is read names only versions that are dot-separated numbers and files that stay inside their folder; a
// package unpacks only below its folder, within the room it is given, or is refused.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/platform/QKClientNewUpdate.h"
#include "fuzz/FuzzTarget.h"
#include "host/SafePath.h"
#include "host/UpdateFiles.h"

namespace {
namespace fs = std::filesystem;
using namespace nf::host;

// It has the 64 characters that checkEntry demands of a checksum, so mutations of the seeds start
// from entries whose checksum has the right length.
const std::string kSum(64, 'a');

// What holds for each file a description names, whether it comes from a file list, a check file's
// package or an expansion description. The path is tested by the host's own rule; of the checksum
// only the length is tested, not that its characters are hex digits.
void checkEntry(const UpdateEntry& entry) {
    if (!isSafeRelativePath(entry.path)) throw nf::fuzz::Fault{"a file outside its folder was read: " + entry.path};
    if (entry.sha256.size() != 64) throw nf::fuzz::Fault{"a checksum that is none was read"};
}

// An empty version stands for none given and passes; any other text has to satisfy isVersionText.
// The update record below is held to the stricter form, without this exception.
void checkVersion(const std::string& version) {
    if (!version.empty() && !isVersionText(version)) throw nf::fuzz::Fault{"a version that is none: " + version};
}

// A reader that gives no value has to say why, with Damaged or Refused; UpdateFailure::None beside
// a missing value is a fault, and so is any other reason. When there is a value, the failure is
// not looked at.
template <class T>
void checkRefusal(const Described<T>& read) {
    if (!read.value && read.failure != UpdateFailure::Damaged && read.failure != UpdateFailure::Refused)
        throw nf::fuzz::Fault{"a description refused without a reason"};
}

// The first letter of each seed picks its reader and is cut off before the reader sees the text.
// Two seeds carry bad values from the start: a latest version of "../.." and, in the last list, an
// entry whose checksum is the single letter x.
std::vector<std::string> descriptionSeeds() {
    return {"v<version latest=\"1.1.8\"/>",
            "l<edition version=\"1.1.8\"><file path=\"tables/a.nft\" size=\"204\" sha256=\"" + kSum +
                "\"/><file path=\"b\" size=\"0\" sha256=\"" + kSum + "\"/></edition>",
            "c<check version=\"1.1.8\"><package name=\"1.1.8.zip\" size=\"48211\" sha256=\"" + kSum +
                "\"/><content>新增两张地图。</content></check>",
            "o<obb name=\"main.obb\" size=\"9\" sha256=\"" + kSum + "\"/>",
            "v<version latest=\"../..\"/>",
            "freturn { \n'tables/a.nft:" + kSum + ":204',\n'b.zip:x:1',\n}"};
}

// The first byte chooses the reader (v, l, c, o, f, or any other byte by its value), so that the mutations of one
// description reach the others too.
NF_FUZZ_TARGET(update_descriptions, descriptionSeeds) {
    if (input.empty()) return;
    const std::string_view body = input.substr(1);
    constexpr std::string_view kReaders = "vlcof";
    const auto named = kReaders.find(input[0]);
    // A letter of kReaders gives its position, so 'c' gives 2. Any other byte is taken modulo 5:
    // 'A' is 65 and gives 0, the version file. The cast to unsigned char makes byte 0xFF count as
    // 255, also 0, whether or not char is signed on the platform.
    switch (named != std::string_view::npos ? named : static_cast<unsigned char>(input[0]) % kReaders.size()) {
        case 4: {  // the framework updater's list form, which is read as data and never run
            const std::string text(body);
            const auto entries = nf::QKClientNewUpdate::readList(text);
            // Both sides of the comparison are optionals, so a written list that is then refused
            // counts as a fault just like one that reads back with other entries.
            if (entries && nf::QKClientNewUpdate::readList(nf::QKClientNewUpdate::writeList(*entries)) != entries)
                throw nf::fuzz::Fault{"a list read does not read back once written"};
            (void)nf::QKClientNewUpdate::versionOf(text);
            break;
        }
        case 0: {
            const auto read = readVersionFile(body);
            checkRefusal(read);
            if (read.value) checkVersion(*read.value);
            break;
        }
        case 1: {
            const auto read = readFileList(body);
            checkRefusal(read);
            if (read.value)
                for (const auto& entry : *read.value) checkEntry(entry);
            break;
        }
        case 2: {
            const auto read = readCheckFile(body);
            checkRefusal(read);
            if (read.value) {
                checkVersion(read.value->version);
                // The package is optional: a check file may be read without one, and then only its
                // version is tested.
                if (read.value->package) checkEntry(*read.value->package);
            }
            break;
        }
        // This is index 3, the letter 'o'. The switch value lies between 0 and 4 and the others
        // have their own cases, so nothing else arrives here.
        default: {
            const auto read = readExpansionDescription(body);
            checkRefusal(read);
            if (read.value) checkEntry(*read.value);
        }
    }
}

std::vector<std::string> recordSeeds() {
    // The second seed leaves out the files and the third has a version that is not numbers. In the
    // first, "b/c" has the sum "x", which the target lets pass, as it tests only the recorded
    // names.
    return {R"({"version": "1.1.8", "files": {"tables/a.nft": ")" + kSum + R"(", "b/c": "x"}})",
            R"({"version": "1.1.7"})", R"({"version": "../x", "files": {}})"};
}

NF_FUZZ_TARGET(update_record, recordSeeds) {
    const auto record = UpdateRecord::parse(input);
    if (!record) return;
    if (!isVersionText(record->version)) throw nf::fuzz::Fault{"a record with no version: " + record->version};
    for (const auto& [name, sum] : record->files)
        if (!isSafeRelativePath(name)) throw nf::fuzz::Fault{"a recorded file outside its folder: " + name};
}

std::vector<std::string> zipSeeds() {
    static const char kStored[] =
        "\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x21\x5c\x86\xa6\x10\x36\x05\x00\x00\x00\x05\x00\x00\x00\x05"
        "\x00\x00\x00\x61\x2e\x74\x78\x74\x68\x65\x6c\x6c\x6f\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x21\x5c"
        "\xf0\x71\x1a\xc4\x28\x00\x00\x00\x28\x00\x00\x00\x09\x00\x00\x00\x64\x69\x72\x2f\x62\x2e\x6e\x66\x74\x78\x78"
        "\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78"
        "\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x78\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\x21\x5c"
        "\x86\xa6\x10\x36\x05\x00\x00\x00\x05\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00"
        "\x00\x00\x00\x61\x2e\x74\x78\x74\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\x21\x5c\xf0\x71\x1a"
        "\xc4\x28\x00\x00\x00\x28\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x28\x00\x00\x00"
        "\x64\x69\x72\x2f\x62\x2e\x6e\x66\x74\x50\x4b\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00\x6a\x00\x00\x00\x77\x00"
        "\x00\x00\x00\x00";
    static const char kDeflated[] =
        "\x50\x4b\x03\x04\x14\x00\x00\x00\x08\x00\x00\x00\x21\x5c\xa9\x44\x30\xd1\x08\x00\x00\x00\x5a\x00\x00\x00\x0c"
        "\x00\x00\x00\x74\x61\x62\x6c\x65\x73\x2f\x63\x2e\x74\x78\x74\x4b\x4c\x4a\x4e\xa4\x0d\x02\x00\x50\x4b\x01\x02"
        "\x14\x03\x14\x00\x00\x00\x08\x00\x00\x00\x21\x5c\xa9\x44\x30\xd1\x08\x00\x00\x00\x5a\x00\x00\x00\x0c\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\x74\x61\x62\x6c\x65\x73\x2f\x63\x2e\x74\x78\x74"
        "\x50\x4b\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x3a\x00\x00\x00\x32\x00\x00\x00\x00\x00";
    // The lengths are given because the bytes contain zeros, at which a string made from the bare
    // pointer would end. One is taken off because sizeof also counts the zero that closes the
    // literal.
    return {std::string(kStored, sizeof kStored - 1), std::string(kDeflated, sizeof kDeflated - 1)};
}

/// What the packages unpack into: a folder of this process's own.
const fs::path& scratch() {
    // The process id keeps fuzzers that run side by side out of each other's folders. The zip
    // target empties this folder before each input, so nothing else may be kept in it.
    static const fs::path folder = fs::temp_directory_path() / ("nf-fuzz-zip-" + std::to_string(::getpid()));
    return folder;
}

NF_FUZZ_TARGET(zip_package, zipSeeds) {
    // 1 << 20 is 1,048,576 bytes, the room for all unpacked files together.
    constexpr std::uint64_t kRoom = 1 << 20;
    const fs::path zip = scratch() / "package.zip", folder = scratch() / "unpacked";
    // A fault thrown below skips the clean-up at the end, so leftovers may be here. They have to
    // go first, or this input would be blamed for the files of an earlier one.
    fs::remove_all(scratch());
    fs::create_directories(scratch());
    // The stream is a temporary and closes at the end of this statement, so the package is
    // completely on disk before unzipInto opens it.
    std::ofstream(zip, std::ios::binary) << input;
    const UnzipResult result = unzipInto(zip, folder, kRoom);
    // Checked both ways: a success must not carry a failure, and a failure must not carry None.
    if (result.ok != (result.failure == UpdateFailure::None)) throw nf::fuzz::Fault{"an outcome without its reason"};
    std::uint64_t written = 0;
    // The walk starts at the scratch folder, one level above the target, so that a member named
    // like "../x" is found beside "unpacked". It runs after a refusal too: what a refused package
    // left behind is held to the same rules.
    for (const auto& item : fs::recursive_directory_iterator(scratch())) {
        const auto relative = fs::relative(item.path(), scratch()).generic_string();
        if (item.is_symlink()) throw nf::fuzz::Fault{"a link was unpacked: " + relative};
        if (relative != "package.zip" && relative.rfind("unpacked", 0) != 0)
            throw nf::fuzz::Fault{"a file was written outside the folder: " + relative};
        // The package itself lies in the walked folder and must not count towards the room.
        if (item.is_regular_file() && relative != "package.zip") written += item.file_size();
    }
    if (written > kRoom) throw nf::fuzz::Fault{"a package unpacked past the room it had"};
    for (const auto& name : result.files)
        if (!isSafeRelativePath(name) || !fs::exists(folder / name))
            throw nf::fuzz::Fault{"a name given as unpacked that is not: " + name};
    // The second way into a package reads one member from the bytes in memory instead of unpacking
    // to disk. Giving no member is a fair answer; giving more than 4096 bytes is not.
    constexpr std::size_t kMemberCap = 4096;
    for (const char* name : {"a.txt", "tables/c.txt"})
        if (const auto member = zipMember(input, name, kMemberCap); member && member->size() > kMemberCap)
            throw nf::fuzz::Fault{"a member held past its cap"};
    fs::remove_all(scratch());
}

}  // namespace

/*
 * Reads the resource server's descriptions, checks and unpacks packages, and switches a prepared
 * resources folder into place. The XML readers turn a body into a Described value, sending file
 * entries through one shared check of name, size and checksum, so that later steps work with
 * values of a known shape. Unpacking lists and checks the members first and writes them in a
 * second pass, with a chunked reader it shares with the in-memory lookup. Installing builds a
 * sibling folder, exchanges it with the one in use and then runs the caller's commit. Failures
 * travel as return values with a kind or a text, not as exceptions thrown here.
 */
#include "host/UpdateFiles.h"

#include <openssl/evp.h>
#include <zip.h>

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "host/SafePath.h"

namespace nf::host {
namespace fs = std::filesystem;
namespace {

// 64 KiB, the buffer size both for hashing a file and for reading a zip member, so memory use does
// not grow with the file.
constexpr std::size_t kReadChunk = 1 << 16;
/// A version's part: at most this many digits, so that every part compares as a number.
constexpr std::size_t kVersionPartDigits = 9;
// A SHA-256 digest is 32 bytes, and each byte is written as two digits.
constexpr std::size_t kChecksumDigits = 64;

// The high half of each byte goes first: 0xAF becomes "af". The digits are lower case, the same
// form isChecksum demands, so checksums can be compared as plain strings.
std::string hex(const unsigned char* digest, unsigned length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

// Owns one running SHA-256 computation: call add as often as needed, then finish once, since
// finishing ends the computation. Adding data in pieces gives the same digest as adding it all at
// once.
struct Digest {
    Digest() : context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context, EVP_sha256(), nullptr); }
    ~Digest() { EVP_MD_CTX_free(context); }
    void add(const void* data, std::size_t size) { EVP_DigestUpdate(context, data, size); }
    std::string finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        return hex(digest, length);
    }
    EVP_MD_CTX* context;
};

/// A server's text as the log shows it: cut short, since it may be anything.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 80;
    return std::string(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

// Builds a failed result: value stays empty, so a caller can test either value or failure.
template <class T>
Described<T> refusal(UpdateFailure kind, std::string why) {
    Described<T> out;
    out.failure = kind;
    out.error = std::move(why);
    return out;
}

bool parseXml(pugi::xml_document& doc, std::string_view body) {
    return static_cast<bool>(doc.load_buffer(body.data(), body.size()));
}

// The whole text must be one decimal number that fits in 64 bits. "12kb" stops at the k and gives
// nothing, as do an empty text, a minus sign and a number too large.
std::optional<std::uint64_t> byteCount(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Upper-case digits are refused too, because a sum is compared as text with the lower-case output
// of hex.
bool isChecksum(std::string_view text) {
    return text.size() == kChecksumDigits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// An element naming one file by its name, size and checksum: Damaged when one is missing or misshaped, Refused when
/// the name would leave its folder.
Described<UpdateEntry> entryOf(const pugi::xml_node& node, const char* nameAttribute) {
    // pugixml gives "" for a missing attribute, and also for an attribute of a missing node, so
    // absent parts fall into the incomplete case below.
    const std::string name = node.attribute(nameAttribute).as_string();
    const auto size = byteCount(node.attribute("size").as_string());
    const std::string sum = node.attribute("sha256").as_string();
    if (name.empty() || !size || !isChecksum(sum))
        return refusal<UpdateEntry>(UpdateFailure::Damaged, "an incomplete file entry: " + shown(name));
    // The shape is checked first, so an entry with both a bad size and an escaping name counts as
    // Damaged, not Refused. readCheckFile treats the two kinds differently.
    if (!isSafeRelativePath(name))
        return refusal<UpdateEntry>(UpdateFailure::Refused, "a file name outside its folder: " + shown(name));
    Described<UpdateEntry> out;
    out.value = UpdateEntry{name, *size, sum};
    return out;
}

/// Adds without wrapping: a sum past the largest count stays there.
std::uint64_t addCapped(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

/// Exchanges the names of two folders, in one step where the system can; elsewhere with renames, undone when one
/// fails.
void exchangeFolders(const fs::path& a, const fs::path& b, std::error_code& error) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return;
    // EINVAL and ENOSYS mean that the file system or the kernel does not know the exchange, so the
    // renames below take over. Other errors are real failures and are reported.
    if (errno != EINVAL && errno != ENOSYS) {
        error = std::error_code(errno, std::generic_category());
        return;
    }
#endif
    std::error_code ignored;
    // The exchange goes through a third name: a moves aside, b becomes a, and the old a becomes b.
    // A leftover folder under that third name would block the first rename, so it is removed
    // beforehand.
    const fs::path aside = a.string() + ".old";
    fs::remove_all(aside, ignored);
    fs::rename(a, aside, error);
    if (error) return;
    fs::rename(b, a, error);
    if (error) {
        fs::rename(aside, a, ignored);
        return;
    }
    fs::rename(aside, b, ignored);
}

// Gives nothing unless the whole part is one number that fits; compareVersions then falls back to
// comparing text.
std::optional<long long> number(std::string_view part) {
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    Digest digest;
    digest.add(bytes.data(), bytes.size());
    return digest.finish();
}

std::optional<std::string> sha256OfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Digest digest;
    std::vector<char> chunk(kReadChunk);
    // The last read usually comes up short and sets the end-of-file state, yet gcount still tells
    // how many bytes arrived. They are hashed before the loop condition ends the loop.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        digest.add(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the fail state, so only bad tells a real read error from a normal
    // end.
    if (in.bad()) return std::nullopt;
    return digest.finish();
}

// Takes one part off the front of both texts per round until both are used up. For "1.2" and
// "1.2.0" the first two rounds are equal, and in the third the empty part counts as 0 against 0,
// so the result is 0. If one part is no number, both are compared as text: "b" against "10" is
// greater, since 'b' sorts after '1'.
int compareVersions(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        // Returns the text before the first dot and shortens v to what follows it. Without a dot
        // the whole text is the part and v becomes empty, which is what ends the outer loop.
        const auto cut = [](std::string_view& v) {
            const auto dot = v.find('.');
            const std::string_view part = v.substr(0, dot);
            v = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
            return part;
        };
        const std::string_view pa = cut(a), pb = cut(b);
        const auto na = pa.empty() ? std::optional<long long>(0) : number(pa);
        const auto nb = pb.empty() ? std::optional<long long>(0) : number(pb);
        if (na && nb) {
            if (*na != *nb) return *na < *nb ? -1 : 1;
        } else if (const int order = pa.compare(pb); order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    return 0;
}

// Counts the digits since the last dot. "1..2" fails at the second dot and "1." fails at the end,
// both with a count of 0, as does an empty text. A part of ten digits is refused, so an accepted
// part always fits the long long that number reads.
bool isVersionText(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0) return false;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > kVersionPartDigits) return false;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::optional<UpdateRecord> UpdateRecord::load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::optional<UpdateRecord> UpdateRecord::parse(std::string_view text) {
    // With exceptions turned off, text that does not parse gives a discarded value; that is no
    // object, so the next check catches it.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("version") || !json["version"].is_string()) return std::nullopt;
    UpdateRecord record;
    record.version = json["version"].get<std::string>();
    if (!isVersionText(record.version)) return std::nullopt;
    // The file table is optional, and an entry that is not a string or has an unsuitable name is
    // left out without failing the record. The version alone decides whether a record is valid.
    if (const auto files = json.find("files"); files != json.end() && files->is_object())
        for (const auto& [name, sum] : files->items())
            if (sum.is_string() && isSafeRelativePath(name)) record.files[name] = sum.get<std::string>();
    return record;
}

bool UpdateRecord::save(const fs::path& file) const {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path fresh = file.string() + ".new";
    {
        // The flush comes before the check so that an error in writing buffered data is seen, and
        // the block closes the stream before the rename. On a failed write the old record stays in
        // place.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"version", version}, {"files", files}}.dump(1);
        out.flush();
        if (!out) return false;
    }
    fs::rename(fresh, file, error);
    return !error;
}

Described<std::string> readVersionFile(std::string_view body) {
    pugi::xml_document doc;
    if (!parseXml(doc, body)) return refusal<std::string>(UpdateFailure::Damaged, "the version file does not read");
    // A missing element or attribute gives "", which passes as a valid answer: value is then set
    // but empty, unlike a failure, where value is absent.
    std::string latest = doc.child("version").attribute("latest").as_string();
    if (!latest.empty() && !isVersionText(latest))
        return refusal<std::string>(UpdateFailure::Refused, "the version file names no version: " + shown(latest));
    Described<std::string> out;
    out.value = std::move(latest);
    return out;
}

Described<std::vector<UpdateEntry>> readFileList(std::string_view body) {
    using List = std::vector<UpdateEntry>;
    pugi::xml_document doc;
    if (!parseXml(doc, body)) return refusal<List>(UpdateFailure::Damaged, "the file list does not read");
    List files;
    // One bad entry refuses the whole list, keeping that entry's failure kind. A document without
    // the edition element or without files gives an empty list, not a failure.
    for (const auto& node : doc.child("edition").children("file")) {
        auto entry = entryOf(node, "path");
        if (!entry.value) return refusal<List>(entry.failure, "the file list holds " + entry.error);
        files.push_back(std::move(*entry.value));
    }
    Described<List> out;
    out.value = std::move(files);
    return out;
}

Described<CheckFile> readCheckFile(std::string_view body) {
    pugi::xml_document doc;
    if (!parseXml(doc, body)) return refusal<CheckFile>(UpdateFailure::Damaged, "the check file does not read");
    const auto check = doc.child("check");
    CheckFile file{check.attribute("version").as_string(), check.child("content").text().as_string(), std::nullopt};
    if (!file.version.empty() && !isVersionText(file.version))
        return refusal<CheckFile>(UpdateFailure::Refused, "the check file names no version: " + shown(file.version));
    // A package entry with a refused name fails the whole check file. One that is merely
    // incomplete leaves package empty, and the version and content remain usable.
    if (const auto package = check.child("package")) {
        auto entry = entryOf(package, "name");
        if (entry.failure == UpdateFailure::Refused)
            return refusal<CheckFile>(entry.failure, "the check file names " + entry.error);
        file.package = std::move(entry.value);
    }
    Described<CheckFile> out;
    out.value = std::move(file);
    return out;
}

Described<UpdateEntry> readExpansionDescription(std::string_view body) {
    pugi::xml_document doc;
    if (!parseXml(doc, body))
        return refusal<UpdateEntry>(UpdateFailure::Damaged, "the expansion description does not read");
    // If the obb element is missing, entryOf sees empty attributes and answers Damaged. Its
    // failure kind is passed on as it is; only the message gets a prefix.
    auto entry = entryOf(doc.child("obb"), "name");
    if (!entry.value) entry.error = "the expansion description holds " + entry.error;
    return entry;
}

namespace {

/// A package opened for unpacking; closed when it goes.
struct OpenZip {
    // Accepts null, so the result of opening can be wrapped at once and tested afterwards. The
    // archive is closed with zip_discard because nothing is ever changed in it.
    explicit OpenZip(zip_t* archive) : archive(archive) {}
    ~OpenZip() {
        if (archive) zip_discard(archive);
    }
    OpenZip(const OpenZip&) = delete;
    OpenZip& operator=(const OpenZip&) = delete;
    zip_t* archive;
};

// The size is what the archive declares; readMember holds the real data to it.
struct Member {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;
};

/// Reads a member's bytes in chunks into `sink`, stopping with false when it reads more or fewer bytes than it
/// declares, or does not read at all. Sink returns false to stop (the disk refused it).
enum class MemberRead { Whole, Damaged, Stopped };
// For a member declared as 100 bytes the first request is for 101. If 101 arrive, the member is
// Damaged before the sink sees that chunk. If exactly 100 arrive, the next request is for 1 byte
// and gets 0, which ends the loop as Whole. An end after 60 bytes is Damaged by the final
// comparison. Since done never passes the declared size, the subtraction cannot wrap.
template <class Sink>
MemberRead readMember(zip_t* archive, const Member& member, Sink&& sink) {
    zip_file_t* file = zip_fopen_index(archive, member.index, 0);
    if (!file) return MemberRead::Damaged;
    std::vector<char> chunk(kReadChunk);
    std::uint64_t done = 0;
    MemberRead outcome = MemberRead::Whole;
    while (true) {
        // One byte more than is left is asked for, so that a member running past its declared size shows.
        const std::uint64_t ask = std::min<std::uint64_t>(chunk.size(), member.size - done + 1);
        const zip_int64_t got = zip_fread(file, chunk.data(), ask);
        if (got < 0 || done + static_cast<std::uint64_t>(got) > member.size) {
            outcome = MemberRead::Damaged;
            break;
        }
        if (got == 0) break;
        done += static_cast<std::uint64_t>(got);
        if (!sink(chunk.data(), static_cast<std::size_t>(got))) {
            outcome = MemberRead::Stopped;
            break;
        }
    }
    zip_fclose(file);
    // Only a read that ended normally can be too short; a stop by the sink keeps its own outcome,
    // so a disk error is not reported as a damaged package.
    if (outcome == MemberRead::Whole && done != member.size) outcome = MemberRead::Damaged;
    return outcome;
}

}  // namespace

UnzipResult unzipInto(const fs::path& zipFile, const fs::path& folder, std::optional<std::uint64_t> room) {
    UnzipResult result;
    // Clears the list of names so that a failed result lists no files. Files already written stay
    // in the folder, and clearing them is left to the caller.
    const auto failWith = [&result](UpdateFailure kind, std::string why) {
        result.failure = kind;
        result.error = std::move(why);
        result.files.clear();
        return result;
    };
    int code = 0;
    const OpenZip zip(zip_open(zipFile.c_str(), ZIP_RDONLY, &code));
    if (!zip.archive) return failWith(UpdateFailure::Damaged, "not a zip package: " + zipFile.filename().string());
    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    std::vector<Member> members;
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(zip.archive, index, 0);
        std::string name = raw ? raw : "";
        // Folder entries are skipped; folders come from the paths of the files in them, so an
        // empty folder in the package is not created.
        if (!name.empty() && name.back() == '/') continue;  // a folder
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip.archive, index, 0, &system, &attributes);
        // For members made on Unix, the upper 16 bits of the attributes hold the file mode;
        // masking with 0170000 leaves the file type, and 0120000 is a symbolic link.
        const bool link = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
        if (!isSafeRelativePath(name) || link)
            return failWith(UpdateFailure::Refused, "refused member name in the package: " + shown(name));
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return failWith(UpdateFailure::Damaged, "a member of the package declares no size: " + shown(name));
        // A capped sum keeps huge declared sizes from wrapping round to a small total that would
        // pass the room check.
        declared = addCapped(declared, stat.size);
        members.push_back({index, std::move(name), stat.size});
    }
    std::error_code error;
    // The folder must exist before its disk can be asked for free space. If it cannot be created,
    // room becomes 0, and a package that declares any bytes at all fails as Disk.
    fs::create_directories(folder, error);
    if (!room) room = error ? 0 : fs::space(folder, error).available;
    if (declared > *room)
        return failWith(UpdateFailure::Disk, "the package unpacks to " + std::to_string(declared) + " bytes, " +
                                                 std::to_string(*room) + " are free");
    for (const auto& member : members) {
        const fs::path target = folder / member.name;
        fs::create_directories(target.parent_path(), error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return failWith(UpdateFailure::Disk, "cannot unpack " + member.name + " (is the disk full?)");
        // The sink reports the stream's state after each write, so unpacking stops at the first
        // chunk the disk does not take.
        const MemberRead read = readMember(zip.archive, member, [&out](const char* data, std::size_t size) {
            out.write(data, static_cast<std::streamsize>(size));
            return static_cast<bool>(out);
        });
        // Closing writes out what is still buffered, so a disk that fills up on the last bytes
        // shows only now; the fail check below depends on this order.
        out.close();
        if (read == MemberRead::Damaged)
            return failWith(UpdateFailure::Damaged,
                            "a member of the package does not unpack as it declares: " + member.name);
        if (read == MemberRead::Stopped || out.fail())
            return failWith(UpdateFailure::Disk, "cannot unpack " + member.name + " (is the disk full?)");
        result.files.push_back(member.name);
    }
    result.ok = true;
    return result;
}

std::optional<std::string> zipMember(std::string_view bytes, const std::string& name, std::size_t maxBytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which still belongs to the caller. The archive
    // reads straight from it, so the bytes must stay valid until this function returns; the result
    // is a copy.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    // The archive takes over the source only when opening succeeds; after a failed open it must be
    // freed here.
    if (source && !opened) zip_source_free(source);
    const OpenZip zip(opened);
    if (!zip.archive) return std::nullopt;
    const zip_int64_t index = zip_name_locate(zip.archive, name.c_str(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The declared size is checked before reading, and readMember passes on no more than that
    // size, so content cannot grow past maxBytes.
    if (index < 0 || zip_stat_index(zip.archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > maxBytes)
        return std::nullopt;
    std::string content;
    const Member member{static_cast<zip_uint64_t>(index), name, stat.size};
    const MemberRead read = readMember(zip.archive, member, [&content](const char* data, std::size_t size) {
        content.append(data, size);
        return true;
    });
    if (read != MemberRead::Whole) return std::nullopt;
    return content;
}

fs::path nextFolderOf(const fs::path& resources) {
    // A trailing slash leaves the filename empty: "res/" is reduced to "res" and gives "res.next".
    // Without this step the result would be "res/.next", inside the folder it is meant to stand
    // beside.
    const fs::path folder = resources.filename().empty() ? resources.parent_path() : resources;
    return folder.string() + ".next";
}

bool installFiles(const fs::path& staging, const std::vector<std::string>& names, const fs::path& resources,
                  std::string* error, const std::function<bool()>& commit) {
    const fs::path next = nextFolderOf(resources);
    std::error_code code, ignored;
    // Removing the next folder also removes the staged files already moved into it, so a new
    // attempt needs the staging folder filled again.
    const auto failWith = [&](std::string why) {
        fs::remove_all(next, ignored);
        if (error) *error = std::move(why);
        return false;
    };
    // An interrupted run may have left this folder behind, and its old files must not mix with the
    // new ones.
    fs::remove_all(next, code);
    if (code) return failWith("cannot clear " + next.string() + ": " + code.message());
    // The next folder: what is installed now, linked rather than copied, with the staged files moved over it.
    const bool installed = fs::is_directory(resources, ignored);
    if (installed) {
        fs::copy(resources, next, fs::copy_options::recursive | fs::copy_options::create_hard_links, code);
        // The failed attempt may have left part of the tree behind, so it is removed before the
        // plain copy starts. The error is cleared so that the check after this block sees only the
        // copy's own outcome.
        if (code) {  // a file system without links copies
            code.clear();
            fs::remove_all(next, ignored);
            fs::copy(resources, next, fs::copy_options::recursive, code);
        }
    } else {
        fs::create_directories(next, code);
    }
    if (code) return failWith("cannot prepare the new resources: " + code.message());
    for (const auto& name : names) {
        // Both paths are needed: the source in staging and the target in the next folder come from
        // the same name.
        const auto from = pathBelow(staging, name), to = pathBelow(next, name);
        if (!from || !to) return failWith("refused file name: " + shown(name));
        fs::create_directories(to->parent_path(), code);
        // A file cannot take the place of a folder. Setting this error by hand skips the rename
        // and the copy below, and ends the install.
        if (!code && fs::is_directory(*to, ignored)) code = std::make_error_code(std::errc::is_a_directory);
        if (!code) fs::rename(*from, *to, code);
        if (code && code != std::errc::is_a_directory) {  // across file systems a move is a copy
            code.clear();
            fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, code);
        }
        if (code) return failWith("cannot install " + name + ": " + code.message());
    }
    // With resources in place the two folders trade names, and next then holds the previous ones.
    // On a first install there is nothing to trade, so a plain rename is enough.
    if (installed) {
        exchangeFolders(resources, next, code);
    } else {
        fs::rename(next, resources, code);
    }
    if (code) return failWith("cannot switch to the new resources: " + code.message());
    // Commit runs after the switch, so the recorded version does not get ahead of the files in
    // use. Without a commit function the switch alone completes the install.
    if (commit && !commit()) {
        // Undoing repeats the same kind of switch: a second exchange trades the names back, while
        // a first install is renamed back to next. failWith then removes what next holds.
        if (installed) {
            exchangeFolders(resources, next, ignored);
        } else {
            fs::rename(resources, next, ignored);
        }
        return failWith("the new resources were put back: their version could not be recorded");
    }
    fs::remove_all(next, ignored);  // the previous resources
    return true;
}

}  // namespace nf::host

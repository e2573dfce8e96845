#include "host/UpdateFiles.h"

#include <openssl/evp.h>
#include <zip.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/SafePath.h"

namespace nf::host {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kReadChunk = 1 << 16;

std::string hex(const unsigned char* digest, unsigned length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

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
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        digest.add(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return digest.finish();
}

int compareVersions(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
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

std::optional<UpdateRecord> UpdateRecord::load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("version") || !json["version"].is_string()) return std::nullopt;
    UpdateRecord record;
    record.version = json["version"].get<std::string>();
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
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"version", version}, {"files", files}}.dump(1);
        out.flush();
        if (!out) return false;
    }
    fs::rename(fresh, file, error);
    return !error;
}

UnzipResult unzipInto(const fs::path& zipFile, const fs::path& folder) {
    UnzipResult result;
    int code = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        result.error = "not a zip package: " + zipFile.filename().string();
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<std::pair<zip_uint64_t, std::string>> members;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        std::string name = raw ? raw : "";
        if (!name.empty() && name.back() == '/') continue;  // a folder
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes);
        const bool link = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
        if (!isSafeRelativePath(name) || link) {
            zip_discard(archive);
            result.error = "refused member name in the package: " + name;
            return result;
        }
        members.emplace_back(static_cast<zip_uint64_t>(i), std::move(name));
    }
    std::vector<char> chunk(kReadChunk);
    for (const auto& [index, name] : members) {
        const fs::path target = folder / name;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        zip_file_t* member = zip_fopen_index(archive, index, 0);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        bool ok = member && out;
        while (ok) {
            const zip_int64_t got = zip_fread(member, chunk.data(), chunk.size());
            if (got < 0) ok = false;
            if (got <= 0) break;
            out.write(chunk.data(), got);
            ok = static_cast<bool>(out);
        }
        if (member) zip_fclose(member);
        out.close();
        if (!ok || out.fail()) {
            zip_discard(archive);
            result.error = "cannot unpack " + name + " (is the disk full?)";
            return result;
        }
        result.files.push_back(name);
    }
    zip_discard(archive);
    result.ok = true;
    return result;
}

std::optional<std::string> zipMember(std::string_view bytes, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) return std::nullopt;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> content;
    if (zip_file_t* member = zip_fopen(archive, name.c_str(), 0)) {
        std::string data;
        std::vector<char> chunk(kReadChunk);
        zip_int64_t got = 0;
        while ((got = zip_fread(member, chunk.data(), chunk.size())) > 0) data.append(chunk.data(), got);
        if (got == 0) content = std::move(data);
        zip_fclose(member);
    }
    zip_discard(archive);
    return content;
}

bool installFiles(const fs::path& staging, const std::vector<std::string>& names, const fs::path& resources,
                  std::string* error) {
    for (const auto& name : names) {
        if (!isSafeRelativePath(name)) {
            if (error) *error = "refused file name: " + name;
            return false;
        }
        std::error_code code;
        const fs::path target = resources / name;
        fs::create_directories(target.parent_path(), code);
        fs::rename(staging / name, target, code);
        if (code) {
            // Across file systems a move is a copy.
            code.clear();
            fs::copy_file(staging / name, target, fs::copy_options::overwrite_existing, code);
        }
        if (code) {
            if (error) *error = "cannot install " + name + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace nf::host

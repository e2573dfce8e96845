#pragma once
// What the stand-in reads from its content folder once and keeps for the server's life: whole tables, and what a
// feature builds from them (a lookup by another key, a parsed column). Each server holds its own, so a server started
// later in the same process, on another content folder, never sees an earlier one's rows.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "common/ServerTables.h"

namespace nf::server {

class ContentRows {
public:
    explicit ContentRows(std::filesystem::path content) : content_(std::move(content)) {}
    ContentRows(const ContentRows&) = delete;
    ContentRows& operator=(const ContentRows&) = delete;

    /// The table's rows by id (readTable).
    template <class Columns>
    const std::map<decltype(Columns::id), Columns>& table() {
        return made([](const std::filesystem::path& content) { return readTable<Columns>(content); });
    }
    /// The table's rows in file order (readRows).
    template <class Columns>
    const std::vector<Columns>& rows() {
        return made([](const std::filesystem::path& content) { return readRows<Columns>(content); });
    }
    /// What build(content folder) returns, built at the first use and kept. The builder's type is the key, so each
    /// lambda written in the code keeps its own. A builder that throws keeps nothing: the next use builds again.
    template <class Build>
    const auto& made(Build build) {
        static_assert(std::is_class_v<Build>, "a lambda: two functions of one signature would share a key");
        using T = std::decay_t<decltype(build(content_))>;
        const std::type_index key(typeid(Build));
        {
            std::lock_guard lock(mutex_);
            if (const auto it = kept_.find(key); it != kept_.end()) return *static_cast<const T*>(it->second.get());
        }
        // Built outside the lock, so that a builder may read other tables through this.
        auto value = std::make_shared<const T>(build(content_));
        std::lock_guard lock(mutex_);
        const auto [it, fresh] = kept_.try_emplace(key, std::move(value));
        return *static_cast<const T*>(it->second.get());
    }

private:
    std::filesystem::path content_;
    std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<const void>> kept_;
};

}  // namespace nf::server

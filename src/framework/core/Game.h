#pragma once
// The one owner of all mutable state: director, tables, managers and caches. It builds its services in the order
// they are added and destroys them in reverse. A restart destroys the Game and builds another between frames; tests
// do the same, so nothing else may be a mutable static.
#include <cassert>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nf {

/// Anything the Game owns. Services are built in order, so a later one may use an earlier one in its constructor.
class Service {
public:
    Service();
    Service(const Service&);
    Service& operator=(const Service&) = default;
    virtual ~Service();
    /// Services alive in the process (leak checks across restarts).
    static std::size_t liveCount();
};

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Builds a service in place and registers it under its own type (and, with As, under a base type too).
    template <class T, class... As, class... Args>
    T& emplace(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        const std::vector<std::type_index> types{typeid(T), typeid(As)...};
        for (const auto& type : types)
            if (byType_.contains(type))
                throw std::logic_error(std::string("Game: service registered twice: ") + type.name());
        registerAs(typeid(T), &ref);
        (registerAs(typeid(As), static_cast<As*>(&ref)), ...);
        services_.push_back(Entry{std::move(owned), types});
        return ref;
    }

    template <class T>
    T& get() const {
        T* found = find<T>();
        if (!found) throw std::logic_error(std::string("Game: no service ") + typeid(T).name());
        return *found;
    }

    template <class T>
    T* find() const {
        const auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// The game being run. Exactly one exists while anything game-side runs.
    static Game& current();
    static bool exists();

private:
    void registerAs(std::type_index type, void* service);

    struct Entry {
        std::unique_ptr<Service> service;
        std::vector<std::type_index> types;
    };
    std::vector<Entry> services_;
    std::unordered_map<std::type_index, void*> byType_;
    Game* previous_ = nullptr;
};

/// The service of type T in the current game: the<BagManager>().
template <class T>
T& the() {
    return Game::current().get<T>();
}

}  // namespace nf

#pragma once
// The base of the framework's objects that are not nodes: managers, models, collections. Every object takes the next
// instance id from the counter that nodes use too, and carries a run-time class name that code and data compare (the
// tutorial matches screens by it; a dialog may rename itself). Copying an object makes a new instance with a new id.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace nf {

class Object {
public:
    Object();
    explicit Object(std::string className);
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object() = default;

    std::uint64_t id() const { return id_; }
    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }

private:
    std::uint64_t id_;
    std::string className_;
};

}  // namespace nf

/*
 * Draws a new instance id in every constructor, the copying one included, while assignment carries
 * over the class name alone.
 */
#include "framework/core/Object.h"

#include "engine/InstanceId.h"
#include "framework/core/Macros.h"

namespace nf {

Object::Object() : Object(std::string(NONE_CLASS)) {}

Object::Object(std::string className) : id_(engine::nextInstanceId()), className_(std::move(className)) {}

// Declaring the copy operations suppresses the implicit moves, so moving an object also copies its
// name and takes a new id.
Object::Object(const Object& other) : id_(engine::nextInstanceId()), className_(other.className_) {}

Object& Object::operator=(const Object& other) {
    className_ = other.className_;  // the id stays: it names this instance
    return *this;
}

}  // namespace nf

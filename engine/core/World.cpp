/*
 * Construction makes a world the current one; a destroyed world clears the pointer only while it
 * still points to itself.
 */
#include "engine/core/World.h"

#include <stdexcept>

namespace engine {

World* World::current_ = nullptr;

World::World() { current_ = this; }

World::~World() {
    if (current_ == this) current_ = nullptr;
}

World& World::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

bool World::HasCurrent() { return current_ != nullptr; }

}  // namespace engine

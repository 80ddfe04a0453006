#pragma once
// Objects are referenced by index + generation; a destroyed object reads as gone.
#include <cstdint>
#include <limits>

namespace pi {

struct ObjectHandle {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    friend bool operator==(ObjectHandle a, ObjectHandle b) {
        return a.index == b.index && a.generation == b.generation;
    }
    bool IsNull() const { return index == std::numeric_limits<std::uint32_t>::max(); }
};

}  // namespace pi

#pragma once
// The saved progress record in use: the store the application opened (or a test
// set). With none set, an in-memory store serves so that nothing ever crashes.
#include "platform/storage/key_value_store.h"

namespace pi {

namespace detail {
inline KeyValueStore*& PrefsSlot() {
    static KeyValueStore* slot = nullptr;
    return slot;
}
}  // namespace detail

/// Makes `store` the record every screen reads and writes (null: back to memory).
inline void SetPrefs(KeyValueStore* store) { detail::PrefsSlot() = store; }

/// The record in use.
inline KeyValueStore& Prefs() {
    if (detail::PrefsSlot() == nullptr) {
        static KeyValueStore memory;
        return memory;
    }
    return *detail::PrefsSlot();
}

}  // namespace pi

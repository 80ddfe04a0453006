#include "platform/engine/tag.h"

#include <mutex>
#include <unordered_set>

namespace pi {
namespace {

// Node-based: a stored text keeps its address for the program's life.
const std::string* Intern(std::string_view text) {
    static std::mutex guard;
    static std::unordered_set<std::string>* table =
        new std::unordered_set<std::string>();  // never freed: tags outlive statics
    const std::lock_guard lock(guard);
    return &*table->emplace(text).first;
}

}  // namespace

Tag::Tag() {
    static const std::string* const empty = Intern({});
    text_ = empty;
}

Tag::Tag(std::string_view text) : text_(text.empty() ? Tag().text_ : Intern(text)) {}

}  // namespace pi

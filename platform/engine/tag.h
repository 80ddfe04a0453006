#pragma once
// An object's tag, interned: every tag with the same text shares one stored string, so
// tags compare by a pointer (contacts and look-ups compare tags every frame).
#include <ostream>
#include <string>
#include <string_view>

namespace pi {

class Tag {
public:
    /// The empty tag.
    Tag();
    /// The tag with this text (looked up in the table of tags, or added to it).
    Tag(std::string_view text);  // NOLINT: a tag is written as its text
    Tag(const char* text) : Tag(std::string_view(text)) {}
    Tag(const std::string& text) : Tag(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT: reads as its text
    bool empty() const { return text_->empty(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.text_ == b.text_; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << *t.text_; }

private:
    const std::string* text_;
};

}  // namespace pi

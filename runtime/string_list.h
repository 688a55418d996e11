// An ordered, reference-counted list of UTF-8 strings with one read cursor.
// Strings handed out point into the list and stay valid until it next changes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/ref_object.h"
#include "runtime/type_id.h"

class _ZOVStringList : public ZOVRefObject {
public:
    static constexpr size_t notFound = static_cast<size_t>(-1);

    _ZOVStringList() = default;
    explicit _ZOVStringList(char** strings);
    explicit _ZOVStringList(const char* const* strings);
    explicit _ZOVStringList(std::vector<std::string> strings);

    static uint32_t typeID() { return zov_type_ids::stringList; }
    uint32_t getTypeID() const override { return typeID(); }

    size_t count() const { return strings.size(); }
    const char* stringAtIndex(size_t index) const;
    void rewind() { cursor = 0; }
    const char* nextString();
    size_t indexOfString(std::string string) const;
    void addString(std::string string);
    void removeAllStrings();
    void copyInto(_ZOVStringList* target) const;

private:
    std::vector<std::string> strings;
    size_t cursor = 0;
};

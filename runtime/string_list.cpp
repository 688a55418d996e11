#include "runtime/string_list.h"

#include <cstring>

_ZOVStringList::_ZOVStringList(char** array) : _ZOVStringList(const_cast<const char* const*>(array)) {}

_ZOVStringList::_ZOVStringList(const char* const* array) {
    if (!array) return;
    for (; *array; ++array) strings.emplace_back(*array, std::strlen(*array));
}

_ZOVStringList::_ZOVStringList(std::vector<std::string> list) : strings(std::move(list)) {}

const char* _ZOVStringList::stringAtIndex(size_t index) const {
    return index < strings.size() ? strings[index].c_str() : nullptr;
}

const char* _ZOVStringList::nextString() {
    if (cursor >= strings.size()) return nullptr;
    return strings[cursor++].c_str();
}

size_t _ZOVStringList::indexOfString(std::string string) const {
    for (size_t i = 0; i < strings.size(); ++i) {
        if (strings[i] == string) return i;
    }
    return notFound;
}

void _ZOVStringList::addString(std::string string) {
    strings.push_back(std::move(string));
    cursor = 0;
}

void _ZOVStringList::removeAllStrings() {
    strings.clear();
    cursor = 0;
}

void _ZOVStringList::copyInto(_ZOVStringList* target) const {
    // Only the entries present when the copy starts, so that copying a list
    // into itself doubles it exactly once.
    const size_t n = strings.size();
    if (target == this) target->strings.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        target->strings.push_back(strings[i]);
        target->cursor = 0;
    }
}

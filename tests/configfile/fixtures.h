// Fixture files of the configuration-file tests and small file helpers.
#pragma once
#include <string>

namespace cftest {

// Full path of tests/configfile/fixtures/<name> as copied beside the binaries.
std::string fixture(const std::string& name);
// The fixture's bytes.
std::string fixtureBytes(const std::string& name);

// The string, or "<NULL>" for none, so that NULL answers compare readably.
inline std::string text(const char* value) {
    return value ? value : "<NULL>";
}

}  // namespace cftest

// Fixture files of the configuration-file tests and small file helpers.
#pragma once
#include <string>

namespace cftest {

// Full path of tests/configfile/fixtures/<name> as copied beside the binaries.
std::string fixture(const std::string& name);
// The fixture's bytes.
std::string fixtureBytes(const std::string& name);

}  // namespace cftest

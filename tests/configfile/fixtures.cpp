#include "fixtures.h"

#include <cstdio>
#include <stdexcept>

#include "support/temp_folder.h"

namespace cftest {

std::string fixture(const std::string& name) {
    return zovtest::exeDirectory() + "\\configfile_fixtures\\" + name;
}

std::string fixtureBytes(const std::string& name) {
    FILE* in = _wfopen(zovtest::widen(fixture(name)).c_str(), L"rb");
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::string bytes;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
    fclose(in);
    return bytes;
}

}  // namespace cftest

// A host's view of the EULA service: both NLX stores in a fresh folder of
// this process, the record read and written raw through the NLX exports, a
// default configuration service made from a configuration file, and the log
// lines of the default logging service read back from a file logger.
#pragma once
#include <gtest/gtest.h>
#include <zovservices.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace eulatest {

using Strings = std::vector<std::string>;

// One reference to any object of the library, given back when it goes.
struct Releaser {
    void operator()(void* object) const { C_ZOVRelease(object); }
};
using Ref = std::unique_ptr<void, Releaser>;

// The state, phase and language of one C_EULA_GetState call. The language
// buffer is 6 bytes between guard bytes, all filled with 0x7F first.
struct Record {
    uint32_t state = 0;
    uint32_t phase = 0;
    std::string language;           // the buffer's text
    std::string languageBytes;      // all six bytes
    bool guardsIntact = false;      // the bytes around the buffer untouched
};

class EulaTest : public ::testing::Test {
protected:
    // The stores live in root() unless this process is a child of a test,
    // which then shares its parent's stores (it inherits their variables).
    // threaded: the NLX service is made in threaded mode.
    explicit EulaTest(bool threaded = false);
    ~EulaTest() override;

    const zovtest::TempFolder& root() const { return root_; }
    // Full paths below root().
    void makeFolder(const std::string& path) const { root_.makeDirectory(belowRoot(path)); }
    void writeFile(const std::string& path, const std::string& bytes) const { root_.write(belowRoot(path), bytes); }
    std::string cacheFile() const;

    void* nlx() const { return nlx_.get(); }
    void* eula() const { return eula_.get(); }

    // Raw access to the cache store.
    void put(const std::string& subdomain, const std::string& key, const std::string& value) const;
    std::optional<std::string> stored(const std::string& subdomain, const std::string& key) const;
    // Creates the master store and writes a value there.
    void putInMaster(const std::string& subdomain, const std::string& key, const std::string& value) const;

    Record getState(const char* payloadCode) const;

    // A configuration service made from the file application.xml in folder
    // (created when missing; zovFolder() when empty), holding a Payload
    // section with the given code and data entries, then made the process
    // default. It replaces the one made before.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    void* makeDefaultConfiguration(const std::string& payloadCode, const Entries& data = {},
                                   const std::string& folder = {});
    std::string zovFolder() const { return root_.file("zov konfig \xC3\xA9t\xC3\xA9"); }

    // The messages of the lines logged under "EULA" since the last call.
    Strings newEulaLines();

private:
    std::string belowRoot(const std::string& path) const;

    zovtest::TempFolder root_;
    std::unique_ptr<zovtest::ScopedEnv> masterEnv_;
    std::unique_ptr<zovtest::ScopedEnv> cacheEnv_;
    Ref logging_;
    Ref nlx_;
    Ref eula_;
    Ref configuration_;
    size_t linesSeen_ = 0;
};

}  // namespace eulatest

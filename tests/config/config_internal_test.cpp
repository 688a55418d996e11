// The service object itself: reference counts around the process default and
// the domain rule.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "config/configuration_service.h"
#include "runtime/text.h"
#include "config_fixture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;

namespace {

// Reads an object's count through the protected accessor of its base.
struct CountProbe : ZOVRefObject {
    static int32_t of(const ZOVRefObject* object) { return (object->*(&CountProbe::referenceCount))(); }
};

_ZOVConfigurationService* createService(const ConfigWorld& world, const std::string& xml) {
    return _ZOVConfigurationService::create(world.writeConfig("internal.xml", xml).c_str());
}

TEST(ConfigDefault, CountsAroundTheDefault) {
    ConfigWorld world;
    _ZOVConfigurationService* service = createService(world, configXml("APP", ""));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(CountProbe::of(service), 1);

    _ZOVConfigurationService::setDefaultConfigurationService(service);
    EXPECT_EQ(CountProbe::of(service), 2);
    _ZOVConfigurationService::setDefaultConfigurationService(service);
    EXPECT_EQ(CountProbe::of(service), 2) << "setting the present default changes nothing";

    _ZOVConfigurationService* a = _ZOVConfigurationService::create(nullptr);
    _ZOVConfigurationService* b = _ZOVConfigurationService::create(nullptr);
    EXPECT_EQ(a, service);
    EXPECT_EQ(b, service);
    EXPECT_EQ(CountProbe::of(service), 4);
    a->release();
    b->release();

    _ZOVConfigurationService* other = createService(world, configXml("OTHER", ""));
    ASSERT_NE(other, nullptr);
    _ZOVConfigurationService::setDefaultConfigurationService(other);
    EXPECT_EQ(CountProbe::of(service), 1) << "the old default is released";
    EXPECT_EQ(CountProbe::of(other), 2);

    _ZOVConfigurationService::setDefaultConfigurationService(nullptr);
    EXPECT_EQ(CountProbe::of(other), 1);
    EXPECT_EQ(_ZOVConfigurationService::create(nullptr), nullptr);
    other->release();
    service->release();
}

TEST(ConfigDomains, ResolveDomain) {
    ConfigWorld world;
    _ZOVConfigurationService* service = createService(world, configXml("APP", ""));
    ASSERT_NE(service, nullptr);
    // No database: the application's payload is its own driver.
    struct Case {
        const char* domain;
        const char* code;
    } cases[] = {
        {nullptr, "APP"},
        {"", "APP"},
        {"__APP_PAYLOAD__", "APP"},
        {"__DRV_PAYLOAD__", "APP"},
        {"PEER", "PEER"},
        {"PEER{|}de_DE", "PEER"},
        {"PEER{|}de_DE{|}x", "PEER"},
        {"{|}de_DE", ""},
        {"__APP_RESOURCE__", "__APP_RESOURCE__"},
        {"__app_payload__", "__app_payload__"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service->resolveDomain(c.domain), c.code) << (c.domain ? c.domain : "NULL");
    service->release();
}

// A service on one thread answers the directory of its own file while other
// code of the process takes apart paths of its own on another thread.
TEST(ConfigThreads, TheDirectoryOfADomainIsTheServicesOwnWhileAnotherThreadWorksOnPaths) {
    ConfigWorld world;
    world.folder().makeDirectory("own");
    const std::string path = world.writeConfig("own\\app.xml", configXml("APP", ""));
    const std::string expected = world.folder().file("own");
    // The rounds start once the other thread is at work, so that they overlap
    // however late it gets going.
    std::atomic<bool> started{false}, done{false};
    std::thread other([&] {
        do {
            directoryName("X:\\another service's folder\\app.xml");
            started = true;
        } while (!done.load());
    });
    while (!started.load()) std::this_thread::yield();
    int wrong = 0;
    for (int round = 0; round < 200; ++round) {
        _ZOVConfigurationService* service = _ZOVConfigurationService::create(path.c_str());
        ASSERT_NE(service, nullptr);
        if (service->zovDirectoryPath("__APP_PAYLOAD__") != expected) ++wrong;
        service->release();
    }
    done = true;
    other.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// The update-notification service: reads the updater settings of the host's
// product once, when it is built, and forwards five calls to the update
// manager's library "tevnote.dll", whose functions it looks up by name before
// every call. It interprets none of the values it passes or hands back.
#pragma once
#include <zovservices.h>

#include <cstdint>
#include <string>

#include "config/configuration_service.h"
#include "runtime/loader/stub_reference.h"
#include "runtime/logging/logging_service.h"
#include "runtime/ref_object.h"
#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVJUXService : public _ZOVService {
public:
    // Takes the default logging service and the process default
    // configuration service (if any) for its life, logs whether updates are
    // suppressed or enabled, and enters "tevnote.dll" with the loader.
    _ZOVJUXService();
    // Releases the configuration service (through the client stubs) and the
    // logging service.
    ~_ZOVJUXService() override = default;

    static uint32_t typeID() { return zov_type_ids::jux; }
    uint32_t getTypeID() const override { return typeID(); }

    // Each forwards its values unchanged and in order. The four with a result
    // answer the library function's result, or notFound when the function
    // cannot be resolved.
    static constexpr uint32_t notFound = 0xFFFFFFFFu;
    void getLibVersion(uintptr_t value1, uintptr_t value2, uintptr_t value3, uintptr_t value4, uintptr_t value5);
    uint32_t getLEIDXml(uintptr_t value1, uintptr_t value2);
    uint32_t notificationsRelease();
    uint32_t isUpdaterEnabled(uintptr_t value1, uintptr_t value2);
    uint32_t launchQWPNotifierOnQuitIfReqd(uintptr_t value);
    // Opens "tevnote.dll" ahead of its first lookup.
    bool loadTevnoteLibrary();

    // What the service read of its configuration; nothing acts on it.
    const std::string& updateID() const { return updateID_; }
    const std::string& updaterCode() const { return updaterCode_; }
    const std::string& displayName() const { return displayName_; }
    bool disabled() const { return disabled_ != 0; }

private:
    void readSettings();
    // The configuration value of `key` in `domain` (cache flag clear); false
    // and `value` untouched when there is none.
    bool readValue(const char* key, const char* domain, std::string& value) const;
    void log(int32_t level, const char* argsFormat, const char* format, ...) const;
    template <class Result, class... Values>
    uint32_t forward(const char* firstLine, const char* function, const char* resultLine, Values... values);

    std::string updateID_;
    std::string updaterCode_;
    std::string displayName_;
    ZOVHeldReference<_ZOVLoggingService> logger_;  // the default logging service
    uint8_t disabled_ = 1;
    ZOVStubHeld<_ZOVConfigurationService> configuration_;  // the process default configuration service, or none
};

#include "runtime/loader/client_stubs.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "runtime/loader/service_loader.h"
#include "runtime/logging/log_line.h"

// va_list carries a calling-convention attribute that a template argument
// drops; on x64 the type is a plain pointer either way.
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace {

// What a family's failure line looks like: "<category>: failed to find
// <name>", with or without a closing line feed; the errno family names its
// exports without "C_".
struct StubFamily {
    const char* category;
    bool withPrefix;
    bool lineFeed;
};
constexpr StubFamily zov_family_JUX{"JUXService", true, true};
constexpr StubFamily zov_family_OBJ{"ServiceLoader", true, true};
constexpr StubFamily zov_family_CFG{"config", true, false};
constexpr StubFamily zov_family_NLX{"NLXService", true, true};
constexpr StubFamily zov_family_LST{"StringList", true, true};
constexpr StubFamily zov_family_LOG{"Logging", true, true};
constexpr StubFamily zov_family_ERR{"Errno Service", false, true};
constexpr StubFamily zov_family_REG{"RegistrationService", true, true};
constexpr StubFamily zov_family_UIS{"UISwitchService", true, true};
constexpr StubFamily zov_family_EULA{"EULA", true, false};

// Two stubs depart from their family's line.
enum class StubLine { family, configurationCreate, registrationCreate };

constexpr StubLine lineOf(std::string_view exportName) {
    if (exportName == "C_ZOVConfigurationServiceCreate") return StubLine::configurationCreate;
    if (exportName == "C_ZOVRegistrationServiceCreate") return StubLine::registrationCreate;
    return StubLine::family;
}

struct StubSite {
    std::string_view exportName;
    const StubFamily* family;
    StubLine line;
};

void writeFamilyLine(const StubSite& site, const char* suffix) {
    std::string_view name = site.exportName;
    if (!site.family->withPrefix) name.remove_prefix(2);
    // The longest export name is well below this; the line is cut, never overrun.
    char message[160] = "failed to find ";
    size_t used = std::strlen(message);
    const size_t room = sizeof message - used - 5;  // suffix, line feed, terminator
    const size_t count = name.size() < room ? name.size() : room;
    std::memcpy(message + used, name.data(), count);
    used += count;
    for (const char* s = suffix; *s; ++s) message[used++] = *s;
    if (site.family->lineFeed) message[used++] = '\n';
    message[used] = '\0';
    debugPrint(site.family->category, message);
}

void reportMissing(const StubSite& site) {
    switch (site.line) {
        case StubLine::configurationCreate: {
            // The process error number tells the host why no service came back.
            ZOVErrnoServiceSetErrno(ZOVErrnoServiceCreate(), ZOV_ERRNO_NOT_LOADED);
            debugPrint(site.family->category, "failed to find C_ZOVConfigurationServiceCreate, (Errno = %d)",
                       static_cast<int>(ZOV_ERRNO_NOT_LOADED));
            break;
        }
        case StubLine::registrationCreate:
            writeFamilyLine(site, "_fn");
            break;
        case StubLine::family:
            writeFamilyLine(site, "");
            break;
    }
}

// One stub call for an export of type Export: resolve, then call with the
// stub's own arguments unchanged, or report and answer the failure value.
struct NoResult {};

template <class Export>
struct StubCall;

template <class R, class... A>
struct StubCall<R (*)(A...)> {
    using Failure = std::conditional_t<std::is_void_v<R>, NoResult, R>;
    const StubSite& site;
    Failure failure;

    R operator()(A... arguments) const {
        ServiceLoader::SymbolAddress address =
            ServiceLoader::lookup(ServiceLoader::baseServicesLibraryName, site.exportName);
        if (address) return reinterpret_cast<R (*)(A...)>(address)(arguments...);
        reportMissing(site);
        if constexpr (!std::is_void_v<R>) return failure;
    }
};

}  // namespace

#define ZOV_STUB_SITE(family, name) \
    static constexpr StubSite site{#name, &zov_family_##family, lineOf(#name)}

#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing)     \
    result zov_stub_for::name params {                                              \
        ZOV_STUB_SITE(family, name);                                                \
        return StubCall<decltype(&::name)>{site, (result)(onMissing)} args;    \
    }
#define ZOV_VFN(family, name, params, args, nullKind)                  \
    void zov_stub_for::name params {                                   \
        ZOV_STUB_SITE(family, name);                                   \
        StubCall<decltype(&::name)>{site, NoResult{}} args; \
    }
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)            \
    result name params {                                                           \
        ZOV_STUB_SITE(family, C_##name);                                           \
        return StubCall<result(*) params>{site, (result)(onMissing)} args;    \
    }
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
#undef ZOV_STUB_SITE

void ZOVLog(ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat,
            const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    ZOVLogv(service, category, level, argsFormat, format, arguments);
    va_end(arguments);
}

void ZOVLogAll(const char* category, int32_t level, const char* argsFormat, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    ZOVLogvAll(category, level, argsFormat, format, arguments);
    va_end(arguments);
}

static_assert(std::is_same_v<decltype(&ZOVLog), decltype(&C_ZOVLog)>, "ZOVLog takes C_ZOVLog's parameters");
static_assert(std::is_same_v<decltype(&ZOVLogAll), decltype(&C_ZOVLogAll)>,
              "ZOVLogAll takes C_ZOVLogAll's parameters");

// Every export of the list has a stub under its own name, and no name is bound twice.
namespace {
constexpr std::string_view kExportNames[] = {
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) #name,
#define ZOV_VFN(family, name, params, args, nullKind) #name,
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
};
#define ZOV_STUB_EXPORT_NAME(stub) "C_" #stub,
constexpr std::string_view kBoundNames[] = {ZOV_STUB_NAMES(ZOV_STUB_EXPORT_NAME)};
#undef ZOV_STUB_EXPORT_NAME

template <size_t N, size_t M>
constexpr bool everyExportBoundOnce(const std::string_view (&exports)[N], const std::string_view (&bound)[M]) {
    for (size_t i = 0; i < N; ++i) {
        size_t hits = 0;
        for (size_t j = 0; j < M; ++j) hits += exports[i] == bound[j];
        if (hits != 1) return false;
    }
    return N == M;
}
static_assert(everyExportBoundOnce(kExportNames, kBoundNames),
              "ZOV_STUB_NAMES must name the stub of every export of the declaration list exactly once");
}  // namespace

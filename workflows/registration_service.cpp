#include "workflows/registration_service.h"

#include <cstdio>
#include <string>

#include "runtime/loader/service_loader.h"

namespace {

constexpr char kLibrary[] = "plovis.dll";

// Resolves `function` in the registration library as a function of type F,
// or writes the operation's standard-error line and answers NULL.
template <class F>
F resolve(const char* operation, const char* function) {
    if (ServiceLoader::SymbolAddress address = ServiceLoader::lookup(kLibrary, function)) {
        return reinterpret_cast<F>(address);
    }
    // One write of the whole line, then the flush, so that the line reaches
    // the stream whole and at once.
    const std::string line =
        std::string("ZOVRegistrationService::") + operation + " -- COULD NOT LOAD " + kLibrary + " library!\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return nullptr;
}

using Question = bool (*)(uintptr_t);
using ShowDialog = int32_t (*)(const WorkflowKeyValuePair*, uintptr_t);

}  // namespace

_ZOVRegistrationService::_ZOVRegistrationService() {
    ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.addLibrary(kLibrary, {}); });
}

bool _ZOVRegistrationService::needsToShowRegistrationScreen(uintptr_t value) {
    Question function = resolve<Question>("needsToShowRegistrationScreen", "plovis_needsToShowRegistrationScreen");
    return function ? function(value) : false;
}

bool _ZOVRegistrationService::hasDataToSend(uintptr_t value) {
    Question function = resolve<Question>("hasDataToSend", "plovis_hasDataToSend");
    return function ? function(value) : false;
}

void _ZOVRegistrationService::sendData(uintptr_t value) {
    if (Question function = resolve<Question>("sendData", "plovis_sendData")) function(value);
}

int32_t _ZOVRegistrationService::showRegistrationScreen(const WorkflowKeyValuePair* pairs, uintptr_t value) {
    ShowDialog function = resolve<ShowDialog>("showRegistrationScreen", "plovis_showDialog");
    if (!function) return -1;
    function(pairs, value);
    return 0;
}

bool _ZOVRegistrationService::loadPlovisLibrary() {
    return ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.loadLibrary(kLibrary); });
}

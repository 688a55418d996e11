#include "config/nlx_link.h"

#include "runtime/loader/client_stubs.h"

namespace {

const std::string kSeparator = "{|}";

// Reads a value through an export that copies it into a buffer, growing the
// buffer while the export says it is too small.
template <class Read>
ZOVStatus readWhole(std::string& out, Read read) {
    std::string buffer(1024, '\0');
    for (;;) {
        ZOVStatus status = read(&buffer[0], buffer.size());
        if (status == ZOV_ERR_BUFFER_TOO_SMALL && buffer.size() < (size_t(1) << 30)) {
            buffer.assign(buffer.size() * 4, '\0');
            continue;
        }
        if (status == ZOV_OK) out.assign(buffer.c_str());
        return status;
    }
}

}  // namespace

ConfigNLX::ConfigNLX() : service(ZOVNLXServiceCreate()) {}

ConfigNLX::~ConfigNLX() {
    if (service) ZOVRelease(service);
}

ZOVStatus ConfigNLX::valueForKeyInSubDomain(std::string& out, const std::string& key,
                                            const std::string& subDomain, bool useCache) const {
    return readWhole(out, [&](char* buffer, size_t size) {
        return ZOVNLXServiceValueForKeyInSubDomain(service, buffer, size, key.c_str(), subDomain.c_str(), useCache);
    });
}

ZOVStatus ConfigNLX::valueForKeyInSubDomainForLocale(std::string& out, const std::string& key,
                                                     const std::string& subDomain, const std::string& locale,
                                                     bool useCache) const {
    return readWhole(out, [&](char* buffer, size_t size) {
        return ZOVNLXServiceValueForKeyInSubDomainForLocale(service, buffer, size, key.c_str(), subDomain.c_str(),
                                                            locale.c_str(), useCache);
    });
}

ZOVStatus ConfigNLX::setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                        const std::string& subDomain, const std::string& locale,
                                                        bool useCache) const {
    return ZOVNLXServiceSetValueForKeyInSubDomainForLocale(service, value.c_str(), key.c_str(), subDomain.c_str(),
                                                           locale.c_str(), useCache);
}

ZOVStatus ConfigNLX::removeKeyInSubDomainForLocale(const std::string& key, const std::string& subDomain,
                                                   const std::string& locale, bool useCache) const {
    return ZOVNLXServiceRemoveKeyInSubDomainForLocale(service, key.c_str(), subDomain.c_str(), locale.c_str(),
                                                      useCache);
}

ZOVStatus ConfigNLX::masterHiveExistsForSubDomain(const std::string& subDomain) const {
    return ZOVNLXServiceMasterHiveExistsForSubDomain(service, subDomain.c_str());
}

ZOVStatus ConfigNLX::ownerQuenzaCodeForQuenzaCode(std::string& out, const std::string& payloadCode) const {
    return readWhole(out, [&](char* buffer, size_t size) {
        return ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(service, buffer, size, payloadCode.c_str());
    });
}

ZOVStatus ConfigNLX::installDateForQuenzaCode(const std::string& payloadCode, int64_t& installDate) const {
    return ZOVNLXServiceInstallDateForQuenzaCode(service, payloadCode.c_str(), &installDate);
}

std::string ConfigNLX::primarySubDomain(const std::string& text) {
    return text.substr(0, text.find(kSeparator));
}

std::vector<std::string> ConfigNLX::splitCompoundKey(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = text.find(kSeparator);
    while (at != std::string::npos) {
        size_t start = at + kSeparator.size();
        at = text.find(kSeparator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    }
    return parts;
}

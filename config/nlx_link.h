// The configuration service's one door to the NLX database: the process NLX
// service, held for the link's life and reached through the NLX exports, so
// a threaded NLX service serves these calls on its worker thread as well.
// Values come back whole, whatever their length.
#pragma once
#include <zovservices.h>

#include <string>
#include <vector>

class ConfigNLX {
public:
    ConfigNLX();  // takes one reference to the process NLX service
    ~ConfigNLX();
    ConfigNLX(const ConfigNLX&) = delete;
    ConfigNLX& operator=(const ConfigNLX&) = delete;

    // Each answers the NLX status; out is assigned only on ZOV_OK.
    ZOVStatus valueForKeyInSubDomain(std::string& out, const std::string& key, const std::string& subDomain,
                                     bool useCache) const;
    ZOVStatus valueForKeyInSubDomainForLocale(std::string& out, const std::string& key,
                                              const std::string& subDomain, const std::string& locale,
                                              bool useCache) const;
    ZOVStatus setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                 const std::string& subDomain, const std::string& locale,
                                                 bool useCache) const;
    ZOVStatus removeKeyInSubDomainForLocale(const std::string& key, const std::string& subDomain,
                                            const std::string& locale, bool useCache) const;
    ZOVStatus masterHiveExistsForSubDomain(const std::string& subDomain) const;
    ZOVStatus ownerQuenzaCodeForQuenzaCode(std::string& out, const std::string& payloadCode) const;
    ZOVStatus installDateForQuenzaCode(const std::string& payloadCode, int64_t& installDate) const;

    // Compound keys: parts joined by "{|}". The part before the first
    // separator (the whole text without one), and every part after it.
    static std::string primarySubDomain(const std::string& text);
    static std::vector<std::string> splitCompoundKey(const std::string& text);

private:
    ZOVNLXServiceRef service;
};

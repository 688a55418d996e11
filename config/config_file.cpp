#include "config/config_file.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "config/xml_load.h"
#include "runtime/files.h"
#include "runtime/loader/client_stubs.h"

namespace {

// Every line of the configuration file is an error line under "ConfigFile"
// on the default logging service.
template <class... Args>
void logError(const char* argsFormat, const char* format, Args... args) {
    ZOVLog(nullptr, "ConfigFile", ZOV_LOG_ERROR, argsFormat, format, args...);
}

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

bool sameText(const char* text, const char* expected) {
    return text && expected && std::strcmp(text, expected) == 0;
}

bool storedUnprotected(const TiXmlElement* data) {
    return sameText(data->Attribute("protected"), "0");
}

TiXmlElement* appendElement(TiXmlNode* parent, const TiXmlElement& element) {
    TiXmlNode* added = parent->InsertEndChild(element);
    return added ? added->ToElement() : nullptr;
}

const char* const kParlixKeys[] = {"ParlixCode", "ParlixCode1", "ParlixCode2", "ParlixCode3", "ParlixCode4"};

std::string productNameKey(int32_t index) {
    return "TOLV_APP_" + std::to_string(index);
}

}  // namespace

ConfigFile::ConfigFile(const char* path) : document(std::make_unique<TiXmlDocument>()) {
    const bool fromStandardInput = sameText(path, "-");
    UniqueFile opened;
    FILE* file = stdin;
    if (!fromStandardInput) {
        opened.reset(fopenUtf8(path, "rb"));
        file = opened.get();
    }
    if (!file) {
        logError("%s", "File not found: %s", path ? path : "(null)");
        return;
    }
    loadXmlDocument(*document, file);
    opened.reset();
    if (document->Error())
        logError("%s", "Unable to load file: %s", document->ErrorDesc());
    else if (!document->RootElement())
        logError("%s", "No root element: %s", path);
}

ConfigFile::ConfigFile(FILE* file) : document(std::make_unique<TiXmlDocument>()) {
    loadXmlDocument(*document, file);
    if (!document->RootElement()) logError("%s", "Unable to load file: %s", document->ErrorDesc());
}

ConfigFile::ConfigFile() : document(std::make_unique<TiXmlDocument>()) {
    document->InsertEndChild(TiXmlDeclaration("1.0", "utf-8", ""));
}

ConfigFile::~ConfigFile() = default;

bool ConfigFile::isValid() {
    if (document->Error()) return false;
    TiXmlElement* top = root();
    if (!top || top->ValueStr() != "Configuration") return false;
    TiXmlElement* first = top->FirstChildElement("Payload");
    if (!first) return true;
    payloadCache = first;
    return first->NextSiblingElement("Payload") == nullptr;
}

TiXmlElement* ConfigFile::root() {
    if (!rootCache) rootCache = document->RootElement();
    if (!rootCache) rootCache = appendElement(document.get(), TiXmlElement("Configuration"));
    return rootCache;
}

TiXmlElement* ConfigFile::payloadElement() {
    if (!payloadCache) payloadCache = root()->FirstChildElement("Payload");
    return payloadCache;
}

TiXmlElement* ConfigFile::otherElement(const char* code) {
    if (!code) return nullptr;
    for (TiXmlElement* other = root()->FirstChildElement("Other"); other; other = other->NextSiblingElement("Other"))
        if (sameText(other->Attribute("quenzaCode"), code)) return other;
    return nullptr;
}

TiXmlElement* ConfigFile::dataElement(const char* key, const char* code, TiXmlElement* element) {
    TiXmlElement* section = code ? otherElement(code) : element;
    if (!section || !key) return nullptr;
    for (TiXmlElement* data = section->FirstChildElement("Data"); data; data = data->NextSiblingElement("Data"))
        if (sameText(data->Attribute("key"), key)) return data;
    return nullptr;
}

const char* ConfigFile::value(const char* key, const char* code, TiXmlElement* element, bool* isProtected) {
    const TiXmlElement* data = dataElement(key, code, element);
    const char* text = data ? data->GetText() : nullptr;
    if (text && isProtected) *isProtected = !storedUnprotected(data);
    return text;
}

const char* ConfigFile::payloadCode() {
    const TiXmlElement* payload = payloadElement();
    return payload ? payload->Attribute("quenzaCode") : nullptr;
}

bool ConfigFile::hasPayloadCode() {
    const char* code = payloadCode();
    return code && *code;
}

const char* ConfigFile::defaultQuenzaCode() {
    return payloadValue("defaultQuenzaCode");
}

const char* ConfigFile::updaterCode() {
    const char* code = payloadValue("QuenzaUpdaterCodeV2");
    return code ? code : payloadValue("QuenzaUpdaterCode");
}

const char* ConfigFile::reLaunchMode() {
    return payloadValue("ReLaunchMode");
}

const char* ConfigFile::payloadValue(const char* key) {
    return value(key, nullptr, payloadElement());
}

const char* ConfigFile::otherValue(const char* code, const char* key, bool* isProtected) {
    return code ? value(key, code, nullptr, isProtected) : nullptr;
}

TiXmlElement* ConfigFile::updaterElement() {
    if (!updaterCache) updaterCache = otherElement(updaterCode());
    return updaterCache;
}

const char* ConfigFile::updaterValue(const char* key) {
    return value(key, nullptr, updaterElement());
}

const char* ConfigFile::productName(const char* code) {
    return otherValue(code, "TOLV_APP");
}

const char* ConfigFile::productNameAtIndex(const char* code, int32_t index) {
    return otherValue(code, productNameKey(index).c_str());
}

uint32_t ConfigFile::parlixCodeCount() {
    if (!parlixBuilt) {
        parlixBuilt = true;
        for (const char* key : kParlixKeys)
            if (TiXmlElement* peer = otherElement(payloadValue(key))) parlixElements.push_back(peer);
    }
    return static_cast<uint32_t>(parlixElements.size());
}

const char* ConfigFile::parlixCodeAtIndex(uint32_t index) {
    if (index >= parlixCodeCount() || !parlixElements[index]) return nullptr;
    return parlixElements[index]->Attribute("quenzaCode");
}

int32_t ConfigFile::forEach(Visitor visitor, void* context) {
    if (!isValid() || !visitor) return -1;
    auto visitSection = [&](TiXmlElement* section, const char* code) -> int32_t {
        for (TiXmlElement* data = section->FirstChildElement("Data"); data; data = data->NextSiblingElement("Data")) {
            const char* key = data->Attribute("key");
            const char* text = data->GetText();
            if (!key || !text) continue;
            if (int32_t answer = visitor(context, code, key, text, storedUnprotected(data) ? 0 : 1)) return answer;
        }
        return 0;
    };
    if (TiXmlElement* payload = payloadElement())
        if (int32_t answer = visitSection(payload, payloadCode())) return answer;
    for (TiXmlElement* other = root()->FirstChildElement("Other"); other; other = other->NextSiblingElement("Other")) {
        const char* code = other->Attribute("quenzaCode");
        if (!code) {
            logError("%d: %s", "Parse error on line %d: Other element with no %s attribute", other->Row(),
                     "quenzaCode");
            return -1;
        }
        if (int32_t answer = visitSection(other, code)) return answer;
    }
    return 0;
}

void ConfigFile::setValue(const char* value, const char* key, const char* code, TiXmlElement* element,
                          bool isProtected) {
    if (!value || !key) return;
    // The texts may be the document's own (a value read back and written
    // again): copy them before the entry that holds them is removed.
    const std::string valueText = value, keyText = key;
    TiXmlElement* section = element;
    if (code) {
        section = otherElement(code);
        if (!section) {
            TiXmlElement other("Other");
            other.SetAttribute("quenzaCode", code);
            section = appendElement(root(), other);
        }
    }
    if (!section) return;
    if (TiXmlElement* old = dataElement(keyText.c_str(), nullptr, section)) section->RemoveChild(old);
    TiXmlElement data("Data");
    data.SetAttribute("key", keyText.c_str());
    if (!isProtected) data.SetAttribute("protected", "0");
    data.InsertEndChild(TiXmlText(valueText.c_str()));
    section->InsertEndChild(data);
}

TiXmlElement* ConfigFile::ensurePayload() {
    if (!payloadElement()) payloadCache = appendElement(root(), TiXmlElement("Payload"));
    return payloadCache;
}

void ConfigFile::setPayloadCode(const char* code) {
    TiXmlElement* payload = ensurePayload();
    if (code && *code)
        payload->SetAttribute("quenzaCode", code);
    else
        payload->RemoveAttribute("quenzaCode");
}

void ConfigFile::setDefaultQuenzaCode(const char* code) {
    if (!code) return;
    TiXmlElement* payload = ensurePayload();
    TiXmlElement* data = dataElement("defaultQuenzaCode", nullptr, payload);
    if (!data) {
        TiXmlElement entry("Data");
        entry.SetAttribute("key", "defaultQuenzaCode");
        entry.InsertEndChild(TiXmlText(code));
        payload->InsertEndChild(entry);
        return;
    }
    // The entry's text is its first child; an entry without one gets a text
    // in front of whatever it holds, so the code becomes its value.
    TiXmlNode* first = data->FirstChild();
    if (first && first->ToText())
        first->SetValue(code);
    else if (first)
        data->InsertBeforeChild(first, TiXmlText(code));
    else
        data->InsertEndChild(TiXmlText(code));
}

void ConfigFile::setPayloadValue(const char* value, const char* key) {
    if (!value || !key) return;
    setValue(value, key, nullptr, ensurePayload(), false);
}

void ConfigFile::setOtherValue(const char* code, const char* value, const char* key, bool isProtected) {
    setValue(value, key, code, nullptr, isProtected);
}

void ConfigFile::setExistingOtherValue(const char* code, const char* value, const char* key) {
    if (otherElement(code)) setValue(value, key, code, nullptr, false);
}

void ConfigFile::setUpdaterValue(const char* value, const char* key) {
    if (TiXmlElement* updater = updaterElement()) setValue(value, key, nullptr, updater, false);
}

void ConfigFile::setUpdaterCode(const char* code, const char* version) {
    // Either text may live in an entry that is removed below.
    const std::string codeText = code ? code : "", versionText = version ? version : "";
    if (code) code = codeText.c_str();
    if (version) version = versionText.c_str();
    TiXmlElement* payload = ensurePayload();
    if (TiXmlElement* old = updaterElement()) {
        forgetElement(old);
        old->Parent()->RemoveChild(old);
    }
    updaterCache = nullptr;
    setValue(code, "QuenzaUpdaterCodeV2", nullptr, payload, false);
    if (TiXmlElement* updater = otherElement(code)) {
        updaterCache = updater;
        setValue(version, "Version", nullptr, updater, false);
    }
}

// A removed section must not stay behind in a cache: the Parlix list keeps
// its place (its count never changes) but answers NULL for it.
void ConfigFile::forgetElement(const TiXmlElement* removed) {
    std::replace(parlixElements.begin(), parlixElements.end(), const_cast<TiXmlElement*>(removed),
                 static_cast<TiXmlElement*>(nullptr));
    if (updaterCache == removed) updaterCache = nullptr;
}

void ConfigFile::setProductName(const char* code, const char* value) {
    setExistingOtherValue(code, value, "TOLV_APP");
}

void ConfigFile::setProductNameAtIndex(const char* code, const char* value, int32_t index) {
    setExistingOtherValue(code, value, productNameKey(index).c_str());
}

bool ConfigFile::save(FILE* file) {
    if (!file) return false;
    document->SaveFile(file);
    // A full disk shows only when the buffer goes out; flush before judging.
    fflush(file);
    if (ferror(file)) {
        logError("%s", "Error saving to file: %s", document->ErrorDesc());
        return false;
    }
    return true;
}

bool ConfigFile::saveToPath(const char* path) {
    UniqueFile file(fopenUtf8(path, "wb"));
    return file && save(file.get());
}

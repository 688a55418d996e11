// One configuration XML file held in memory: the application's section
// ("Payload") and the sections of other products ("Other"), each a list of
// keyed values ("Data"). Answers the codes and values the configuration
// service needs, and can change and save the document.
//
//   <Configuration>
//     <Payload quenzaCode="...">            zero or one
//       <Data key="..." protected="0">value</Data>
//     </Payload>
//     <Other quenzaCode="...">              any number
//       <Data key="...">value</Data>
//     </Other>
//   </Configuration>
//
// Names, keys and codes compare exactly; the first match in document order
// wins. A value is the text (or CDATA) of a "Data" element's first child; an
// element without one has no value (NULL, never ""). A value is protected
// unless its "Data" carries protected="0".
//
// Strings handed out point into the document: they stay valid until the
// attribute or element holding them is changed or removed, or the ConfigFile
// goes. Elements stay valid until removed. Not thread-safe: even readers fill
// caches, so the owner serialises every use.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

class ConfigFile {
public:
    // Called by forEach for every keyed value; a non-zero answer ends the walk
    // and becomes forEach's result. isProtected is 1 or 0.
    using Visitor = int32_t (*)(void* context, const char* code, const char* key, const char* value,
                                int32_t isProtected);

    // Loads the file at path (UTF-8); "-" reads standard input and leaves it
    // open. A file that cannot be opened gives an empty, valid configuration.
    explicit ConfigFile(const char* path);
    // Loads from an open stream, which the caller keeps and closes.
    explicit ConfigFile(FILE* file);
    // A new document holding only <?xml version="1.0" encoding="utf-8" ?>.
    ConfigFile();
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Loaded without error, root named "Configuration", at most one "Payload".
    bool isValid();
    // The document's first element; a document without one gets an empty
    // "Configuration" element (in memory only, until saved).
    TiXmlElement* root();
    TiXmlElement* payloadElement();
    TiXmlElement* otherElement(const char* code);
    // The first "Data" keyed key inside otherElement(code) when code is not
    // NULL, else inside element.
    TiXmlElement* dataElement(const char* key, const char* code, TiXmlElement* element);
    // The value of that "Data"; when there is one and isProtected is given,
    // *isProtected tells its protection (untouched otherwise).
    const char* value(const char* key, const char* code, TiXmlElement* element, bool* isProtected = nullptr);

    const char* payloadCode();  // "quenzaCode" of "Payload", may be ""
    bool hasPayloadCode();      // present and not empty
    const char* defaultQuenzaCode();
    // "QuenzaUpdaterCodeV2" when it has a value, else "QuenzaUpdaterCode".
    const char* updaterCode();
    const char* reLaunchMode();
    const char* payloadValue(const char* key);
    const char* otherValue(const char* code, const char* key, bool* isProtected = nullptr);
    // The "Other" section of the updater code, cached once found.
    TiXmlElement* updaterElement();
    const char* updaterValue(const char* key);
    const char* productName(const char* code);                      // "TOLV_APP"
    const char* productNameAtIndex(const char* code, int32_t index);  // "TOLV_APP_<index>"

    // The "Other" sections named by "ParlixCode" and "ParlixCode1" to
    // "ParlixCode4" of "Payload", in key order; listed on first use and never
    // again, so codes written later are not seen.
    uint32_t parlixCodeCount();
    // The entry's "quenzaCode"; NULL at or beyond the count, and for an entry
    // whose section a later setUpdaterCode removed.
    const char* parlixCodeAtIndex(uint32_t index);

    // Calls visitor for every keyed value of "Payload" (with payloadCode(),
    // possibly NULL) and then of each "Other" (with its code), in document
    // order. Answers -1 for an invalid file, a NULL visitor or an "Other"
    // without a code (logged), the visitor's first non-zero answer, else 0.
    int32_t forEach(Visitor visitor, void* context);

    // Writers change the document in memory only. NULL values and keys write
    // nothing.
    //
    // Removes the first "Data" keyed key from the section (otherElement(code),
    // appended to the root when missing; else element) and appends a new one
    // with value as its text, so a rewrite moves the entry to the end.
    void setValue(const char* value, const char* key, const char* code, TiXmlElement* element, bool isProtected);
    void setPayloadCode(const char* code);  // NULL or "" removes the attribute
    void setDefaultQuenzaCode(const char* code);
    void setPayloadValue(const char* value, const char* key);
    void setOtherValue(const char* code, const char* value, const char* key, bool isProtected);
    void setExistingOtherValue(const char* code, const char* value, const char* key);
    void setUpdaterValue(const char* value, const char* key);
    // Removes the current updater's section, makes code the updater code and
    // writes version into the new updater's section when that exists.
    void setUpdaterCode(const char* code, const char* version);
    void setProductName(const char* code, const char* value);
    void setProductNameAtIndex(const char* code, const char* value, int32_t index);

    // Prints the document into file (with a UTF-8 byte-order mark when the
    // loaded file had one); false for a NULL file or a write error (logged).
    bool save(FILE* file);
    // Saves into a new file at path (UTF-8); false when it cannot be created.
    bool saveToPath(const char* path);

private:
    TiXmlElement* ensurePayload();
    void forgetElement(const TiXmlElement* removed);

    std::unique_ptr<TiXmlDocument> document;
    TiXmlElement* rootCache = nullptr;
    TiXmlElement* payloadCache = nullptr;
    bool parlixBuilt = false;
    std::vector<TiXmlElement*> parlixElements;
    TiXmlElement* updaterCache = nullptr;
};

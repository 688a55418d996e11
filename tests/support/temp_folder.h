// Test fixtures on the real file system: fresh temporary folders with awkward
// names, and UTF-8 <-> UTF-16 conversion for talking to the wide Win32 API.
#pragma once
#include <string>

namespace zovtest {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

// Folder of the running test executable: the build's bin folder, where
// zovservices.dll and the stand-ins are built.
std::string exeDirectory();

// A new, empty folder under the temporary folder, removed with everything in
// it when the object goes. The default name holds a blank and non-ASCII
// characters, so that every test exercises the UTF-8/UTF-16 boundary.
class TempFolder {
public:
    explicit TempFolder(const std::string& hint = "zov Pr\xC3\xBC" "fung \xE6\x97\xA5\xE6\x9C\xAC");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }          // UTF-8, no trailing separator
    std::string file(const std::string& relative) const;       // path() + "\\" + relative
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;        // whole file, "" when missing
    bool exists(const std::string& relative) const;
    void makeDirectory(const std::string& relative) const;      // with parents

private:
    std::string path_;
};

// Removes a file or a folder tree; true when nothing is left.
bool removeTree(const std::string& utf8Path);

// Sets (or with nullptr unsets) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
private:
    std::string name_;
    std::string old_;
    bool hadOld_;
};

}  // namespace zovtest

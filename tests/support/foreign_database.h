// A SQLite database of another program: tables of its own, none of the
// product database's, in the engine's default (rollback) journal mode.
#pragma once
#include <string>

namespace zovtest {

// Writes such a database at the UTF-8 path (replacing any file there) and
// closes it; its bytes, or "" on failure.
std::string writeForeignDatabase(const std::string& utf8Path);

}  // namespace zovtest

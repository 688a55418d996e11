// A SQLite database of another program: tables of its own, none of the
// product database's, in the engine's default (rollback) journal mode.
#pragma once
#include <string>

namespace zovtest {

class TempFolder;

// Writes such a database at the folder's relative path (replacing any file
// there) and closes it; its bytes, or "" on failure.
std::string writeForeignDatabase(const TempFolder& folder, const std::string& relative);

}  // namespace zovtest

// Translation of the engine's result codes into the library's raw results,
// kept in one place.
#pragma once
#include <cstdint>

struct sqlite3;

namespace marl {

// The raw result for an engine result code (extended codes understood);
// db, when given, supplies the operating-system error behind an I/O failure.
int32_t rawFromEngine(int rc, sqlite3* db = nullptr);

// True for the codes that say another connection holds a lock.
bool isBusy(int rc);

// True for the codes after which a connection should not go back to the pool.
bool isDamaging(int rc);

}  // namespace marl

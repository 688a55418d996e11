#include "engine_errors.h"

#include <windows.h>

#include "quenza_marl.h"
#include "sqlite3.h"

namespace marl {

int32_t rawFromEngine(int rc, sqlite3* db) {
    const bool accessDenied = db && sqlite3_system_errno(db) == ERROR_ACCESS_DENIED;
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return MARL_OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MARL_ERR_LOCK_TIMEOUT;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return MARL_ERR_AUTHORIZATION;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return MARL_ERR_RESOURCE;
    case SQLITE_NOMEM:
        return MARL_ERR_MEMORY;
    case SQLITE_IOERR:
        if (rc == SQLITE_IOERR_NOMEM) return MARL_ERR_MEMORY;
        return accessDenied ? MARL_ERR_AUTHORIZATION : MARL_ERR_DISK;
    case SQLITE_CANTOPEN:
        return accessDenied ? MARL_ERR_AUTHORIZATION : MARL_ERR_DISK;
    case SQLITE_FULL:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
        return MARL_ERR_DISK;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
        return MARL_ERR_SCHEMA_CONSTRAINT;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return MARL_ERR_PARAMETER;
    default:  // SQLITE_ERROR, INTERNAL, MISUSE, SCHEMA, ABORT, INTERRUPT and the rest
        return MARL_ERR_INTERNAL;
    }
}

bool isBusy(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamaging(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

}  // namespace marl

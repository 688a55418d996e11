/*
 * quenza_marl.h - the interface of quenza_marl.dll, the product configuration
 * database that the suite's host processes share.
 *
 * The database has two stores, each a SQLite file of its own:
 *   - the master store, written by installers and read by every host
 *     (default: <CSIDL_COMMON_APPDATA>\Quenza\MARL\master.db);
 *   - the cache store, per user (default: <CSIDL_LOCAL_APPDATA>\Quenza\MARL\cache.db).
 * A store holds subdomains, a subdomain holds keys, a key holds one string
 * value. Subdomains, keys and values are zero-terminated byte strings (UTF-8 by
 * convention), compared byte for byte; "{|}" and any other character are plain
 * text to the store. Empty strings are valid names and values. A subdomain
 * exists exactly while it holds at least one key.
 *
 * Environment:
 *   QUENZA_MARL_MASTER_DIR      folder of the master store file master.db
 *   QUENZA_MARL_CACHE_DIR       folder of the cache store file cache.db
 *   QUENZA_MARL_BUSY_TIMEOUT_MS how long a call waits for another process's
 *                               lock before it answers MARL_ERR_LOCK_TIMEOUT
 *                               (milliseconds, default 10000)
 * The two folders are read on every open, so a change applies to the next
 * session (an open session stays on its store); unset or empty means the
 * default. Relative folders are taken from the current directory; missing
 * folders are created by the opens that create a store. The busy timeout is
 * read when the library opens a connection to a store file.
 *
 * Sessions: an open hands out an opaque session handle. The library validates
 * every handle it is given: NULL, closed and never-issued handles answer
 * MARL_ERR_INVALID_SESSION, and nothing is dereferenced. One session may be
 * used from several threads at once (its calls are serialised). Opening a
 * session is cheap: connections are pooled per store and kept open for the
 * life of the process (closed when the DLL is unloaded with FreeLibrary).
 *
 * Store files: the library writes only to a file that is the store or that
 * a creating open makes one. A creating open (nlxOpenSession,
 * nlxOpenCacheSession) makes a missing or empty (zero-length) file the store
 * in place. A database of another program at a store's path (tables of its
 * own, none of the store's) is never changed: to a creating open it answers
 * MARL_ERR_RESOURCE, and to nlxOpenSessionNoCreate it is no master store,
 * as is an empty file. A good store put at the path later is used by the
 * next open.
 *
 * Read-only stores: a store file that carries the read-only attribute when
 * the process opens a connection to it is opened for reading only, and
 * writes through that connection answer MARL_ERR_AUTHORIZATION. Connections
 * are pooled, and each keeps the access it was opened with, as any open file
 * handle does: a process that already holds connections to a store goes on
 * writing through them after the file is marked read-only, and a connection
 * opened while the mark was set stays read-only after it is cleared.
 *
 * Durability: every successful write or removal is committed before the call
 * returns (WAL journal, synchronous=NORMAL), so it survives a crash or kill of
 * the process, and a session closed without nlxSessionCommit loses nothing. A
 * power loss may lose the last few writes, never the store's consistency.
 * Several processes may use one store at once; a call that finds the store
 * locked by another writer waits up to the busy timeout.
 *
 * Lifetimes: what a session hands out belongs to the session, and the caller
 * never frees it. A value that nlxGetDomainData hands out stays valid and
 * unchanged until the same thread's next successful nlxGetDomainData on that
 * session; an array (with its strings) that nlxGetDomainDataKeys or
 * nlxGetDomainDataSubdomains hands out, until the same thread's next
 * successful listing of either kind on that session. Writes and removals,
 * and every call of other threads, leave both valid, so a thread may walk a
 * key array while it removes those keys. Closing the session (or unloading
 * the DLL) ends them all. A session kept open for long thus holds at most one
 * value and one array per thread that used it; copy what must outlive that.
 *
 * Every function answers a 32-bit raw result: MARL_OK or one of the MARL_ERR_*
 * codes below. Arguments are checked in order: the session, the domain data
 * kind, then the pointers.
 */
#ifndef QUENZA_MARL_H
#define QUENZA_MARL_H

#include <stdint.h>

#if defined(QUENZA_MARL_BUILDING)
#define QUENZA_MARL_API __declspec(dllexport)
#else
#define QUENZA_MARL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* An open session on one store. */
typedef struct nlx_session_opaque* NLXSession;

/* The only kind of data the library keeps: the second argument of every data
   function. Any other value answers MARL_ERR_PARAMETER. */
#define NLX_DOMAIN_DATA 1

/* Raw results. The library itself produces the ones marked (*). */
#define MARL_OK                          0  /* (*) success */
#define MARL_ERR_INIT                    1  /* (*) the database engine did not initialise */
#define MARL_ERR_DEINIT                  2  /*     de-initialisation failed */
#define MARL_ERR_MEMORY                  3  /* (*) out of memory */
#define MARL_ERR_DISK                    4  /* (*) I/O error, disk full, a store file or folder that cannot be opened or made */
#define MARL_ERR_RESOURCE                5  /* (*) a store file that is corrupt or not a database */
#define MARL_ERR_SCHEMA_CONSTRAINT       6  /* (*) a constraint of the store's schema refused the write */
#define MARL_ERR_RECORD_EXISTS           7  /*     record already exists */
#define MARL_ERR_NOT_FOUND               8  /* (*) no such key, subdomain or master store */
#define MARL_ERR_INVALID_SESSION         9  /* (*) NULL, closed or unknown session handle */
#define MARL_ERR_PARAMETER              10  /* (*) a NULL pointer, a domain data kind other than 1, a string too long */
#define MARL_ERR_AUTHORIZATION          11  /* (*) the store or its folder is read-only or access is denied */
#define MARL_ERR_INTERNAL               12  /* (*) an unexpected engine error */
#define MARL_ERR_INCOMPATIBLE_SCHEMA    13  /* (*) the store was written by a newer, unknown schema version */
#define MARL_ERR_LOCK_TIMEOUT           14  /* (*) another process held the store locked past the busy timeout */
#define MARL_ERR_THREAD                 15  /*     thread error */
#define MARL_ERR_CONFLICTING_INSTALL    16  /*     conflicting payload install */
#define MARL_ERR_UPGRADE_NOT_FOUND      17  /*     upgrade payload not found */

/* Opens the master store, creating it (and its folders) when missing or
   empty. 0 with *session set; on failure *session is NULL. 10 for a NULL
   pointer; 5 for a file that is not the store (not a database, or another
   program's database, left as it was); 4, 5, 11, 13, 14 when the store
   cannot be opened, made or read. */
QUENZA_MARL_API int32_t nlxOpenSession(NLXSession* session);

/* Opens the master store only if it exists: 8 (and *session NULL) when
   there is no file, or the file holds no store (it is empty, or another
   program's database); such a file is not written. Otherwise as
   nlxOpenSession. */
QUENZA_MARL_API int32_t nlxOpenSessionNoCreate(NLXSession* session);

/* Opens the cache store, creating it (and its folders) when missing; results
   as nlxOpenSession. */
QUENZA_MARL_API int32_t nlxOpenCacheSession(NLXSession* session);

/* Closes the session and frees every value and array it handed out; the
   handle is invalid from then on. 0, or 9. */
QUENZA_MARL_API int32_t nlxCloseSession(NLXSession session);

/* Writes are committed as they are made, so this only confirms the session:
   0 (the session stays open), or 9. */
QUENZA_MARL_API int32_t nlxSessionCommit(NLXSession session);

/* Reads the value of key in subdomain: 0 with *value set to a zero-terminated
   string owned by the session; 8 when the key has no value. On failure
   *value is set to NULL. 9, 10, and the engine errors. */
QUENZA_MARL_API int32_t nlxGetDomainData(NLXSession session, int32_t kind, const char* subdomain,
                                         const char* key, char** value);

/* Stores value for key in subdomain, replacing any earlier value; committed
   when it returns 0. 9, 10, 11 on a connection opened to a read-only store
   (see Read-only stores above), 14, and the engine errors. */
QUENZA_MARL_API int32_t nlxSetDomainData(NLXSession session, int32_t kind, const char* subdomain,
                                         const char* key, const char* value);

/* Removes key from subdomain; committed when it returns 0. 8 when the key
   had no value (nothing changes); otherwise as nlxSetDomainData. */
QUENZA_MARL_API int32_t nlxRemoveDomainData(NLXSession session, int32_t kind, const char* subdomain,
                                            const char* key);

/* Lists the keys of subdomain in ascending byte order: 0 with *keys set to a
   NULL-terminated array owned by the session; 8 when the subdomain has no
   keys. On failure *keys is set to NULL. */
QUENZA_MARL_API int32_t nlxGetDomainDataKeys(NLXSession session, int32_t kind, const char* subdomain,
                                             char*** keys);

/* Lists the store's subdomains (those holding at least one key), each once,
   in ascending byte order: 0 with *subdomains set to a NULL-terminated array
   owned by the session (just the NULL entry for an empty store). On failure
   *subdomains is set to NULL. */
QUENZA_MARL_API int32_t nlxGetDomainDataSubdomains(NLXSession session, int32_t kind, char*** subdomains);

/* Function-pointer types for callers that resolve the functions by name. */
typedef int32_t (*nlxOpenSessionFn)(NLXSession* session);
typedef int32_t (*nlxCloseSessionFn)(NLXSession session);
typedef int32_t (*nlxGetDomainDataFn)(NLXSession, int32_t, const char*, const char*, char**);
typedef int32_t (*nlxSetDomainDataFn)(NLXSession, int32_t, const char*, const char*, const char*);
typedef int32_t (*nlxRemoveDomainDataFn)(NLXSession, int32_t, const char*, const char*);
typedef int32_t (*nlxGetDomainDataKeysFn)(NLXSession, int32_t, const char*, char***);
typedef int32_t (*nlxGetDomainDataSubdomainsFn)(NLXSession, int32_t, char***);
/* nlxOpenSessionNoCreate and nlxOpenCacheSession have the type nlxOpenSessionFn;
   nlxSessionCommit has the type nlxCloseSessionFn. */

#ifdef __cplusplus
}
#endif

#endif /* QUENZA_MARL_H */

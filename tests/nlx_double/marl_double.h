/*
 * A test double of the database library quenza_marl.dll: the same ten
 * functions over two in-memory stores, plus control functions with which a
 * test seeds data, scripts raw results and reads back every call made.
 *
 * Built as marl_double.dll (all functions) and as variants without chosen
 * functions (marl_double_no_<function>.dll); a test copies one of them as
 * quenza_marl.dll into its scenario folder and loads it there too, so that the
 * control functions reach the very module that the library under test uses.
 *
 * Unlike the real library the double lists keys and subdomains in the order
 * in which they were first written, so that a test can show that the service
 * sorts or keeps the store's order itself.
 */
#ifndef MARL_DOUBLE_H
#define MARL_DOUBLE_H

#include <stdint.h>

#if defined(MARL_DOUBLE_BUILDING)
#define MARL_DOUBLE_API __declspec(dllexport)
#else
#define MARL_DOUBLE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Empties both stores, forgets scripts and calls; the master store exists. */
MARL_DOUBLE_API void marlDoubleReset(void);
/* Whether the master store exists (nlxOpenSession creates it again). */
MARL_DOUBLE_API void marlDoubleSetMasterExists(int32_t exists);
MARL_DOUBLE_API int32_t marlDoubleMasterExists(void);
/* Writes a value straight into a store (cache non-zero: the cache store), without a call entry. */
MARL_DOUBLE_API void marlDoubleSeed(int32_t cache, const char* subdomain, const char* key, const char* value);
/* The value in a store, or NULL; valid until the next control call. */
MARL_DOUBLE_API const char* marlDoublePeek(int32_t cache, const char* subdomain, const char* key);

/* Scripts the results of the next calls of one function: a blank-separated
   list, one entry per call, each a raw result (answered without doing
   anything) or "-" (behave normally). A last entry followed by "*" repeats
   for ever. After the list the function behaves normally again. An empty
   list clears the script. */
MARL_DOUBLE_API void marlDoubleScript(const char* function, const char* results);

/* Every call since the last reset or clear, one line each:
   "<function> <session> [arguments...] = <raw>", sessions named M<n> (master)
   or C<n> (cache) in the order they were opened, "-" for NULL, "?" for a
   handle the double never issued. Valid until the next control call. */
MARL_DOUBLE_API const char* marlDoubleCalls(void);
MARL_DOUBLE_API void marlDoubleClearCalls(void);
/* The id of the thread that made call `index` (0 for none). */
MARL_DOUBLE_API uint32_t marlDoubleCallThread(int32_t index);
/* Sessions opened and not yet closed. */
MARL_DOUBLE_API int32_t marlDoubleOpenSessions(void);

#ifdef __cplusplus
}
#endif

#endif /* MARL_DOUBLE_H */

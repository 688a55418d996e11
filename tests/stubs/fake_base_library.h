/* A stand-in for zovservices.dll in the stubs' tests: a few exports that
   record how they were called, and none of the others. */
#ifndef ZOV_FAKE_BASE_LIBRARY_H
#define ZOV_FAKE_BASE_LIBRARY_H
#include <stdint.h>

#define FAKE_TEXT_SIZE 256

typedef struct FakeLogCall {
    int all;          /* C_ZOVLogvAll rather than C_ZOVLogv */
    void* service;
    const char* category;
    int32_t level;
    const char* argsFormat;
    const char* format;
    char categoryText[FAKE_TEXT_SIZE];
    char message[FAKE_TEXT_SIZE]; /* the format filled with the arguments */
} FakeLogCall;

typedef struct FakeShowEulaCall {
    void* service;
    const char* policy;
    int64_t installTime;
    const char* payloadCode;
    const char* language;
    int32_t hasCustomDelay;
    int32_t customDelay;
    uintptr_t dialogArgument;
    uint32_t* stateOut;
    int checkOnly;
} FakeShowEulaCall;

#define FAKE_SHOW_EULA_ANSWER 0x5EAu

#endif

/* The fake base services library (see fake_base_library.h). */
#define ZOV_BUILDING_LIBRARY
#include <zovservices.h>

#include <stdio.h>
#include <string.h>

#include "fake_base_library.h"

#define FAKE_MAX_LOG_CALLS 64

static FakeLogCall logCalls[FAKE_MAX_LOG_CALLS];
static size_t logCallCount;
static FakeShowEulaCall showEulaCall;
static int errnoObject;
static uint32_t errnoValue;

__declspec(dllexport) size_t fakeLogCallCount(void) { return logCallCount; }
__declspec(dllexport) const FakeLogCall* fakeLogCall(size_t index) { return index < logCallCount ? &logCalls[index] : NULL; }
__declspec(dllexport) const FakeShowEulaCall* fakeShowEulaCall(void) { return &showEulaCall; }

static void record(int all, void* service, const char* category, int32_t level, const char* argsFormat,
                   const char* format, va_list arguments) {
    FakeLogCall* call;
    if (logCallCount == FAKE_MAX_LOG_CALLS) return;
    call = &logCalls[logCallCount++];
    call->all = all;
    call->service = service;
    call->category = category;
    call->level = level;
    call->argsFormat = argsFormat;
    call->format = format;
    snprintf(call->categoryText, FAKE_TEXT_SIZE, "%s", category ? category : "");
    vsnprintf(call->message, FAKE_TEXT_SIZE, format, arguments);
}

void C_ZOVLogv(ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat,
               const char* format, va_list arguments) {
    record(0, service, category, level, argsFormat, format, arguments);
}

void C_ZOVLogvAll(const char* category, int32_t level, const char* argsFormat, const char* format, va_list arguments) {
    record(1, NULL, category, level, argsFormat, format, arguments);
}

ZOVErrnoServiceRef C_ZOVErrnoServiceCreate(void) { return &errnoObject; }
uint32_t C_ZOVErrnoServiceErrno(ZOVErrnoServiceRef service) { return service ? errnoValue : 0xFFFFFFFEu; }
void C_ZOVErrnoServiceSetErrno(ZOVErrnoServiceRef service, uint32_t errorNumber) {
    if (service) errnoValue = errorNumber;
}

uint32_t C_ZOVUISwitchShowEULA(ZOVUISwitchServiceRef service, const char* policy, int64_t installTime,
                               const char* payloadCode, const char* language, int32_t hasCustomDelay,
                               int32_t customDelay, uintptr_t dialogArgument, uint32_t* stateOut,
                               ZOVBool checkOnly) {
    FakeShowEulaCall call = {service, policy, installTime, payloadCode, language, hasCustomDelay,
                             customDelay, dialogArgument, stateOut, checkOnly};
    showEulaCall = call;
    return FAKE_SHOW_EULA_ANSWER;
}

// Owners of the references that the UI switch takes through client stubs for
// the length of one operation.
#pragma once
#include <zovservices.h>

#include "runtime/loader/stub_reference.h"  // ZOVStubReference

// The text a stub answered, with NULL read as the empty text, so that a
// pair value or a path part is never NULL.
inline const char* textOrEmpty(const char* text) { return text ? text : ""; }

#pragma once

#include "framework/core/errortext.h"

// What the system says of an error code, as it reads inside a sentence: "no
// space left on device", "permission denied". The codes a file can meet are
// sentences of the error catalogue, shown in the interface's language;
// any other is the system's own text in English, the catalogue's language,
// whatever the locale, so that no third language comes into a message.
TErrorText SystemErrorText(int Code);

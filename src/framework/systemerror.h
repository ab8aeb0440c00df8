#pragma once

#include <QString>

// What the system says of an error code, as it reads inside a sentence: "no
// space left on device", "permission denied".
QString SystemErrorText(int Code);

// Must not compile: the WAD library does not link the program's driver, so
// the driver's headers are not in its include root.  The test that builds
// this file passes only when the build refuses it.
#include "driver/kesto.h"

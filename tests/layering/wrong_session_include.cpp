// Must not compile: the DOS platform's tests drive a session, whose support
// links the whole program but shows only the host's headers, so the
// driver's headers are not in their include root.  The test that builds
// this file passes only when the build refuses it at the driver's header.
#include "support/graphics_fixture.h"
#include "support/session.h"

#include "driver/program.h"

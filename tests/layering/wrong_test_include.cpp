// Must not compile: the WAD library's tests see the WAD library and the
// fixture WADs, never a layer above, so the map view's headers are not in
// their include root.  The test that builds this file passes only when the
// build refuses it at the map view's header.
#include "support/fixture_wad.h"
#include "wad_fixture.h"

#include "mapview/view.h"

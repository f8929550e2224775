#pragma once

namespace clinova::test {

class LoopbackContentServer;

// Publishes the whole content fixture (content_fixture.h) as a content server holds it: the
// required chunks (drugs, clinical) with the manifest that lists them, and the optional market
// chunk with the market index. The digests are taken here over the fixture files as they are,
// so the sample always verifies; each set takes the content version and generation time of its
// first chunk. This is what the hand-run content server serves by default.
void publishSampleContent(LoopbackContentServer &server);

} // namespace clinova::test

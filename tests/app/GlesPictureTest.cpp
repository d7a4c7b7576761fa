// The game drawn through OpenGL ES 3.0, as phones draw it, looks as it does through desktop
// OpenGL: the same frames of the same seeded run, the title and a moment of play.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PlayedPictures.h"
#include "support/XvfbDisplay.h"
#include "TestWindow.h"

namespace app {
namespace {

TEST(GlesPictureTest, TheTitleAndPlayLookTheSameThroughOpenGlEs) {
    PR_REQUIRE_DISPLAY();
    engine::DesktopHostOptions options = TestWindow();
    const Pictures core = PlayPictures(options);
    options.gles = true;
    const Pictures es = PlayPictures(options);
    ASSERT_FALSE(core.title.Empty() || core.play.Empty()) << "no title or play drawn through " << core.context;
    ASSERT_FALSE(es.title.Empty() || es.play.Empty()) << "no title or play drawn through " << es.context;
    EXPECT_EQ(es.context.rfind("OpenGL ES 3", 0), 0u) << es.context;
    EXPECT_EQ(core.context.find("OpenGL ES"), std::string::npos) << core.context;
    ASSERT_EQ(es.title.Width(), core.title.Width());
    ASSERT_EQ(es.title.Height(), core.title.Height());

    const struct {
        const char* name;
        const engine::Texture &core, &es;
    } shots[] = {{"title", core.title, es.title}, {"play", core.play, es.play}};
    for (const auto& shot : shots) {
        const double alike = ShareAlike(shot.core, shot.es, 8);
        std::printf("%s: %.5f of the pixels within 8 per channel\n", shot.name, alike);
        EXPECT_GE(alike, 0.99) << shot.name;
    }
    // Otherwise the run never left the title, and the second pair shows nothing new.
    EXPECT_LT(ShareAlike(core.title, core.play, 8), 0.9);
}

}  // namespace
}  // namespace app

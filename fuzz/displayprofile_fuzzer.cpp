// The ICC profile a display server publishes for a screen, taken the way the
// application takes it: written out to the cache folder as the display's
// profile file, then made the display target of the colour state, which
// falls back to sRGB when the profile cannot be used. The display target
// converts colours whatever the bytes were.
#include <QByteArray>
#include <QString>

#include "ColourState.h"
#include "FuzzSupport.h"
#include "ProfileFolders.h"

namespace {

class PublishedProfile : public cvx::colour::DisplayProfileReader {
public:
    QByteArray bytes;
    QByteArray ScreenProfile(int) const override { return bytes; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString cache = QString::fromStdString((cvx::fuzz::ScratchFolder() / "cache").string());
    auto published = std::make_shared<PublishedProfile>();
    published->bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    cvx::colour::ProfileFolderLocations locations;
    locations.cache = cache;
    const cvx::colour::ProfileFolders folders(locations, published);
    const QString file = folders.DisplayProfileFileForScreen(0);
    CVX_FUZZ_CHECK(file.isEmpty() == (size == 0));

    cvx::colour::ColourState state;
    state.DoColorSettings(file, QString());
    int R = -1, G = -1, B = -1;
    CVX_FUZZ_CHECK(state.DoMatchLabToRGBLCMS2(50.0f, 10.0f, -10.0f, R, G, B, cvx::colour::ColourState::kTargetDisplay));
    CVX_FUZZ_CHECK(R >= 0 && R <= 255 && G >= 0 && G <= 255 && B >= 0 && B <= 255);
    double L = 0, a = 0, b = 0;
    state.DoMatchRGBToLabLCMS2(200, 100, 50, L, a, b, cvx::colour::ColourState::kTargetDisplay);
    return 0;
}

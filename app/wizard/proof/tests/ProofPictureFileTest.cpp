// Reading proof pictures with their embedded profiles: JPEG through libjpeg,
// TIFF through libtiff, other pictures through Qt without a profile, and
// damaged or missing files without a picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "ProofPictureFile.h"
#include "ProofTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// Gives an empty string when the file cannot be opened, which the staging test turns into a failed
// assertion.
std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// True only when the file opened and every byte was written.
bool WriteBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A uniform 40 by 30 picture of one red, so the centre pixel alone shows whether the pixels
// survived decoding.
QImage Swatch() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    return image;
}

// The staged application folder comes from the build's CVX_STAGE_DIR; the cut-off JPEG case copies
// its bytes from one of the staged proof pictures.
const QString kStage = QStringLiteral(CVX_STAGE_DIR);
const QString kStagedJpeg = kStage + "/Proof/Colors(q1i1).jpg";

struct Case {
    const char* name;
    // Makes the file in the folder and gives its path.
    std::function<QString(const QDir&)> make;
    QSize size;                 // empty: no picture
    std::function<std::string()> profile;  // the profile bytes expected
};

TEST(ProofPictureFileTest, ReadsThePictureAndItsEmbeddedProfileByFileKind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    const Case cases[] = {
        {"TIFF with a profile",
         [](const QDir& d) {
             const QString p = d.filePath("tagged.TIF");
             EXPECT_TRUE(WriteTiff(p.toStdString(), Swatch(), SRGBProfileBytes()));
             return p;
         },
         {40, 30}, [] { return SRGBProfileBytes(); }},
        {"TIFF without a profile",
         [](const QDir& d) {
             const QString p = d.filePath("plain.tiff");
             EXPECT_TRUE(WriteTiff(p.toStdString(), Swatch(), {}));
             return p;
         },
         {40, 30}, [] { return std::string(); }},
        {"JPEG without a profile",
         [](const QDir& d) {
             const QString p = d.filePath("plain.jpeg");
             EXPECT_TRUE(Swatch().save(p, "JPEG"));
             return p;
         },
         {40, 30}, [] { return std::string(); }},
        {"PNG: a picture, never a profile",
         [](const QDir& d) {
             const QString p = d.filePath("plain.png");
             EXPECT_TRUE(Swatch().save(p, "PNG"));
             return p;
         },
         {40, 30}, [] { return std::string(); }},
        {"JPEG cut off inside its header",
         [](const QDir& d) {
             const QString p = d.filePath("cut.jpg");
             // The first 300 bytes of a staged proof picture: a JPEG whose header ends early,
             // expected to give neither picture nor profile.
             EXPECT_TRUE(WriteBytes(p, ReadAll(kStagedJpeg).substr(0, 300)));
             return p;
         },
         {}, [] { return std::string(); }},
        {"text named .jpg",
         [](const QDir& d) {
             const QString p = d.filePath("text.jpg");
             EXPECT_TRUE(WriteBytes(p, "not a picture at all\n"));
             return p;
         },
         {}, [] { return std::string(); }},
        {"text named .tif",
         [](const QDir& d) {
             const QString p = d.filePath("text.tif");
             // Bytes with a TIFF-like start that no TIFF reader can decode as a picture, expected
             // to give neither picture nor profile.
             EXPECT_TRUE(WriteBytes(p, "II*\0garbage"));
             return p;
         },
         {}, [] { return std::string(); }},
        {"missing file", [](const QDir& d) { return d.filePath("missing.jpg"); }, {},
         [] { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(folder);
        const ProofPictureFile read = ReadPictureWithProfile(path.toStdString());
        // A null picture is compared as the empty size, so the cases with no picture expect
        // QSize().
        EXPECT_EQ(read.picture.isNull() ? QSize() : read.picture.size(), c.size);
        // Profiles are compared byte for byte, and a mismatch reports how many bytes were read.
        EXPECT_TRUE(read.profileData == c.profile()) << read.profileData.size() << " bytes read";
        // Pixel checks run only for cases with an expected size, since the others have no pixels
        // to read.
        if (!c.size.isEmpty()) {
            // The pixels survive the decoding (JPEG within its loss).
            const QColor centre = read.picture.pixelColor(c.size.width() / 2, c.size.height() / 2);
            EXPECT_NEAR(centre.red(), 200, 6);
            EXPECT_NEAR(centre.green(), 40, 6);
            EXPECT_NEAR(centre.blue(), 40, 6);
        }
    }
}

// Every staged proof picture, 21 of them, and the large test picture must decode and carry exactly
// the Adobe RGB (1998) profile kept in the support folder.
TEST(ProofPictureFileTest, TheTwentyOneProofPicturesAndTheTestPictureAreStagedWithTheirProfile) {
    const std::string adobe = ReadAll(kStage + "/Support/Resources/Defs/Adobe RGB (1998).icc");
    ASSERT_FALSE(adobe.empty());
    QStringList files = QDir(kStage + "/Proof").entryList({"*.jpg"}, QDir::Files);
    ASSERT_EQ(files.size(), 21);
    // The path is relative to the Proof folder because the loop below prefixes every name with it.
    files.append("../Support/Resources/AppSupt/PrPreCLarge.jpg");
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const ProofPictureFile read = ReadPictureWithProfile((kStage + "/Proof/" + name).toStdString());
        EXPECT_FALSE(read.picture.isNull());
        EXPECT_TRUE(read.profileData == adobe);
    }
}

}  // namespace
}  // namespace cvx::wizard::testing

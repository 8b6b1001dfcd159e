// The staged application tree holds every picture, sound, working-space
// profile and help page the application asks for.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>

#include "Pictures.h"
#include "Sounds.h"
#include "TextCatalogue.h"

namespace cvx::core {
namespace {

// Checks the staged application tree that Stage() locates, read from the CVX_STAGE_DIR environment
// variable when it is set and non-empty, else from the build's CVX_STAGE_DIR path. Pictures are
// compared with the sizes in PictureTable(), sounds must start with a plain 44-byte wave header,
// and the working-space profiles must open in Little CMS as version 2 profiles. The help pages
// must each hold a title, and the README's staged-tree section must match the files on disk both
// ways. SetPictureFolder changes state that the picture accessors share, so the accessor test sets
// it before each lookup.
QString Stage() {
    const QString fromEnvironment = qEnvironmentVariable("CVX_STAGE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(CVX_STAGE_DIR) : fromEnvironment;
}

TEST(StagedResourcesTest, EveryPictureIsThereAtItsSize) {
    const QString folder = ApplicationResourcesFolder(Stage());
    // The table must hold exactly 30 entries, so adding or dropping a picture means changing this
    // count too.
    ASSERT_EQ(PictureTable().size(), 30u);
    for (const PictureInfo& info : PictureTable()) {
        const QImage image(QDir(folder).filePath(info.file));
        ASSERT_FALSE(image.isNull()) << info.file;
        EXPECT_EQ(image.size(), QSize(info.width, info.height)) << info.name;
    }
}

TEST(StagedResourcesTest, PictureAccessorsKeepWhatTheyOpened) {
    // A folder that does not exist makes each accessor return nullptr rather than an empty image.
    SetPictureFolder(QDir(Stage()).filePath("no-such-folder"));
    EXPECT_EQ(CorvexPrintLozenge(), nullptr);
    EXPECT_EQ(CorvexPrintLozenge(), nullptr);  // looked up again, still missing
    SetPictureFolder(ApplicationResourcesFolder(Stage()));
    const QImage* lozenge = CorvexPrintLozenge();
    ASSERT_NE(lozenge, nullptr);
    // The same pointer on a second call shows that the accessor keeps the image it opened instead
    // of loading it again.
    EXPECT_EQ(lozenge, CorvexPrintLozenge());
    EXPECT_EQ(lozenge->size(), QSize(64, 64));
    EXPECT_NE(LumoraLogo(), nullptr);
    EXPECT_NE(TorvaneTopView(), nullptr);
}

TEST(StagedResourcesTest, EverySoundIsAPlayableWaveFile) {
    const QString folder = ApplicationResourcesFolder(Stage());
    for (int id = 0; id < Sounds::kCount; ++id) {
        const QString name = Sounds::FileName(static_cast<Sounds::Id>(id));
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // In the canonical header "RIFF" sits at offset 0, "WAVE" at 8 followed by the "fmt "
        // chunk id at 12, and the "data" chunk id at 36; a file with any other chunk before "data"
        // fails here.
        const QByteArray head = f.read(44);
        ASSERT_EQ(head.size(), 44);
        EXPECT_EQ(head.left(4), "RIFF");
        EXPECT_EQ(head.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(head.mid(36, 4), "data");
        // More than 1000 bytes means there is sample data beyond the 44-byte header.
        EXPECT_GT(f.size(), 1000) << name.toStdString();
    }
}

TEST(StagedResourcesTest, WorkingSpaceProfilesOpenInLittleCMS) {
    const QString defs = Stage() + "/Support/Resources/Defs";
    struct Case {
        std::string file;
        cmsColorSpaceSignature space;
    };
    const Case cases[] = {
        {NVK_21_Strings::kConversionName(), cmsSigLabData},
        {NVK_21_Strings::kAdobeRGBName(), cmsSigRgbData},
        {NVK_21_Strings::kRGBICCName(), cmsSigRgbData},
        {NVK_21_Strings::kVantelName(), cmsSigRgbData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray path = QFile::encodeName(QDir(defs).filePath(QString::fromStdString(c.file)));
        cmsHPROFILE h = cmsOpenProfileFromFile(path.constData(), "r");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(cmsGetColorSpace(h), c.space);
        // Versions from 2.0 up to but not including 3.0 pass, so a version 4 profile is refused.
        EXPECT_LT(cmsGetProfileVersion(h), 3.0);
        EXPECT_GE(cmsGetProfileVersion(h), 2.0);
        char text[256] = {};
        // The call returns the bytes the text needs, terminator included, so more than 1 means the
        // description is not empty.
        EXPECT_GT(cmsGetProfileInfoASCII(h, cmsInfoDescription, "en", "US", text, sizeof text), 1u);
        if (c.space == cmsSigRgbData) {
            // Usable as a working space: RGB to Lab and back.
            cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
            cmsHTRANSFORM to = cmsCreateTransform(h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                                  INTENT_RELATIVE_COLORIMETRIC, 0);
            ASSERT_NE(to, nullptr);
            const double white[3] = {1.0, 1.0, 1.0};
            cmsCIELab out{};
            // Double RGB runs from 0 to 1, so {1,1,1} is full white, which relative colorimetric
            // maps to L close to 100.
            cmsDoTransform(to, white, &out, 1);
            EXPECT_NEAR(out.L, 100.0, 0.5);
            const double mid[3] = {0.5, 0.5, 0.5};
            cmsDoTransform(to, mid, &out, 1);
            // Only this profile's mid grey is held to L 50 within 0.5; the other RGB profiles
            // transform 0.5 without a check on the result.
            if (c.file == NVK_21_Strings::kVantelName()) {
                EXPECT_NEAR(out.L, 50.0, 0.5);
            }
            cmsDeleteTransform(to);
            cmsCloseProfile(lab);
        }
        cmsCloseProfile(h);
    }
}

TEST(StagedResourcesTest, EveryHelpPageIsThere) {
    const QString help = Stage() + "/Support/Help Files/ENU";
    for (const char* page : {"J01", "J02", "J04", "J05", "J06", "J08", "J09", "J10", "J11", "J13",
                             "J15", "J16", "J17", "J18", "J91"}) {
        QFile f(QDir(help).filePath(QString::fromLatin1(page) + ".htm"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
        // The match is case-sensitive, so a page written with "<TITLE>" fails.
        EXPECT_TRUE(f.readAll().contains("<title>")) << page;
    }
}

// The README's staged-tree section describes the tree as built: each path
// it names is there, a folder it calls empty is empty and any other holds
// something, and nothing in the tree goes unnamed.
TEST(StagedResourcesTest, TheReadmeDescribesTheStagedTreeAsBuilt) {
    QFile readme(QStringLiteral(CVX_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    // The heading must be a whole line that equals this text exactly; trailing spaces or another
    // heading level make start -1.
    const qsizetype start = lines.indexOf(QStringLiteral("## The staged tree"));
    ASSERT_GE(start, 0);
    QStringList listed;
    // The section ends at the next line that starts with "## ", or at the end of the file.
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(QLatin1String("## ")); ++i) {
        // Only lines indented by four spaces, the Markdown code block, count as entries.
        if (!lines[i].startsWith(QLatin1String("    "))) continue;
        // "    <path>   <what it holds>": two or more blanks part them.
        const QStringList parts = lines[i].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
        ASSERT_EQ(parts.size(), 2) << lines[i].toStdString();
        const QString path = parts[0];
        const QFileInfo entry(QDir(Stage()).filePath(path));
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(entry.exists());
        // A trailing slash marks an entry that must be a folder, and its description is then
        // checked against whether the folder is empty.
        if (path.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(entry.isDir());
            const bool empty = QDir(entry.filePath()).isEmpty();
            EXPECT_EQ(empty, parts[1].contains(QLatin1String("empty"))) << parts[1].toStdString();
        }
        listed << path;
    }
    // Without this, a section whose lines all lack the indent would pass the first half and leave
    // the cause of the failures below unclear.
    ASSERT_FALSE(listed.isEmpty());

    // Every file of the tree lies under a listed path, and so does every
    // folder that holds nothing.
    QDirIterator it(Stage(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // A folder with contents is skipped because each thing inside it is checked on its own.
        if (entry.isDir() && !QDir(entry.filePath()).isEmpty()) continue;
        QString relative = QDir(Stage()).relativeFilePath(entry.filePath());
        // The slash lets an empty folder match a listed folder entry such as "Support/Plugins/".
        if (entry.isDir()) relative += QLatin1Char('/');
        const bool named = std::any_of(listed.begin(), listed.end(), [&](const QString& path) {
            // A listed folder covers everything beneath it, while a listed file matches only
            // itself.
            return relative == path || (path.endsWith(QLatin1Char('/')) && relative.startsWith(path));
        });
        EXPECT_TRUE(named) << relative.toStdString() << " is not described";
    }
}

}  // namespace
}  // namespace cvx::core

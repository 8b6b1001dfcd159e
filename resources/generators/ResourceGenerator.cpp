// Build-time generator of the application's pictures, feedback sounds and
// working-space profiles and proof pictures:
//   cvx_resgen <application folder> <stamp file>
// writes <app>/Resources/*.png and *.wav, <app>/Support/Resources/Defs/*.icc,
// the proof pictures in <app>/Proof, and the print test picture and the media
// setting check picture MediaSet.png in <app>/Support/Resources/AppSupt.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "MediaSettingCheckPicture.h"
#include "PictureArt.h"
#include "ProofPictures.h"
#include "Pictures.h"
#include "SoundFiles.h"
#include "WorkingSpaceProfiles.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cvx_resgen <application folder> <stamp file>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString appFolder = QString::fromLocal8Bit(argv[1]);
    const QString resources = cvx::core::ApplicationResourcesFolder(appFolder);
    const QString defs = appFolder + "/Support/Resources/Defs";
    const QString proof = appFolder + "/Proof";
    const QString appSupt = appFolder + "/Support/Resources/AppSupt";
    if (!QDir().mkpath(resources) || !QDir().mkpath(defs) || !QDir().mkpath(proof) || !QDir().mkpath(appSupt)) {
        std::fprintf(stderr, "cvx_resgen: cannot make the output folders\n");
        return 1;
    }
    for (const cvx::core::PictureInfo& info : cvx::core::PictureTable()) {
        const QImage image = cvx::resgen::DrawPicture(QString::fromLatin1(info.name), info.width,
                                                      info.height);
        if (!image.save(QDir(resources).filePath(QString::fromLatin1(info.file)), "PNG")) {
            std::fprintf(stderr, "cvx_resgen: cannot write %s\n", info.file);
            return 1;
        }
    }
    if (!cvx::resgen::WriteSoundFiles(resources.toStdString())) {
        std::fprintf(stderr, "cvx_resgen: cannot write the sounds\n");
        return 1;
    }
    if (!cvx::resgen::WriteWorkingSpaceProfiles(defs.toStdString())) {
        std::fprintf(stderr, "cvx_resgen: cannot write the working-space profiles\n");
        return 1;
    }
    // The proof pictures are in the preview working space, Adobe RGB.
    if (!cvx::resgen::WriteProofPictures(proof.toStdString(), appSupt.toStdString(),
                                         (defs + "/Adobe RGB (1998).icc").toStdString())) {
        std::fprintf(stderr, "cvx_resgen: cannot write the proof pictures\n");
        return 1;
    }
    if (!cvx::resgen::DrawMediaSettingCheckPicture().save(QDir(appSupt).filePath("MediaSet.png"), "PNG")) {
        std::fprintf(stderr, "cvx_resgen: cannot write the media setting check picture\n");
        return 1;
    }
    QFile stamp(QString::fromLocal8Bit(argv[2]));
    return stamp.open(QIODevice::WriteOnly) ? 0 : 1;
}

// The save page (page 9), the save from the edit page, and the completion
// page (page 10) that tells where the profile went.
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "Corvex3PrintApp.h"
#include "FileNameRules.h"
#include "Globals422.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoPageNameAndSaveProfile = 381;
constexpr std::int64_t kLocDoPageFinished = 421;

// The text with each line cut to the label's width: a long profile name or
// path loses its middle, so that its start and its end stay readable.
QString FittedLines(const QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    const int width = label.contentsRect().width();
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = shown.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void ProfilingMainDialog::DoPageNameAndSaveProfile() {
    Guarded(fMyModuleNumber, kLocDoPageNameAndSaveProfile, [&] {
        fOverwriteHasBeenWarned = false;
        fSkipCorvexProof = true;
        if (fEditProfileSaved) {
            // The edit page saved the profile already: Next leads on.
            NameAndSaveText().SetText(Q7R_VQ_Strings::kVQProfileEditingComplete());
            fProfileName = PEditSavedProfileName().Text();
            return;
        }
        DoHidePrintPreviewControls();
        NameAndSaveText().SetText(Q7R_VQ_Strings::kVQNameAndSave());
        PNameAndSaveText().SetText(cvx::datafiles::GetFileNameNoExtension(fSourceFileName));
        SavedProfileName().SetText({});
        SavedProfileName().SetVisible(false);
        PNameAndSaveText().SetEnabled(true);
        PNameAndSaveText().setFocus();
        PNameAndSaveButton().SetEnabled(!PNameAndSaveText().Text().empty());
        PToggleEditButton().SetVisible(false);
        BackEnabled(true);
        NextEnabled(false);
    });
}

void ProfilingMainDialog::DoPageFinished() {
    Guarded(fMyModuleNumber, kLocDoPageFinished, [&] {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        fSpecialQuitPage = true;
        fSkipCorvexProof = false;

        std::string text = cvx::core::ReplaceAll(Q7R_VQ_Strings::kVQYourProfileHasBeenCreatedTexta(), ":",
                                                 Globals422::lineFeed(2));
        text = cvx::core::ReplaceAll(text, "{profilename}", fProfileName);
        std::string path = fDestProfileAbsolutePath;
        if (fEditProfileSaved) {
            // The edit page saved under its own name, in the folder of the
            // current destination.
            fEditProfileSaved = false;
            while (path.size() > 1 && path.back() != '/') path.pop_back();
            path += fProfileName;
        }
        text = cvx::core::ReplaceAll(text, "{pathname}", path);
        // The whole text stays at hand in the tooltip.
        const QString whole = QString::fromStdString(text);
        PageFinishedText().SetText(FittedLines(PageFinishedText(), whole).toStdString());
        PageFinishedText().setToolTip(whole);

        PToggleEditButton().SetCaption(Q7R_VQ_Strings::kVQBuildAnotherProfile());
        PToggleEditButton().SetVisible(true);
        NextButton().SetCaption(NVK_21_Strings::kQuit());
        BackEnabled(true);
        NextEnabled(true);
    });
}

void ProfilingMainDialog::DoEditSave(bool askName) {
    DoHidePrintPreviewControls();
    fProfileName = PEditFileName().Text();
    DoSelectProfileName(true, askName);
    if (fUserCancel) return;
    fSkipCorvexProof = true;
    DoBuildProfile();
    // Only a profile that reached its file counts as saved; a failed build
    // has told the user why.
    if (fLastBuildSaved) {
        fEditProfileSaved = true;
        PEditSavedProfileName().SetText(fProfileName);
    }
    fSkipCorvexProof = false;
    fOverwriteHasBeenWarned = false;
}

}  // namespace cvx::wizard

#pragma once
// The real wizard on its edit page, with a measurement set it can build
// from, and the answers to its questions, prompts and file chooser.

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Globals422.h"
#include "TextPromptWindowModal.h"
#include "WizardPages.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {

class EditPageTest : public WizardTest {
protected:
    // The wizard on page 7 with a complete measurement set behind it.
    void EnterEditPage() {
        StartReturningUser();
        W().fRBProfiler->fHasAllMeasurements = true;
        W().fSourceFileName = "Luster.xml";
        W().fNumVals = 125;
        cvx::fw::Dispatch([&] { W().BumpPage(0, kEdit); });
        ASSERT_EQ(W().fPage, kEdit);
    }

    // The next alert's text goes to `said`; it is answered OK or Cancel.
    void AnswerAlertWith(std::string& said, bool cancel) {
        script.Answer([&said, cancel](cvx::fw::Window& w) {
            said = AlertMessage(w);
            auto& alert = dynamic_cast<AlertDialog&>(w);
            (cancel ? alert.CancelButton() : alert.OKButton()).Push();
        });
    }
    // The next text prompt: its proposal goes to `proposed`; it is answered
    // with `reply`, or cancelled when `reply` is empty.
    void AnswerPrompt(std::string& proposed, const std::string& reply) {
        script.Answer([&proposed, reply](cvx::fw::Window& w) {
            auto& prompt = dynamic_cast<TextPromptWindowModal&>(w);
            proposed = prompt.ProfileNameText().Text();
            if (reply.empty()) {
                prompt.CancelButton().Push();
            } else {
                prompt.ProfileNameText().SetText(reply);
                prompt.OKButton().Push();
            }
        });
    }
    // The next file chooser picks `file`; its request goes to `asked`.
    void AnswerOpenFile(const std::filesystem::path& file, cvx::fw::SystemDialogRequest* asked = nullptr) {
        script.AnswerSystem([file, asked](const cvx::fw::SystemDialogRequest& r) {
            if (asked != nullptr) *asked = r;
            cvx::fw::SystemDialogResult result;
            result.accepted = !file.empty();
            result.path = file.string();
            return result;
        });
    }

    std::filesystem::path PresetsFolder() { return W().fXMLPresetsFolder; }

    static void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The rows of the presets popup, separators as empty rows.
    std::vector<std::string> PopupRows() {
        std::vector<std::string> rows;
        for (int i = 0; i < W().PresetsPopup().count(); ++i) rows.push_back(W().PresetsPopup().RowText(i));
        return rows;
    }

    // A picture of the window in the build folder.
    void SavePicture(const std::string& name) {
        QImage picture = W().grab().toImage();
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(QString::fromStdString(std::string(CVX_PICTURE_OUT_DIR) + "/" + name)));
    }
};

// A curves file from big-endian words.
inline std::vector<std::uint8_t> CurveFileBytes(const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    return bytes;
}

}  // namespace cvx::wizard::testing

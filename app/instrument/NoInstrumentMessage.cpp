/*
 * Builds the alert text by putting the application's name in place of each {appname} in the
 * catalogue string. When the controller has open-failure text, that text is appended after a blank
 * line.
 */
#include "NoInstrumentMessage.h"

#include "RB_JX3.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::instrument {

std::string NoInstrumentMessage(const std::string& appName, RB_JX3* jx3) {
    std::string message = cvx::datafiles::text::ReplaceAll(Q7R_VQ_Strings::kVQNoSpectroAttached(), "{appname}", appName);
    if (jx3 != nullptr) {
        const std::string reason = jx3->OpenFailureText();
        if (!reason.empty()) message += "\n\n" + reason;
    }
    return message;
}

}  // namespace cvx::instrument

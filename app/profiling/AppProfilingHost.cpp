/*
 * Answers the profiling jobs' questions by reaching into the application object returned by App():
 * the settings' default template, the colour state's Lab-to-RGB match, the XML info as the data
 * files, and the profiling main dialog.
 */
#include "AppProfilingHost.h"

#include "Corvex3PrintApp.h"

namespace cvx::profiling {

std::int64_t AppProfilingHost::DefaultTemplate() const { return App().fSettings.fDefaultTemplate; }

bool AppProfilingHost::MatchLabToRGB(float L, float a, float b, std::int64_t& red, std::int64_t& green,
                                     std::int64_t& blue, std::int64_t kind) {
    int r = 0, g = 0, bl = 0;
    // The match works on int values, so kind is narrowed and the results are widened afterwards;
    // when the match fails, red, green and blue are left as the caller passed them.
    if (!App().fColour.DoMatchLabToRGBLCMS2(L, a, b, r, g, bl, static_cast<int>(kind))) return false;
    red = r;
    green = g;
    blue = bl;
    return true;
}

cvx::datafiles::DataFileApplication& AppProfilingHost::DataFiles() {
    return cvx::fw::Deref(App().fXMLInfo.get());
}

const WizardAdjustmentSource* AppProfilingHost::ProfilingMainDialog() {
    // Gives null when no dialog exists or when it does not implement WizardAdjustmentSource.
    return dynamic_cast<const WizardAdjustmentSource*>(App().fProfilingMainDialog.get());
}

}  // namespace cvx::profiling

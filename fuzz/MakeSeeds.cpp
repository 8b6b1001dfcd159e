// Writes the seed corpus of the fuzz harnesses from the project's own
// writers and fixtures: cvx_fuzz_seeds <corpus folder>. Run by hand when a
// format changes; the seeds are kept in the repository.
#include <QApplication>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "AppSettings.h"
#include "FakeDataFileHost.h"
#include "FuzzQt.h"
#include "FuzzSupport.h"
#include <lcms2.h>
#include "MeasurementDataFile.h"
#include "MeasurementLines.h"
#include "PrefsFile.h"
#include "PrinterSetup.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace {

namespace fs = std::filesystem;
using cvx::datafiles::LabColor;
using cvx::datafiles::testing::FakeApplication;

// Set by main before any Seed call, since every seed lands under it.
fs::path gCorpus;

// Seeds are laid out as <corpus>/<harness>/<name>, so each harness reads a folder of its own; an
// existing file of the same name is replaced.
void Seed(const std::string& harness, const std::string& name, std::string_view bytes) {
    fs::create_directories(gCorpus / harness);
    cvx::fuzz::WriteBytes(gCorpus / harness / name, bytes);
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Patch values vary with the index and repeat, so large counts stay in range: i = 0 gives (5,
// -20.5, 10.25), L runs 5 to 94, a runs -20.5 to 19.5 and b runs 10.25 down to -5.75.
std::vector<LabColor> Patches(int count) {
    std::vector<LabColor> labs;
    for (int i = 0; i < count; ++i)
        labs.emplace_back(static_cast<float>(5 + i % 90), static_cast<float>(i % 41) - 20.5f, 10.25f - static_cast<float>(i % 17));
    return labs;
}

// Written by the project's own writer from a default record, so the seed matches what the
// application itself produces.
std::string CurrentFile(int count) {
    FakeApplication app;
    cvx::datafiles::XMLInfo record(app);
    return *cvx::datafiles::MakeMeasurementDataFile(record, Patches(count), false);
}

// The 1.0.1 fixture's header with `count` decimal patch lines.
std::string OlderFile(int count) {
    // The fixture is cut or padded to 24 lines; the fourth line becomes the patch count, and the
    // patch lines follow in the decimal form.
    std::vector<std::string> lines = cvx::datafiles::testing::SplitLines(cvx::datafiles::testing::Fixture("v101.xml"));
    lines.resize(24);
    lines[3] = "<NumVals>" + std::to_string(count) + "</NumVals>";
    for (const LabColor& lab : Patches(count))
        lines.push_back("<LabColor>" + *cvx::datafiles::FormatDecimalPatchValue(lab) + "</LabColor>");
    return cvx::datafiles::testing::JoinLines(lines);
}

void DataFiles() {
    for (const char* fixture : {"v100.xml", "v101.xml", "v101_comma.xml", "v102_golden.xml"})
        Seed("datafile", fixture, cvx::datafiles::testing::Fixture(fixture));
    Seed("datafile", "current125.xml", CurrentFile(125));
    // 238 is also the patch count of the gray partner file in the datafile harness.
    Seed("datafile", "grays238.xml", CurrentFile(238));
    Seed("datafile", "older125.xml", OlderFile(125));
}

void Presets() {
    FakeApplication app;
    cvx::datafiles::XMLInfo record(app);
    record.fBrightnessSlider = 5;
    record.fRedSlider = -12;
    record.fCurveFileName = "Warm.acv";
    record.fRHighlightSlider = 7;
    std::ostringstream out;
    record.WritePresetsToFile(out);
    Seed("presets", "written.xml", out.str());
    // The older form: the data file's version element, no basic sliders.
    std::vector<std::string> lines = cvx::datafiles::testing::SplitLines(out.str());
    lines[1] = "<CurrentVersion>1.0.2</CurrentVersion>";
    // The indices depend on the line layout that WritePresetsToFile produces: the second line is
    // replaced and the eight lines from the fourth on are dropped.
    lines.erase(lines.begin() + 3, lines.begin() + 11);
    Seed("presets", "older.xml", cvx::datafiles::testing::JoinLines(lines));
}

void Prefs() {
    cvx::core::AppSettings settings;
    settings.SetDefaults();
    // Encode's result is dereferenced and its bytes are copied into a string.
    Seed("prefs", "defaults", AsText(*cvx::core::PrefsFile::Encode(settings)));
    cvx::core::PrinterSetup setup;
    settings.fPrintSetupString = setup.SetupString();
    settings.fRestorePageSetup = true;
    settings.fDeviceName = "Stylus Pro 3880";
    settings.fMediaType = "Premium Luster";
    Seed("prefs", "with-setup", AsText(*cvx::core::PrefsFile::Encode(settings)));
}

void PageSetup() {
    cvx::core::PrinterSetup setup;
    Seed("pagesetup", "default", setup.SetupString());
    std::string custom = setup.SetupString();
    const std::size_t paper = custom.find("paper=");
    // Each edit replaces a key's whole value, up to its newline, in the default setup string.
    custom.replace(paper, custom.find('\n', paper) - paper, "paper=Custom:330.20x482.60");
    const std::size_t orientation = custom.find("orientation=");
    custom.replace(orientation, custom.find('\n', orientation) - orientation, "orientation=landscape");
    // Written only if SetSetupString accepts the edited string, and then as the string it gives
    // back rather than the edited text.
    if (setup.SetSetupString(custom)) Seed("pagesetup", "custom-landscape", setup.SetupString());
}

void Localisation() {
    Seed("localisation", "french.txt",
         "# French\nNVK_21_Strings.kLanguage=FRA\nNVK_21_Strings.kErrorParsingXML=Erreur de lecture\\n du fichier.\n"
         "NVK_21_Strings.kXMLTagPrinter=Imprimante\nQ7R_VQ_Strings.kVQErrUnknownFileFormat=Format inconnu\\t\\\\\n\n"
         "malformed line\n");
}

void ErrorTexts() {
    // CRLF lines; -536870908 and 3758096388 are the same 32-bit value, signed and unsigned, and
    // the last text is UTF-8.
    Seed("errortexts", "qvscdrv.err",
         "; qvscdrv error texts\r\n-536870908=\"Pas ouvert.\"\r\n3758096388=\"Introuvable\"\r\n"
         "12=\"\xC3\xA9tat inconnu\"\r\n");
}

void DeviceReplies() {
    // Operation, fault (none), packet size, buffer size, then the reply.
    const std::vector<std::vector<std::uint8_t>> replies = {
        {0, 0, 7, 20, 1, 7, 0, 1, 2, 3, 4},
        {1, 0, 8, 20, 1, 8, 0, 1, 2, 3, 4, 5},
        {2, 0, 15, 20, 1, 15, 0, 0, 0x32, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0, 0},
        {3, 0, 12, 8, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {5, 0, 4, 30, 1, 0, 0, 0, 0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {7, 0, 10, 30, 1, 0, 0, 0, 0, 10, 1, 2, 3, 4},
        {8, 0xA5, 6, 30, 1, 0, 0, 0, 0, 6},
    };
    // Traced through the harness, the first reply has packet size 1 + 7 % 64 = 8, so its 7 reply
    // bytes make one packet. The 0xA5 byte has its top bit set, so that seed does push a transfer
    // fault.
    int n = 0;
    for (const auto& reply : replies)
        Seed("devicereply", "reply" + std::to_string(n++), AsText(reply));
}

std::string Words(const std::vector<std::uint16_t>& words) {
    std::string bytes(words.size() * 2, '\0');
    // The words are copied in host byte order, so on a little-endian machine each word's low byte
    // comes first.
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

void ToneCurves() {
    Seed("tonecurve", "one-curve", Words({4, 1, 3, 0, 0, 128, 100, 255, 255}));
    Seed("tonecurve", "five-curves",
         Words({5, 5, 2, 0, 0, 255, 255, 3, 0, 0, 160, 128, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0,
                255, 255}));
}

// Takes the profile and closes it.
std::vector<std::uint8_t> Saved(cmsHPROFILE profile) {
    // lcms is called twice: the first call, with no buffer, reports the size, and the second fills
    // a buffer of that size.
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<std::uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

void Profiles() {
    const std::string srgb = AsText(Saved(cmsCreate_sRGBProfile()));
    const std::string lab = AsText(Saved(cmsCreateLab2Profile(nullptr)));
    // For the icc harness, one byte (0 or 1) comes before the profile; the display profile seed is
    // the bare profile.
    Seed("icc", "srgb", '\0' + srgb);
    Seed("icc", "lab", '\1' + lab);
    Seed("displayprofile", "srgb.icc", srgb);
}

// Two newline-ended paths; the second holds a space and a UTF-8 character.
void Forwarder() { Seed("forwarder", "two-files", "/home/user/Data/Print/Luster.xml\n/tmp/b \xC3\xA9.xml\n"); }

// Reference colours as files hand them to the Lab picker, and its bounds.
void LabPickerNumbers() {
    Seed("labpicker", "reference-colours", "95.37 -0.52 2.1\n8.06 0.4 -1.2\n100 -128 127\n42.5 -0.4 7\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus folder; anything else prints usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    gCorpus = argv[1];
    cvx::fuzz::EnsureQtApplication();
    DataFiles();
    Presets();
    Prefs();
    PageSetup();
    Localisation();
    ErrorTexts();
    DeviceReplies();
    ToneCurves();
    Profiles();
    Forwarder();
    LabPickerNumbers();
    return 0;
}

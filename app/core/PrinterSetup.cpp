/*
 * Holds one QPrinter, set to landscape at screen resolution, and converts its page layout to and
 * from the line-based text form declared in the header. SetupString reads the current layout in
 * millimetres and writes the header, printer name, paper, orientation and four margins.
 * SetSetupString splits such text into key=value fields and checks each one through ParseMm,
 * ParsePaper and a margin-versus-sheet test; only when all of them pass does it touch the printer.
 * Width and Height report the full page in points, following whatever layout was last applied or
 * confirmed in the page-setup dialog.
 */
#include "PrinterSetup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <cmath>
#include <map>
#include <sstream>

#include "Framework.h"

namespace cvx::core {

namespace {

// Largest sheet we accept, in mm (a 5 m roll).
constexpr double kMaxSideMm = 5000.0;

// The text must convert completely to a finite number from 0 to kMaxSideMm, so "12.50" gives 12.5,
// while "-1", "6000", "12mm" and empty text give nullopt.
std::optional<double> ParseMm(const QString& text) {
    bool ok = false;
    double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0.0 || v > kMaxSideMm) return std::nullopt;
    return v;
}

// Standard sizes are written as their Qt key; a custom size is written as width and height in mm
// with two decimals, so 200 by 300.5 mm gives Custom:200.00x300.50, which ParsePaper reads back.
QString PaperText(const QPageSize& size) {
    if (size.id() != QPageSize::Custom) return size.key();
    QSizeF mm = size.size(QPageSize::Millimeter);
    return QStringLiteral("Custom:%1x%2").arg(mm.width(), 0, 'f', 2).arg(mm.height(), 0, 'f', 2);
}

// mid(7) skips the seven characters of "Custom:". The rest must split on 'x' into exactly two
// sides, each at least 10 mm. Any other text must equal the key of one of Qt's standard size ids.
std::optional<QPageSize> ParsePaper(const QString& text) {
    if (text.startsWith(QStringLiteral("Custom:"))) {
        QStringList wh = text.mid(7).split(QLatin1Char('x'));
        if (wh.size() != 2) return std::nullopt;
        auto w = ParseMm(wh[0]);
        auto h = ParseMm(wh[1]);
        if (!w || !h || *w < 10.0 || *h < 10.0) return std::nullopt;
        return QPageSize(QSizeF(*w, *h), QPageSize::Millimeter);
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        auto pid = static_cast<QPageSize::PageSizeId>(id);
        // The Custom id is skipped so that its key can never select a size without dimensions.
        if (pid == QPageSize::Custom) continue;
        if (QPageSize::key(pid) == text) return QPageSize(pid);
    }
    return std::nullopt;
}

}  // namespace

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    printer_->setPageOrientation(QPageLayout::Landscape);
}

std::string PrinterSetup::SetupString() const {
    QPageLayout layout = printer_->pageLayout();
    QMarginsF m = layout.margins(QPageLayout::Millimeter);
    // The header goes first so that SetSetupString can refuse any text that is not of this form.
    QString text = QString::fromLatin1(kHeader) + QLatin1Char('\n');
    text += QStringLiteral("printer=") + printer_->printerName() + QLatin1Char('\n');
    text += QStringLiteral("paper=") + PaperText(layout.pageSize()) + QLatin1Char('\n');
    text += QStringLiteral("orientation=") +
            (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait")) +
            QLatin1Char('\n');
    text += QStringLiteral("margins=%1 %2 %3 %4\n")
                .arg(m.left(), 0, 'f', 2)
                .arg(m.top(), 0, 'f', 2)
                .arg(m.right(), 0, 'f', 2)
                .arg(m.bottom(), 0, 'f', 2);
    return text.toStdString();
}

bool PrinterSetup::SetSetupString(const std::string& raw) {
    QStringList lines = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // SkipEmptyParts drops blank lines, including the one left by the trailing newline, so the
    // first remaining line must be exactly the header.
    if (lines.isEmpty() || lines[0] != QLatin1String(kHeader)) return false;
    std::map<QString, QString> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        // A line with no '=', or one starting with '=', refuses the whole text, as does a repeated
        // key. Keys beyond the four required ones are accepted and ignored.
        if (eq <= 0) return false;
        QString key = lines[i].left(eq);
        if (fields.count(key) != 0) return false;
        fields[key] = lines[i].mid(eq + 1);
    }
    for (const char* key : {"printer", "paper", "orientation", "margins"}) {
        if (fields.count(QString::fromLatin1(key)) == 0) return false;
    }
    auto paper = ParsePaper(fields["paper"]);
    if (!paper) return false;
    QPageLayout::Orientation orientation;
    if (fields["orientation"] == QLatin1String("landscape")) {
        orientation = QPageLayout::Landscape;
    } else if (fields["orientation"] == QLatin1String("portrait")) {
        orientation = QPageLayout::Portrait;
    } else {
        return false;
    }
    QStringList margins = fields["margins"].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (margins.size() != 4) return false;
    double mm[4];
    for (int i = 0; i < 4; ++i) {
        auto v = ParseMm(margins[i]);
        if (!v) return false;
        mm[i] = *v;
    }
    QSizeF sheet = paper->size(QPageSize::Millimeter);
    // The margins must leave part of the sheet, measured on the sheet's unrotated sides: on A4
    // (210 x 297 mm), left 100 plus right 110 equals 210, so the text is refused.
    if (mm[0] + mm[2] >= sheet.width() || mm[1] + mm[3] >= sheet.height()) return false;

    // Every check comes before this point, so refused text leaves the printer unchanged. An empty
    // name keeps the current printer, and the name is set only for native output.
    const QString& name = fields["printer"];
    if (!name.isEmpty() && printer_->outputFormat() == QPrinter::NativeFormat) printer_->setPrinterName(name);
    QPageLayout layout(*paper, orientation, QMarginsF(mm[0], mm[1], mm[2], mm[3]), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::StandardMode);
    printer_->setPageLayout(layout);
    return true;
}

// The dialog works directly on printer_, so an accepted change shows in later SetupString, Width
// and Height calls.
bool PrinterSetup::ShowPageSetupDialog() {
    cvx::fw::SystemDialogRequest request;
    request.kind = cvx::fw::SystemDialogRequest::Kind::PageSetup;
    request.printer = printer_.get();
    return cvx::fw::RunSystemDialog(request).accepted;
}

bool PrinterSetup::Landscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

int64_t PrinterSetup::Width() const {
    // fullRect already follows the orientation, and llround rounds to whole points: A4 in
    // landscape gives 842 by 595.
    return std::llround(printer_->pageLayout().fullRect(QPageLayout::Point).width());
}

int64_t PrinterSetup::Height() const {
    return std::llround(printer_->pageLayout().fullRect(QPageLayout::Point).height());
}

}  // namespace cvx::core

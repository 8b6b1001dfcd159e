// Our own pictures: a clean dark look on the dialog colours (background
// 47,47,47; labels 154,154,154; values 220,220,220) with the link blue
// 111,205,228 as the accent.
#include "PictureArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cvx::resgen {

namespace {

const QColor kBackground(47, 47, 47);
const QColor kLabel(154, 154, 154);
const QColor kValue(220, 220, 220);
const QColor kAccent(111, 205, 228);
// The darkest tone, below the dialog background: it fills the insides of frames and the marks
// drawn on the accent, so they stand apart from both the background and the accent.
const QColor kDeep(28, 28, 28);

// The size is set in pixels, not points, so text keeps the same proportion to a picture whatever
// the screen resolution; text is bold unless the caller asks otherwise.
QFont Font(int pixels, bool bold = true) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Two words are drawn as one: the font is 62% of the rectangle's height, the pair is centred on
// the sum of their advances, and the second word starts exactly where the first ends, in the
// accent colour. For the splash rectangle of height 72 the font is 44 pixels and the baseline lies
// about 53 pixels below its top.
void Logo(QPainter& p, const QRectF& r, const QColor& main, const QColor& accent) {
    p.setFont(Font(static_cast<int>(r.height() * 0.62)));
    const QString a = QStringLiteral("Corvex");
    const QString b = QStringLiteral("PRINT");
    const qreal wa = p.fontMetrics().horizontalAdvance(a);
    const qreal wb = p.fontMetrics().horizontalAdvance(b);
    const qreal x = r.left() + (r.width() - wa - wb) / 2;
    const qreal y = r.top() + r.height() * 0.74;
    p.setPen(main);
    p.drawText(QPointF(x, y), a);
    p.setPen(accent);
    p.drawText(QPointF(x + wa, y), b);
}

void MakerLogo(QPainter& p, const QRectF& r, const QColor& color) {
    const qreal h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(r.left() + h * 0.1, r.top() + h * 0.2, h * 0.6, h * 0.6));
    p.setBrush(Qt::NoBrush);
    p.setPen(color);
    p.setFont(Font(static_cast<int>(h * 0.6)));
    p.drawText(QRectF(r.left() + h, r.top(), r.width() - h, h), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("LUMORA"));
}

// State 0 is a step still to come (a grey ring), 1 the current step (an accent ring on the dark
// fill with an accent dot inside), and any other value a finished step (a filled accent disc with
// a dark tick). The 2-pixel inset keeps the pens inside the image.
void StepDot(QPainter& p, const QRectF& r, int state) {
    const QRectF c = r.adjusted(2, 2, -2, -2);
    if (state == 0) {
        p.setPen(QPen(kLabel, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c);
    } else if (state == 1) {
        p.setPen(QPen(kAccent, 2));
        p.setBrush(kDeep);
        p.drawEllipse(c);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(c.adjusted(4, 4, -4, -4));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(c);
        p.setPen(QPen(kDeep, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(c.left() + c.width() * 0.25, c.center().y());
        tick.lineTo(c.left() + c.width() * 0.45, c.bottom() - c.height() * 0.28);
        tick.lineTo(c.right() - c.width() * 0.22, c.top() + c.height() * 0.28);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
}

// Hue runs across the columns, while saturation rises and brightness falls down the rows: with 6
// rows the top row has saturation 0.25 and value 0.95, the bottom row saturation 1.0 and value
// about 0.53. The max(1, …) keeps a single row from dividing by zero, and each cell is shrunk by a
// pixel on every side to leave thin seams.
void Patches(QPainter& p, const QRectF& r, int cols, int rows) {
    const qreal w = r.width() / cols, h = r.height() / rows;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            QColor c;
            c.setHsvF(static_cast<float>(x) / cols, 0.25f + 0.75f * y / std::max(1, rows - 1),
                      0.95f - 0.5f * y / std::max(1, rows));
            p.fillRect(QRectF(r.left() + x * w + 1, r.top() + y * h + 1, w - 2, h - 2), c);
        }
    }
}

// State 0 draws a grey ring, 1 an accent ring, 2 an accent ring on a darkened accent fill. The
// circle is a square of the shorter side less 3 pixels, set in by 1.5, so the 1.5-pixel pen stays
// inside the image.
void RoundButton(QPainter& p, const QRectF& r, int state, bool magnifier) {
    const QColor ring = state == 0 ? kLabel : kAccent;
    const QColor fill = state == 2 ? kAccent.darker(160) : kBackground;
    const qreal s = std::min(r.width(), r.height()) - 3;
    const QRectF c(r.left() + 1.5, r.top() + 1.5, s, s);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(fill);
    // The magnifier is a lens 0.6 of the size with a thick round-capped handle running from its
    // lower right toward the button's corner; otherwise the ring holds a centred question mark.
    if (magnifier) {
        const QRectF lens(c.left() + 2, c.top() + 2, s * 0.6, s * 0.6);
        p.drawEllipse(lens);
        p.setPen(QPen(ring, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(lens.center() + QPointF(s * 0.22, s * 0.22), c.bottomRight() - QPointF(2, 2));
    } else {
        p.drawEllipse(c);
        p.setPen(state == 0 ? kValue : QColor(Qt::white));
        p.setFont(Font(static_cast<int>(s * 0.7)));
        p.drawText(c, Qt::AlignCenter, QStringLiteral("?"));
    }
}

// The instrument above its calibration base; `lift` 0 resting, 1 raised.
void Calibration(QPainter& p, const QRectF& r, qreal lift, bool secondModel) {
    const qreal cx = r.center().x();
    const QRectF base(cx - 120, r.bottom() - 70, 240, 46);
    p.setPen(QPen(kLabel, 2));
    p.setBrush(kDeep);
    p.drawRoundedRect(base, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawEllipse(QPointF(cx, base.top() + 14), 22, 8);  // the white tile
    // The instrument's lower edge sits 4 pixels into the base's top at rest and rises 70 pixels
    // per unit of lift, so a lift of 0.5 raises it 35 pixels.
    const qreal bottom = base.top() + 4 - lift * 70;
    // The second model is wider and shorter, and gets smaller corner radii below.
    const QRectF body = secondModel ? QRectF(cx - 55, bottom - 150, 110, 150)
                                    : QRectF(cx - 40, bottom - 170, 80, 170);
    QLinearGradient g(body.topLeft(), body.topRight());
    g.setColorAt(0, QColor(70, 70, 70));
    g.setColorAt(0.5, QColor(110, 110, 110));
    g.setColorAt(1, QColor(60, 60, 60));
    p.setBrush(g);
    p.setPen(QPen(kValue, 1.5));
    p.drawRoundedRect(body, secondModel ? 24 : 30, secondModel ? 24 : 30);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, body.top() + 34), 9, 9);  // the measuring button
}

void Page(QPainter& p, const QRectF& r, bool landscape) {
    // Portrait width is taken from the height too, so the page keeps its shape whatever the area's
    // width: in a 100 by 100 area a portrait page is 62 by 82 and a landscape page 80 by 62.
    const qreal w = landscape ? r.width() * 0.8 : r.height() * 0.62;
    const qreal h = landscape ? r.height() * 0.62 : r.height() * 0.82;
    const QRectF page(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
    p.setPen(QPen(kLabel, 2));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(page);
    // The patches fill the page less 12% at the top and sides and 30% at the bottom, which leaves
    // room for the label drawn from 72% of the page height down.
    Patches(p, page.adjusted(w * 0.12, h * 0.12, -w * 0.12, -h * 0.3), landscape ? 8 : 6,
            landscape ? 4 : 6);
    p.setPen(QColor(60, 60, 60));
    p.setFont(Font(static_cast<int>(h * 0.1)));
    p.drawText(page.adjusted(0, h * 0.72, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
}

}  // namespace

QImage DrawPicture(const QString& name, int width, int height) {
    // Premultiplied alpha, filled transparent: any part the chosen picture does not paint, and the
    // whole image for a name matched by no branch below, stays transparent.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, width, height);

    if (name == "CorvexPRINT5backgroundempty") {
        p.fillRect(r, Qt::black);
        QRadialGradient glow(QPointF(width * 0.6, height * 0.45), width * 0.6);
        glow.setColorAt(0, QColor(30, 34, 38));
        glow.setColorAt(1, Qt::black);
        p.fillRect(r, glow);
        // The side panel starts below the title row: the page title reaches
        // left of the panel's edge.
        constexpr double kPanelTop = 121;
        p.fillRect(QRectF(0, kPanelTop, 180, height - kPanelTop), QColor(18, 18, 18));
        // A one-pixel divider on the panel's right edge; the next line draws a one-pixel rule
        // across the whole width at y 60.
        p.fillRect(QRectF(180, kPanelTop, 1, height - kPanelTop), QColor(60, 60, 60));
        p.fillRect(QRectF(0, 60, width, 1), QColor(60, 60, 60));
    } else if (name == "CorvexPRINT_logo_2019" || name == "SplashScreenImage") {
        if (name == "SplashScreenImage") {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, kBackground);
            g.setColorAt(1, kDeep);
            p.fillRect(r, g);
            Patches(p, QRectF(30, 30, 180, 190), 6, 6);
            // The window's version and "Initializing..." labels lie on the
            // picture from y 129 down, right of x 372: that place stays empty.
            Logo(p, QRectF(230, 22, 400, 72), Qt::white, kAccent);
            p.setPen(kLabel);
            p.setFont(Font(15, false));
            p.drawText(QRectF(230, 92, 400, 24), Qt::AlignHCenter,
                       QStringLiteral("ICC printer profiles from measured charts"));
        } else {
            Logo(p, r, Qt::white, kAccent);
        }
    } else if (name == "Lumora_logo") {
        MakerLogo(p, r, kValue);
    } else if (name == "LumoraLogo") {
        MakerLogo(p, r, QColor(40, 40, 40));  // printed on white paper
    } else if (name == "ProgressBarCompletedImage") {
        StepDot(p, r, 2);
    } else if (name == "ProgressBarCurrentImage") {
        StepDot(p, r, 1);
    } else if (name == "ProgressBarIncompleteImage") {
        StepDot(p, r, 0);
    } else if (name == "ProfilingIcon") {
        p.setPen(QPen(kLabel, 2));
        p.setBrush(kDeep);
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 8, 8);
        Patches(p, r.adjusted(16, 16, -16, -16), 9, 5);
    } else if (name == "HelpIcon") {
        const QRectF book = r.adjusted(16, 12, -16, -12);
        p.setPen(QPen(kLabel, 2));
        p.setBrush(kDeep);
        p.drawRoundedRect(book, 10, 10);
        p.fillRect(QRectF(book.left() + 12, book.top(), 6, book.height()), kAccent);
        p.setPen(kAccent);
        p.setFont(Font(static_cast<int>(book.height() * 0.55)));
        p.drawText(book.adjusted(18, 0, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == "PrinterIcon") {
        const QRectF paperIn(width * 0.28, height * 0.06, width * 0.44, height * 0.32);
        p.setPen(QPen(kLabel, 2));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(paperIn);
        const QRectF body(width * 0.08, height * 0.32, width * 0.84, height * 0.38);
        p.setBrush(QColor(80, 80, 80));
        p.drawRoundedRect(body, 12, 12);
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(body.right() - 22, body.top() + 20), 6, 6);
        const QRectF paperOut(width * 0.22, height * 0.6, width * 0.56, height * 0.36);
        p.setPen(QPen(kLabel, 2));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(paperOut);
        Patches(p, paperOut.adjusted(10, 10, -10, -10), 6, 3);
    } else if (name == "Popdown") {
        // Three sheets offset 12 pixels right and 14 down per step, drawn from the back (i 2) to
        // the front (i 0) so the front sheet, filled with the darkest tone, lies on top.
        for (int i = 2; i >= 0; --i) {
            const QRectF doc(24 + i * 12, 14 + i * 14, width - 72, height - 60);
            p.setPen(QPen(kLabel, 2));
            p.setBrush(i == 0 ? kDeep : kBackground);
            p.drawRoundedRect(doc, 6, 6);
        }
        // The same rectangle as the front sheet (i 0), reused for its text lines and for the badge
        // on its lower right corner.
        const QRectF front(24, 14, width - 72, height - 60);
        p.setPen(QPen(kValue, 3, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 5; ++line) {
            const qreal y = front.top() + 24 + line * 18;
            // Odd lines end 20 pixels short, so the lines read as ragged text.
            p.drawLine(QPointF(front.left() + 16, y), QPointF(front.right() - 16 - (line % 2) * 20, y));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        // An accent disc centred on the sheet's corner, with a downward chevron drawn over it in
        // the dark tone.
        p.drawEllipse(QPointF(front.right(), front.bottom()), 20, 20);
        p.setPen(QPen(kDeep, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(front.right() - 8, front.bottom() - 4), QPointF(front.right(), front.bottom() + 6));
        p.drawLine(QPointF(front.right(), front.bottom() + 6), QPointF(front.right() + 8, front.bottom() - 4));
    } else if (name == "Checkmark") {
        StepDot(p, r, 2);
    } else if (name.startsWith("MagnifyingGlassButton") || name.startsWith("QuestionButton")) {
        // The name's ending picks the state: "Normal" gives 0, "Over" 1, and any other ending 2.
        const int state = name.endsWith("Normal") ? 0 : name.endsWith("Over") ? 1 : 2;
        RoundButton(p, r, state, name.startsWith("Magnifying"));
    } else if (name == "RedArrow") {
        QPainterPath arrow;
        // A shaft 6 pixels tall centred on the middle row, and an 18-pixel head spanning the full
        // height less a pixel at top and bottom, meeting at its tip in the last column.
        const qreal m = height / 2.0;
        arrow.moveTo(0, m - 3);
        arrow.lineTo(width - 18, m - 3);
        arrow.lineTo(width - 18, 1);
        arrow.lineTo(width - 1, m);
        arrow.lineTo(width - 18, height - 1);
        arrow.lineTo(width - 18, m + 3);
        arrow.lineTo(0, m + 3);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 50, 47));
        p.drawPath(arrow);
    } else if (name.startsWith("SpectroCal") || name.startsWith("TorvaneCal")) {
        // "Up" lifts the instrument fully, "Middle" half way, and any other ending leaves it
        // resting on the base; names starting with "Torvane" get the second model.
        const qreal lift = name.endsWith("Up") ? 1.0 : name.endsWith("Middle") ? 0.5 : 0.0;
        Calibration(p, r, lift, name.startsWith("Torvane"));
    } else if (name == "TorvaneTopView") {
        const QRectF body = r.adjusted(4, 4, -4, -4);
        p.setPen(QPen(QColor(30, 30, 30), 2));
        // The body and aperture are semi-transparent, so whatever lies behind the image shows
        // through faintly.
        p.setBrush(QColor(90, 90, 90, 220));
        p.drawRoundedRect(body, 26, 26);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(body.center().x(), body.bottom() - 30), 14, 14);  // aperture
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(body.center().x(), body.top() + 30), 10, 10);
    } else if (name == "OurPortrait" || name == "OurLandscape") {
        Page(p, r, name == "OurLandscape");
    } else if (name == "CorvexPrintLozenge") {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, kAccent);
        g.setColorAt(1, kAccent.darker(180));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 16, 16);
        p.setPen(Qt::white);
        p.setFont(Font(40));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("C"));
    }
    // The painter is ended before the image is returned, so all painting on it is finished.
    p.end();
    return image;
}

}  // namespace cvx::resgen

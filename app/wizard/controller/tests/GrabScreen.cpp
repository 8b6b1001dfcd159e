// Saves the X server's whole screen as a PNG and prints the colour of one
// point of it ("R G B"): the real program's test looks at what it shows.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <picture.png> <x> <y>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage image = app.primaryScreen()->grabWindow(0).toImage();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 1;
    const QColor c = image.pixelColor(std::atoi(argv[2]), std::atoi(argv[3]));
    std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
    return 0;
}

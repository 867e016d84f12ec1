// Turns the program's PNG icon into a C++ source file holding its pixels,
// as Qt reads them, for the program to show without decoding anything at
// start-up. Run by the build:
//
//   expcalc_icon_pixels ICON.png OUT.cpp
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.png OUT.cpp\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QImage image = QImage(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s as an image\n", argv[0], argv[1]);
        return 1;
    }
    QByteArray text;
    text += "// Made by the build from " + QFile::encodeName(QFileInfo(source).fileName()) + "; not to be edited.\n";
    text += "#include \"app/program_icon_pixels.h\"\n\nnamespace expcalc {\n\n";
    text += "alignas(4) const unsigned char kProgramIconPixels[] = {";
    // Row by row without padding: a 32-bit row is never padded. Premultiplied,
    // as a pixmap holds it, so that making one copies the pixels unchanged.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = image.constScanLine(y);
        for (int x = 0; x < image.width() * 4; ++x) {
            text += (x % 24 == 0 ? "\n   " : "") + QByteArray(" ") + QByteArray::number(row[x]) + ',';
        }
    }
    text += "\n};\nconst int kProgramIconWidth = " + QByteArray::number(image.width()) + ";\n";
    text += "const int kProgramIconHeight = " + QByteArray::number(image.height()) + ";\n\n}  // namespace expcalc\n";
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

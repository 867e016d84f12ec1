// The bundled window icon, read by libpng when first drawn: the same pixels
// as Qt's own reading of the file, and no picture (never a crash) from a
// file that is no whole PNG.
#include <gtest/gtest.h>

#include <QColor>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/deferred_icon.h"

namespace expcalc::test {
namespace {

// The pixels alone: an image also compares by the colour space it is
// tagged with, which painting does not use.
QImage Pixels(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setColorSpace(QColorSpace());
    return image;
}

QImage Drawn(const QIcon& icon, int side) {
    return Pixels(icon.pixmap(side));
}

QImage AsQtReadsIt(const QString& path) {
    return Pixels(QPixmap::fromImage(QImage(path)));
}

// A picture with every kind of pixel a PNG of ours may hold: opaque,
// see-through and half-transparent, in colour and grey.
QImage Sample(QImage::Format format, const QColorSpace& space = QColorSpace()) {
    QImage image(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, (x + y) * 6));
        }
    }
    image = image.convertToFormat(format);
    image.setColorSpace(space);
    return image;
}

TEST(BundledIcon, TheProgramIconReadsAsQtReadsIt) {
    const QString path = QStringLiteral(":/icons/io.github.expcalc.ExpCalc.png");
    const QImage expected = AsQtReadsIt(path);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Drawn(BundledPngIcon(path), expected.width()), expected);
}

TEST(BundledIcon, EveryKindOfPngReadsAsQtReadsIt) {
    QTemporaryDir dir;
    const struct {
        const char* Name;
        QImage::Format Format;
        QColorSpace Space;
    } kinds[] = {
        {"colour with alpha", QImage::Format_ARGB32, {}},
        {"opaque colour", QImage::Format_RGB32, {}},
        {"palette", QImage::Format_Indexed8, {}},
        {"grey", QImage::Format_Grayscale8, {}},
        {"16-bit grey", QImage::Format_Grayscale16, {}},
        {"16-bit colour with alpha", QImage::Format_RGBA64, {}},
        {"sRGB", QImage::Format_ARGB32, QColorSpace(QColorSpace::SRgb)},
        {"linear light", QImage::Format_ARGB32, QColorSpace(QColorSpace::SRgbLinear)},
        {"wide gamut", QImage::Format_ARGB32, QColorSpace(QColorSpace::AdobeRgb)},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const QString path = dir.filePath(QString::fromLatin1(kind.Name) + QStringLiteral(".png"));
        ASSERT_TRUE(Sample(kind.Format, kind.Space).save(path, "PNG"));
        const QImage expected = AsQtReadsIt(path);
        EXPECT_EQ(Drawn(BundledPngIcon(path), expected.width()), expected);
    }
}

TEST(BundledIcon, AFileThatIsNoWholePngGivesNoPicture) {
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    ASSERT_TRUE(Sample(QImage::Format_ARGB32).save(whole, "PNG"));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArrayLiteral("not a picture\n")},
        {"cut short", bytes.left(bytes.size() / 2)},
        {"header only", bytes.left(8)},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.Name);
        const QString path = dir.filePath(QString::fromLatin1(broken.Name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(broken.Bytes);
        out.close();
        EXPECT_TRUE(BundledPngIcon(path).pixmap(16).isNull());
    }
    EXPECT_TRUE(BundledPngIcon(dir.filePath(QStringLiteral("missing.png"))).pixmap(16).isNull());
}

}  // namespace
}  // namespace expcalc::test

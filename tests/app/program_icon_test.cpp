// The window icon: the pixels the build turned the installed PNG into are
// the ones Qt reads from that file, at every size a platform asks for, and
// the picture is made once, when first asked for.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QPixmap>

#include "app/deferred_icon.h"
#include "app/program_icon.h"

namespace expcalc::test {
namespace {

// The pixels alone: an image also compares by the colour space it is
// tagged with, which painting does not use.
QImage Drawn(const QIcon& icon, int side) {
    QImage image = icon.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setColorSpace(QColorSpace());
    return image;
}

TEST(ProgramIcon, IsTheInstalledPngAsQtReadsIt) {
    const QImage file(QStringLiteral(EXPCALC_ICON_PNG));
    ASSERT_FALSE(file.isNull());
    const QIcon expected(QPixmap::fromImage(file));
    const QIcon icon = ProgramIcon();
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
    for (const int side : {file.width(), 64, 48, 32, 22, 16}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Drawn(icon, side), Drawn(expected, side));
    }
}

TEST(DeferredIcon, MakesItsPictureOnceWhenFirstAskedAndCopiesShareIt) {
    int made = 0;
    const QIcon icon = DeferredIcon([&made] {
        ++made;
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        return QIcon(picture);
    });
    const QIcon copy = icon;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the point
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.availableSizes(), QList<QSize>{QSize(8, 8)});
    EXPECT_EQ(icon.pixmap(8).toImage().pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace expcalc::test
